#include <gtest/gtest.h>

#include "data/livedataset.h"

using namespace Qt::StringLiterals;

// A live dataset without a database refuses every write, as one whose statement fails would.
TEST(DataSet, RefusedEditKeepsItsRow) {
    TLiveDataSet rows;
    rows.AddField(u"Qty"_s, TFieldType::ftInteger);
    rows.LoadRows({{1}, {2}});
    rows.FieldByName(u"qty"_s)->SetValue(5);
    EXPECT_EQ(rows.State(), TDataSetState::dsEdit);

    rows.Next();
    EXPECT_TRUE(rows.Eof());
    rows.Last();
    rows.Append();
    EXPECT_EQ(rows.RecNo(), 0);
    EXPECT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(rows.FieldByName(u"Qty"_s)->AsInteger(), 5);

    rows.Cancel();
    EXPECT_EQ(rows.FieldByName(u"Qty"_s)->AsInteger(), 1);
    rows.Next();
    EXPECT_EQ(rows.RecNo(), 1);
}

// A field a window expected but the dataset lacks must not bring the till down.
TEST(DataSet, AMissingFieldReadsAsNullAndKeepsNoValue) {
    TDataSet rows;
    rows.AddField(u"Qty"_s, TFieldType::ftInteger);
    rows.LoadRows({{1}});
    TField* missing = rows.FieldByName(u"NoSuchField"_s);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->Value().isNull());
    missing->SetValue(9);
    EXPECT_TRUE(missing->Value().isNull());
    EXPECT_EQ(rows.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(rows.FieldByName(u"Qty"_s)->AsInteger(), 1);
}

// Lines are loaded before the amount field and its calculation are put on them.
TEST(DataSet, CalculationReachesRowsLoadedBeforeIt) {
    TDataSet lines;
    lines.AddField(u"Qty"_s, TFieldType::ftFloat);
    lines.AddField(u"Price"_s, TFieldType::ftFloat);
    lines.LoadRows({{2.0, 80.0}, {0.5, 30.0}});
    TField* money = lines.AddField(u"Money"_s, TFieldType::ftFloat, 0, TFieldKind::fkCalculated);
    lines.SetOnCalcFields([](TDataSet& ALines) {
        ALines.FieldByName(u"Money"_s)
            ->SetValue(ALines.FieldByName(u"Qty"_s)->AsFloat() * ALines.FieldByName(u"Price"_s)->AsFloat());
    });
    EXPECT_EQ(lines.RowValue(0, money->FieldNo()).toDouble(), 160.0);
    EXPECT_EQ(lines.RowValue(1, money->FieldNo()).toDouble(), 15.0);
}
