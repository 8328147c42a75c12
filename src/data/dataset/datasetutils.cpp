/*
 * Helpers that work on a TDataSet through its fields. Fields are found by name; values are read by
 * FieldNo from any row, or read and written on the current row through TField. ReopenAndLocate
 * captures the key value before Close so that it can Locate the same row after Open. The
 * value-setting helpers write only the current row; of them, only ClearNumericFieldValues puts
 * that row into edit first. SumQtyAndMoney reads rows by index and never moves the cursor.
 */
#include "data/dataset/datasetutils.h"

#include "core/money.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

// The key is read before Close, while its row is still current. With an empty name, a missing
// field or an invalid key value, only the reopen happens and the dataset stays where Open left it.
void ReopenAndLocate(TDataSet& ADataSet, const QString& AKeyFieldName) {
    const TField* key = AKeyFieldName.isEmpty() ? nullptr : ADataSet.FindField(AKeyFieldName);
    const QVariant keyValue = key ? key->Value() : QVariant();
    ADataSet.Close();
    ADataSet.Open();
    if (key && keyValue.isValid()) ADataSet.Locate(AKeyFieldName, keyValue);
}

void ClearNumericFieldValues(TDataSet& ATable) {
    // Edit comes first so the values below land in an edit of the current row; posting it is left
    // to the caller.
    ATable.Edit();
    for (TField* field : ATable.Fields()) {
        // Calculated fields are skipped, since their values come from the dataset's calculation.
        if (field->FieldKind() != TFieldKind::fkData) continue;
        if (field->DataType() == TFieldType::ftBoolean)
            field->SetValue(false);
        else if (field->IsNumeric())
            field->SetValue(field->DataType() == TFieldType::ftFloat ? QVariant(0.0) : 0);
    }
}

void SumQtyAndMoney(TDataSet& ADataSet, const QString& AQtyFieldName, const QString& APriceFieldName,
                    double& AMoney, double& AQty) {
    AMoney = 0;
    AQty = 0;
    const TField* qty = ADataSet.FindField(AQtyFieldName);
    const TField* price = ADataSet.FindField(APriceFieldName);
    if (!qty || !price) return;
    // Rows are read by index and FieldNo, so the current row, Eof and Bof are not touched.
    // Rounding each line matters: two lines of 1 × 0.333 sum to 0.33 + 0.33 = 0.66, where rounding
    // only the total 0.666 would give 0.67.
    for (int row = 0; row < ADataSet.RecordCount(); ++row) {
        const double q = ADataSet.RowValue(row, qty->FieldNo()).toDouble();
        AQty += q;
        // Each line to the fen, as its receipt line shows it, so that the sum is the receipt's total.
        AMoney += RoundMoney(q * ADataSet.RowValue(row, price->FieldNo()).toDouble());
    }
    // Rounds once more, as the sum of rounded lines can still drift in floating point.
    AMoney = RoundMoney(AMoney);
}

void SetProductField(TDataSet& ADataSet, const QString& AResultFieldName, const QString& AFieldName1,
                     const QString& AFieldName2) {
    // Uses FieldByName, so a missing name is treated as a programming error, not a quiet skip. A
    // date field read through AsFloat contributes its day number.
    ADataSet.FieldByName(AResultFieldName)
        ->SetValue(ADataSet.FieldByName(AFieldName1)->AsFloat() *
                   ADataSet.FieldByName(AFieldName2)->AsFloat());
}

// Both sides are stripped, so "ITEM_ID", "Item_Id" and "itemid" all match. The first match in
// display order wins.
TField* FindFieldIgnoringUnderscore(const TDataSet& ADataSet, const QString& AName) {
    const QString wanted = QString(AName).remove(u'_');
    for (TField* field : ADataSet.Fields()) {
        if (QString(field->FieldName()).remove(u'_').compare(wanted, Qt::CaseInsensitive) == 0) return field;
    }
    return nullptr;
}

void SetEmptyFieldValues(TDataSet& ADataSet) {
    for (TField* field : ADataSet.Fields()) {
        if (field->FieldKind() != TFieldKind::fkData) continue;
        // Types outside these cases that are not numeric, such as blobs, keep their value.
        switch (field->DataType()) {
            case TFieldType::ftString:
            case TFieldType::ftMemo:
                field->SetValue(QString());
                break;
            case TFieldType::ftBoolean:
                field->SetValue(false);
                break;
            case TFieldType::ftFloat:
                field->SetValue(0.0);
                break;
            case TFieldType::ftDateTime:
            case TFieldType::ftDate:
            case TFieldType::ftTime:
                field->SetValue(VarFromDateTime(NullDateTime));
                break;
            default:
                if (field->IsNumeric()) field->SetValue(0);
                break;
        }
    }
}

bool FieldIsOne(const TField* AField) {
    // A null flag reads as unset. AsInteger truncates a double, so 1.5 counts as set.
    return AField && !AField->IsNull() && AField->AsInteger() == 1;
}

QString GetFieldText(const TField* AField) {
    return AField ? AField->AsString() : QString();
}
