#include <gtest/gtest.h>

#include "checkout/bill.h"

using namespace Qt::StringLiterals;

namespace {

QString Blanks(int ACount) {
    return QString(ACount, u' ');
}

}  // namespace

TEST(LineBlocks, LaysOutColumnsInCodePageWidths) {
    const struct {
        int PaperWidth;
        QString Name;
        QString Expected;
    } cases[] = {
        // The header of a guest's goods at 32 columns: the name column takes the 16 left over.
        {32, u"商品名称"_s, u"商品名称"_s + Blanks(10) + u"单价数量  金额"_s},
        // At 25 columns the name column is 9 wide: ten letters are cut to four, five Chinese characters
        // (ten columns) to four characters (eight columns), each then filled to 9.
        {25, u"ABCDEFGHIJ"_s, u"ABCD"_s + Blanks(7) + u"单价数量  金额"_s},
        {25, u"五个汉字名"_s, u"五个汉字"_s + Blanks(3) + u"单价数量  金额"_s},
        // No room left: the name vanishes and the line runs past the paper.
        {10, u"商品名称"_s, u"  单价数量  金额"_s},
    };
    for (const auto& c : cases) {
        TLineBlocks blocks;
        blocks.AddBlock(c.Name, 0, TAlignment::taLeftJustify);
        blocks.AddBlock(u"单价"_s, 6, TAlignment::taRightJustify);
        blocks.AddBlock(u"数量"_s, 4, TAlignment::taCenter);
        blocks.AddBlock(u"金额"_s, 6, TAlignment::taRightJustify);
        EXPECT_EQ(blocks.GetLineText(c.PaperWidth), c.Expected) << c.Name.toStdString();
    }
}

TEST(LineBlocks, LaterRowsKeepTheWidthsOfTheFirst) {
    TLineBlocks blocks;
    blocks.AddBlock(u"服务项目"_s, 0, TAlignment::taLeftJustify);
    blocks.AddBlock(u"数量"_s, 4, TAlignment::taCenter);
    ASSERT_EQ(blocks.GetLineText(20), u"服务项目"_s + Blanks(8) + u"数量"_s);
    blocks.SetBlockText(0, u"Gel"_s);
    blocks.SetBlockText(1, u"1"_s);
    EXPECT_EQ(blocks.GetLineText(30), u"Gel"_s + Blanks(15) + u"1 "_s)
        << "one centred digit: two blanks before, one after";
    blocks.SetBlockText(7, u"ignored"_s);
    blocks.SetBlockText(1, u"12345"_s);
    EXPECT_EQ(blocks.GetLineText(20), u"Gel"_s + Blanks(13) + u"12345"_s) << "a fixed column is never cut";
}

TEST(Bill, AlignsWholeLinesToThePaper) {
    TBill bill;
    bill.PaperWidth = 10;
    bill.AddRight(u"￥1.00"_s);
    bill.AddCenter(u"谢谢"_s);
    bill.AddCenter(u"A much wider text"_s);
    bill.AddRight(u"wider than ten"_s);
    bill.AddSpliteLine(u'=');
    bill.AddSpaceLines(0);
    bill.AddSpaceLines(1);
    EXPECT_EQ(bill.Lines(),
              QStringList({Blanks(4) + u"￥1.00"_s, Blanks(3) + u"谢谢"_s, u"A much wider text"_s,
                           u"wider than ten"_s, u"=========="_s, QString()}));
    EXPECT_EQ(bill.Text().count(u"\r\n"_s), 6);
}
