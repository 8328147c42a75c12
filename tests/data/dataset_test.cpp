#include <gtest/gtest.h>

#include <memory>

#include "data/dataset/datasetutils.h"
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

// The order dialog's sum is the receipt's: each line to the fen (8.33 × 0.5 = 4.165 gives 4.17), then added.
TEST(DataSet, LineMoneyIsSummedToTheFen) {
    TDataSet lines;
    lines.AddField(u"OutQty"_s, TFieldType::ftFloat);
    lines.AddField(u"OriginalOutPrice"_s, TFieldType::ftFloat);
    lines.LoadRows({{0.5, 8.33}, {0.5, 8.33}, {1.0, 0.1}, {1.0, 0.2}});
    double money = 0, qty = 0;
    SumQtyAndMoney(lines, u"OutQty"_s, u"OriginalOutPrice"_s, money, qty);
    EXPECT_EQ(money, 8.64);
    EXPECT_EQ(qty, 3.0);
}

TEST(DataSet, FieldsOfASharedLayoutBehaveAsAddedOnes) {
    const auto layout = std::make_shared<const TFieldLayout>(QList<TFieldLayout::TFieldDef>{
        {u"OrderID"_s, TFieldType::ftInteger, 0}, {u"WaiterName"_s, TFieldType::ftString, 15}});
    TDataSet rows;
    rows.SetFieldLayout(layout);
    rows.LoadRows({{7, u"Ann"_s}, {8}});
    EXPECT_EQ(rows.FieldCount(), 2);
    EXPECT_EQ(rows.FieldLayout(), layout.get());

    // Editing before any field was asked for: the value belongs to a data field.
    rows.SetCurrentValue(0, 9);
    EXPECT_EQ(rows.State(), TDataSetState::dsEdit);
    rows.Cancel();

    const TField* name = rows.FieldByName(u"waitername"_s);
    EXPECT_EQ(name->FieldNo(), 1);
    EXPECT_EQ(name->Size(), 15);
    EXPECT_EQ(name->AsString(), u"Ann"_s);
    EXPECT_EQ(rows.Fields()[0]->Alignment, TAlignment::taRightJustify);
    EXPECT_EQ(rows.FieldByName(u"OrderID"_s)->AsInteger(), 7);
    rows.Next();
    EXPECT_TRUE(name->IsNull());

    const TField* total = rows.AddField(u"Total"_s, TFieldType::ftFloat, 0, TFieldKind::fkCalculated);
    EXPECT_EQ(total->FieldNo(), 2);
    EXPECT_EQ(rows.FieldCount(), 3);
    EXPECT_EQ(rows.FieldLayout(), nullptr);
}

// A date column without a value shows an empty cell, however the missing value reached the row.
TEST(DataSet, AMissingDateShowsEmpty) {
    TDataSet members;
    TField* birth = members.AddField(u"MemberBirth"_s, TFieldType::ftDateTime);
    birth->DisplayFormat = u"yyyy-mm-dd"_s;
    const struct {
        const char* Name;
        QVariant Value;
        QString Shown;
    } cases[] = {
        {"null", QVariant(), QString()},
        {"null of a date-time type", QVariant(QMetaType::fromType<QDateTime>()), QString()},
        {"invalid date-time", QVariant(QDateTime()), QString()},
        {"invalid date", QVariant(QDate()), QString()},
        {"empty text", QVariant(QString()), QString()},
        {"a date", VarFromDateTime(EncodeDateTime(1990, 2, 28, 0, 0)), u"1990-02-28"_s},
        {"the first day of the calendar", VarFromDateTime(0), u"1899-12-30"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(birth->DisplayTextOf(c.Value), c.Shown) << c.Name;
}
