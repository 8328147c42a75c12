/*
 * Describe runs a select of no rows to learn a table's columns. It builds a select that casts each
 * memo column to varchar, so its text comes with the row, and keeps the layout of the plain
 * select. Load fills a dataset with rows read by that select under that layout.
 */
#include "data/inlinetextblobs.h"

#include <QStringList>

#include "data/anydb.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

bool TInlineTextBlobs::Describe(TAnyDB& ADB, const QString& ATable) {
    ADB.ClearParamsAndSqlText();
    const std::unique_ptr<TDataSet> described =
        ADB.DoSelect_DataSet(u"select * from %1 where 1=0"_s.arg(ATable));
    if (!described->Active()) return false;
    QList<TFieldLayout::TFieldDef> fields;
    QStringList columns;
    for (const TField* field : described->Fields()) {
        const QString& name = field->FieldName();
        fields << TFieldLayout::TFieldDef{name, field->DataType(), field->Size()};
        // Example: memo NOTE becomes "cast(NOTE as varchar(2000)) as NOTE", keeping its name for
        // the layout.
        columns << (field->DataType() == TFieldType::ftMemo
                        ? u"cast(%1 as varchar(%2)) as %1"_s.arg(name).arg(MostInlineCharacters)
                        : name);
    }
    FLayout = std::make_shared<const TFieldLayout>(std::move(fields));
    FSelect = u"select %1 from %2"_s.arg(columns.join(u", "_s), ATable);
    return true;
}

void TInlineTextBlobs::Load(TDataSet& AQuery, const TDataSet& ARead) const {
    AQuery.Close();
    // The layout is set only on a dataset with no fields, so one that already has fields keeps
    // them.
    if (AQuery.FieldCount() == 0) AQuery.SetFieldLayout(FLayout);
    AQuery.LoadRows(ARead.AllRowValues());
}
