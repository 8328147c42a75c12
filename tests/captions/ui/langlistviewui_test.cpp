/*
 * Drives TLangListViewUI against a QTreeWidget. TranslateHeaders rebuilds the tree's header from a
 * section of the shipped list table, and UpdateListItem then fills one row from named values. The
 * fixture's seven placeholder headers show whether the header was rebuilt or left alone.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidget>

#include "captions/langlistviewman_forres.h"
#include "captions/ui/langlistviewui.h"

using namespace Qt::StringLiterals;

namespace {

const QString OrderList = u"MainForm\\\\lvOrder"_s;

class LangListViewUITest : public ::testing::Test {
protected:
    LangListViewUITest() {
        Man.LoadFromRes(u"Lang_ListView"_s, u"LANG"_s);
        ListView.setRootIsDecorated(false);
        // The labels a to g stand for a header that was never translated, so any leftover is easy
        // to spot.
        ListView.setHeaderLabels({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s});
    }

    TLangListViewMan_ForRes Man;
    QTreeWidget ListView;
};

TEST_F(LangListViewUITest, RebuildsTheColumnsScaledFromTheTable) {
    // The last argument scales each width from the table, so 15, 10 and 80 become 90, 60 and 480
    // pixels at a factor of 6.
    ASSERT_TRUE(TLangListViewUI::TranslateHeaders(Man, &ListView, OrderList, 6));

    const struct {
        QString Caption;
        int Width;
        Qt::Alignment Alignment;
    } Expected[] = {
        {u"单号"_s, 90, Qt::AlignLeft},    {u"服务费"_s, 60, Qt::AlignRight},
        {u"商品费"_s, 60, Qt::AlignRight}, {u"总费用"_s, 60, Qt::AlignRight},
        {u"摘要"_s, 480, Qt::AlignLeft},
    };
    // The five table columns replace all seven placeholders rather than renaming the first five.
    ASSERT_EQ(ListView.columnCount(), 5);
    for (int i = 0; i < ListView.columnCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ListView.headerItem()->text(i), Expected[i].Caption);
        EXPECT_EQ(ListView.columnWidth(i), Expected[i].Width);
        EXPECT_EQ(Qt::Alignment(ListView.headerItem()->textAlignment(i)) & Qt::AlignHorizontal_Mask,
                  Expected[i].Alignment);
    }
}

TEST_F(LangListViewUITest, UnknownSectionLeavesTheColumnsAsTheyAre) {
    // An unknown section returns false and leaves the header untouched, so all seven placeholders
    // remain.
    EXPECT_FALSE(TLangListViewUI::TranslateHeaders(Man, &ListView, u"MainForm\\\\lvOther"_s, 6));
    EXPECT_EQ(ListView.columnCount(), 7);
    EXPECT_EQ(ListView.headerItem()->text(0), u"a"_s);
}

TEST_F(LangListViewUITest, FillsARowByColumnName) {
    TLangListViewUI::TranslateHeaders(Man, &ListView, OrderList, 6);
    auto* item = new QTreeWidgetItem(&ListView);
    // Values are placed by column name. ServiceMoney, at index 1, has no value and stays empty,
    // and the TotalMoney cell takes its column's right alignment.
    TLangListViewUI::UpdateListItem(*Man.FindListView(OrderList),
                                    {{u"OrderNo"_s, u" 000007"_s}, {u"TotalMoney"_s, u"30.00"_s}}, item);

    EXPECT_EQ(item->text(0), u" 000007"_s);
    EXPECT_EQ(item->text(1), QString());
    EXPECT_EQ(item->text(3), u"30.00"_s);
    EXPECT_EQ(Qt::Alignment(item->textAlignment(3)) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

}  // namespace
