/*
 * Checks how TLangListViewMan parses sectioned list-view text, and how a section found by
 * FindListView maps named values onto its columns.
 */
#include <gtest/gtest.h>

#include "captions/langlistviewman.h"

using namespace Qt::StringLiterals;

namespace {

TEST(LangListViewManTest, TakesOnlyEntriesOfExactlyFourParts) {
    // Only three of the six entry lines are kept. The three-part and five-part lines are dropped,
    // and the line opened by "//" is skipped. "TotalMoney,总费用,right,10" is kept although its width
    // and alignment are swapped, so it reads as width 0 with left alignment.
    TLangListViewMan man;
    man.LoadFromText(
        u"[MainForm\\\\lvOrder]\r\n"
        "OrderNo,单号,15,left\r\n"
        "ServiceMoney,服务费,10,right,0.00\r\n"
        "GoodsMoney,商品费,10\r\n"
        "TotalMoney,总费用,right,10\r\n"
        "OutDesc,摘要,80,1 // 80 wide\r\n"
        "// Remarks,备注,20,left\r\n"_s);
    // The section name is matched without regard to letter case.
    const TLangListView* section = man.FindListView(u"mainform\\\\LVORDER"_s);
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->Columns.size(), 3);
    // In the OutDesc line the text after "//" is cut off, so its fourth part is "1", which reads
    // as taCenter.
    const struct {
        QString Name;
        QString Caption;
        int Width;
        TAlignment Alignment;
    } Expected[] = {
        {u"OrderNo"_s, u"单号"_s, 15, TAlignment::taLeftJustify},
        {u"TotalMoney"_s, u"总费用"_s, 0, TAlignment::taLeftJustify},
        {u"OutDesc"_s, u"摘要"_s, 80, TAlignment::taCenter},
    };
    for (int i = 0; i < section->Columns.size(); ++i) {
        const TLangListColumn& column = section->Columns[i];
        EXPECT_EQ(column.Name, Expected[i].Name);
        EXPECT_EQ(column.Caption, Expected[i].Caption);
        EXPECT_EQ(column.Width, Expected[i].Width) << column.Name.toStdString();
        EXPECT_EQ(column.Alignment, Expected[i].Alignment) << column.Name.toStdString();
    }
}

TEST(LangListViewManTest, ColumnTextsTakeTheValueNamedLikeEachColumn) {
    TLangListViewMan man;
    man.LoadFromText(
        u"[L]\r\nOrderNo,单号,15,left\r\nGoodsMoney,商品费,10,right\r\nOutDesc,摘要,80,left\r\n"_s);
    // OUTDESC matches OutDesc in any case, and ServiceMoney names no column, so it is ignored.
    // GoodsMoney gets no value and yields an empty string, and the leading space of " 000007" is
    // kept.
    const TNameValues values = {
        {u"OUTDESC"_s, u"修甲x1"_s}, {u"OrderNo"_s, u" 000007"_s}, {u"ServiceMoney"_s, u"30.00"_s}};
    EXPECT_EQ(man.FindListView(u"L"_s)->ColumnTexts(values),
              QStringList({u" 000007"_s, QString(), u"修甲x1"_s}));
}

}  // namespace
