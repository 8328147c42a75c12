/*
 * Applies a caption table to a dataset. Every field is hidden, then each listed field that exists
 * is shown with its label, format, alignment and width, in the table's order.
 */
#include "captions/langdataset.h"

#include "data/dataset/dataset.h"

namespace {

// Display formats apply only to date, time and numeric fields.
bool AcceptsDisplayFormat(const TField& AField) {
    switch (AField.DataType()) {
        case TFieldType::ftDateTime:
        case TFieldType::ftDate:
        case TFieldType::ftTime:
            return true;
        default:
            return AField.IsNumeric();
    }
}

}  // namespace

void TLangDataSet::TranslateDataSet(TDataSet& ADataSet) const {
    // Fields missing from the table stay hidden.
    for (TField* field : ADataSet.Fields()) field->Visible = false;
    for (const TLangField& langField : Fields) {
        TField* field = ADataSet.FindField(langField.FieldName);
        if (!field) continue;
        DressField(*field, langField);
        // Moving each found field to the last place leaves the shown fields in the table's order.
        field->SetIndex(ADataSet.FieldCount() - 1);
    }
}

void TLangDataSet::DressField(TField& AField, const TLangField& ALangField) {
    // An empty caption keeps the field's existing label.
    if (!ALangField.DisplayLabel.isEmpty()) AField.DisplayLabel = ALangField.DisplayLabel;
    if (!ALangField.DisplayFormat.isEmpty() && AcceptsDisplayFormat(AField))
        AField.DisplayFormat = ALangField.DisplayFormat;
    AField.Alignment = ALangField.Alignment;
    AField.DisplayWidth = ALangField.Width;
    AField.Visible = true;
}
