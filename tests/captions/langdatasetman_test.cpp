/*
 * Checks TLangDataSetMan, which reads a caption table of bracketed section headers followed by
 * comma-separated field lines, then dresses a TDataSet from one section. The parsing tests feed
 * single lines through a fixed section and compare the parsed name, caption, width, alignment and
 * format. The section tests cover headers, merging and reloading. The TranslateDataSet tests start
 * from four fields and check which fields stay visible, their order, and the display settings each
 * takes.
 */
#include <gtest/gtest.h>

#include "captions/langdatasetman.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

namespace {

const QString Key = u"Form\\\\t_Member"_s;

TLangDataSetMan Parse(const QString& AText) {
    TLangDataSetMan man;
    man.LoadFromText(AText);
    return man;
}

// The entries the table reads from one section holding ALines.
QList<TLangField> EntriesOf(const QString& ALines) {
    // Lines are joined with CRLF. A missing section gives no entries, so an ignored line and a
    // missing section look alike here.
    const TLangDataSetMan man = Parse(u"[%1]\r\n%2\r\n"_s.arg(Key, ALines));
    const TLangDataSet* section = man.FindDataSet(Key);
    return section ? section->Fields : QList<TLangField>{};
}

TEST(LangDataSetManTest, ReadsEntriesOneByOne) {
    const auto L = TAlignment::taLeftJustify;
    const auto R = TAlignment::taRightJustify;
    const auto C = TAlignment::taCenter;
    // Width and alignment may come in either order. A number in the alignment slot is read as a
    // code (1 gives centre, 2 gives right, spaces allowed), an unknown word falls back to left,
    // and an empty or non-numeric width gives 0. A leading empty part is dropped, a sixth part
    // drops the format, and a trailing // is cut off with what follows. Lines with fewer than four
    // parts, a leading // or a $ name are ignored.
    const struct {
        QString Line;
        QString FieldName;  // empty: the line is ignored
        QString Label;
        int Width;
        TAlignment Alignment;
        QString Format;
    } Cases[] = {
        {u"CardNo,会员卡号,10,left"_s, u"CardNo"_s, u"会员卡号"_s, 10, L, {}},
        {u"Calc_OrderNo,单号,left,10"_s, u"Calc_OrderNo"_s, u"单号"_s, 10, L, {}},
        {u"Balance,余额,10,right,￥0.00"_s, u"Balance"_s, u"余额"_s, 10, R, u"￥0.00"_s},
        {u"GoodsName,商品名称,20,left//12"_s, u"GoodsName"_s, u"商品名称"_s, 20, L, {}},
        {u"  Point,积分,8,RIGHT  "_s, u"Point"_s, u"积分"_s, 8, R, {}},
        {u"Unit,单位,center,4"_s, u"Unit"_s, u"单位"_s, 4, C, {}},
        {u"A,甲,0,1"_s, u"A"_s, u"甲"_s, 0, C, {}},
        {u"A,甲,5, 2 "_s, u"A"_s, u"甲"_s, 5, R, {}},
        {u"A,甲,5,middle"_s, u"A"_s, u"甲"_s, 5, L, {}},
        {u"OutQty,数量,,right"_s, u"OutQty"_s, u"数量"_s, 0, R, {}},
        {u"A,甲,right,wide"_s, u"A"_s, u"甲"_s, 0, R, {}},
        {u",A,甲,6,right,"_s, u"A"_s, u"甲"_s, 6, R, {}},
        {u"A,,6,left,0.00"_s, u"A"_s, QString(), 6, L, u"0.00"_s},
        {u"A,甲,6,left,0.00,extra"_s, u"A"_s, u"甲"_s, 6, L, {}},
        {u"//BarCode,扫描条形码,12,left"_s, {}, {}, 0, L, {}},
        {u"CUTTEDTOTALMONEY,"_s, {}, {}, 0, L, {}},
        {u"PAYBYCASH0"_s, {}, {}, 0, L, {}},
        {u"A,甲,6"_s, {}, {}, 0, L, {}},
        {u"$A,甲,6,left"_s, {}, {}, 0, L, {}},
    };
    // SCOPED_TRACE tags every failure with the line being parsed.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Line.toStdString());
        const QList<TLangField> entries = EntriesOf(C.Line);
        if (C.FieldName.isEmpty()) {
            EXPECT_TRUE(entries.isEmpty());
            continue;
        }
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0].FieldName, C.FieldName);
        EXPECT_EQ(entries[0].DisplayLabel, C.Label);
        EXPECT_EQ(entries[0].Width, C.Width);
        EXPECT_EQ(entries[0].Alignment, C.Alignment);
        EXPECT_EQ(entries[0].DisplayFormat, C.Format);
    }
}

TEST(LangDataSetManTest, SectionsFollowTheirHeaders) {
    // The line before any header belongs to no section and is dropped. Headers are trimmed and
    // matched regardless of case, so the fourth header reopens the goods section. The blank header
    // starts nothing, which leaves Remarks in the waiter section, and the header with no lines
    // still counts, giving three sections.
    const TLangDataSetMan man = Parse(
        u"Before,首行,5,left\r\n"
        "[ Edit\\\\t_Goods ]\r\n"
        "GoodsName,商品名称,18,left\r\n"
        "[Edit\\\\t_Waiter]\r\n"
        "WaiterName,姓名,20,left\r\n"
        "[  ]\r\n"
        "Remarks,备注,20,left\r\n"
        "[EDIT\\\\T_GOODS]\r\n"
        "OutPrice,价格,8,right\r\n"
        "[Empty]\r\n"_s);
    const auto names = [&man](const QString& AKey) {
        QStringList result;
        for (const TLangField& field : man.FindDataSet(AKey)->Fields) result << field.FieldName;
        return result;
    };
    EXPECT_EQ(man.Count(), 3);
    EXPECT_EQ(names(u"edit\\\\t_goods"_s), QStringList({u"GoodsName"_s, u"OutPrice"_s}));
    EXPECT_EQ(names(u"Edit\\\\t_Waiter"_s), QStringList({u"WaiterName"_s, u"Remarks"_s}));
    EXPECT_TRUE(names(u"Empty"_s).isEmpty());
    // A single backslash does not match the doubled one in the header.
    EXPECT_EQ(man.FindDataSet(u"Edit\\t_Goods"_s), nullptr);
}

TEST(LangDataSetManTest, LoadingAgainReplacesTheTable) {
    TLangDataSetMan man;
    man.LoadFromText(u"[A]\r\nX,甲,5,left\r\n"_s);
    // The second load discards the first table rather than adding to it.
    man.LoadFromText(u"[B]\r\nY,乙,5,left\r\n"_s);
    EXPECT_EQ(man.Count(), 1);
    EXPECT_EQ(man.FindDataSet(u"A"_s), nullptr);
    ASSERT_NE(man.FindDataSet(u"B"_s), nullptr);
}

// Four fields in this order, all visible until a section is applied.
class TranslateDataSetTest : public ::testing::Test {
protected:
    TranslateDataSetTest() {
        DataSet.AddField(u"MemberID"_s, TFieldType::ftInteger);
        DataSet.AddField(u"MEMBERBIRTH"_s, TFieldType::ftDateTime);
        DataSet.AddField(u"CARDNO"_s, TFieldType::ftString, 10);
        DataSet.AddField(u"BALANCE"_s, TFieldType::ftFloat);
    }

    QStringList VisibleFieldNames() const {
        QStringList names;
        for (const TField* field : DataSet.Fields())
            if (field->Visible) names << field->FieldName();
        return names;
    }

    TDataSet DataSet;
};

TEST_F(TranslateDataSetTest, ShowsTheListedFieldsThatExistInSectionOrder) {
    TLangDataSetMan man;
    man.LoadFromText(
        u"[Form\\\\t_Member]\r\n"
        "Balance,余额,10,right,￥0.00\r\n"
        "Calc_IsLost,状态,7,left\r\n"
        "CardNo,会员卡号,12,center,0.00\r\n"
        "MemberBirth,,11,left,yyyy-mm-dd\r\n"_s);
    // Section names and field names both match regardless of case, so Balance dresses BALANCE.
    // Calc_IsLost names no field and is skipped, and the unlisted MemberID is hidden. The listed
    // fields move into section order, which leaves MEMBERBIRTH last.
    man.TranslateDataSet(DataSet, u"FORM\\\\T_MEMBER"_s);

    EXPECT_EQ(VisibleFieldNames(), QStringList({u"BALANCE"_s, u"CARDNO"_s, u"MEMBERBIRTH"_s}));
    EXPECT_EQ(DataSet.Fields().last()->FieldName(), u"MEMBERBIRTH"_s);
    const TField* balance = DataSet.FieldByName(u"Balance"_s);
    EXPECT_EQ(balance->DisplayLabel, u"余额"_s);
    EXPECT_EQ(balance->DisplayWidth, 10);
    EXPECT_EQ(balance->Alignment, TAlignment::taRightJustify);
    EXPECT_EQ(balance->DisplayFormat, u"￥0.00"_s);
    const TField* cardNo = DataSet.FieldByName(u"CardNo"_s);
    EXPECT_EQ(cardNo->Alignment, TAlignment::taCenter);
    EXPECT_TRUE(cardNo->DisplayFormat.isEmpty()) << "a text field takes no display format";
    const TField* birth = DataSet.FieldByName(u"MemberBirth"_s);
    EXPECT_EQ(birth->DisplayLabel, u"MEMBERBIRTH"_s) << "an empty caption keeps the field's own";
    EXPECT_EQ(birth->DisplayFormat, u"yyyy-mm-dd"_s);
}

TEST_F(TranslateDataSetTest, FieldListedTwiceEndsDressedAtItsLastListing) {
    TLangDataSetMan man;
    man.LoadFromText(
        u"[S]\r\n"
        "CardNo,卡号,8,left\r\n"
        "Balance,余额,10,right\r\n"
        "CardNo,会员卡号,12,center\r\n"_s);
    // CardNo's second listing, after Balance, decides its place as well as its caption and width.
    man.TranslateDataSet(DataSet, u"S"_s);

    EXPECT_EQ(VisibleFieldNames(), QStringList({u"BALANCE"_s, u"CARDNO"_s}));
    EXPECT_EQ(DataSet.FieldByName(u"CardNo"_s)->DisplayLabel, u"会员卡号"_s);
    EXPECT_EQ(DataSet.FieldByName(u"CardNo"_s)->DisplayWidth, 12);
}

TEST_F(TranslateDataSetTest, UnknownSectionLeavesTheDataSetAsItIs) {
    TLangDataSetMan man;
    man.LoadFromText(u"[S]\r\nCardNo,卡号,8,left\r\n"_s);
    // There is no section of that name, so every field keeps its visibility, order and label.
    man.TranslateDataSet(DataSet, u"Other"_s);

    EXPECT_EQ(VisibleFieldNames(), QStringList({u"MemberID"_s, u"MEMBERBIRTH"_s, u"CARDNO"_s, u"BALANCE"_s}));
    EXPECT_EQ(DataSet.FieldByName(u"CardNo"_s)->DisplayLabel, u"CARDNO"_s);
}

}  // namespace
