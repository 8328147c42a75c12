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
