/*
 * Keeps a list of bindings between form widgets and named fields of a dataset, each tagged as
 * text, number or flag. Load copies field values into the widgets in binding order. Store goes
 * through the bindings in the same order, checks each entry, and writes it to its field before
 * moving on; at the first refusal it shows an error, focuses the widget and stops. Fields of
 * bindings before the refused one have then already been set. Fields are looked up by name on
 * every call, so the dataset's fields must exist by then.
 */
#include "widgets/fieldbindings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/format.h"
#include "core/messagesink.h"
#include "data/dataset/dataset.h"
#include "data/dataset/datasetutils.h"
#include "members/columntext.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

void TFieldBindings::BindText(QLineEdit* AEdit, const QString& AField, const QString& ALabel) {
    FBindings << TBinding{AEdit, AField, ALabel, TKind::Text, {}, {}};
}

void TFieldBindings::BindText(QComboBox* ABox, const QString& AField, const QString& ALabel) {
    FBindings << TBinding{ABox, AField, ALabel, TKind::Text, {}, {}};
}

void TFieldBindings::BindText(QPlainTextEdit* AEdit, const QString& AField, const QString& ALabel) {
    FBindings << TBinding{AEdit, AField, ALabel, TKind::Text, {}, {}};
}

void TFieldBindings::BindNumber(QWidget* AControl, const QString& AField, const QString& ALabel,
                                TNumberReader AReader, const QString& ADisplayFormat) {
    FBindings << TBinding{AControl, AField, ALabel, TKind::Number, std::move(AReader), ADisplayFormat};
}

void TFieldBindings::BindFlag(QCheckBox* ABox, const QString& AField) {
    // The check box's own text becomes the label.
    FBindings << TBinding{ABox, AField, ABox->text(), TKind::Flag, {}, {}};
}

QString TFieldBindings::EnteredText(const TBinding& ABinding) {
    if (auto* edit = qobject_cast<QLineEdit*>(ABinding.Control)) return edit->text().trimmed();
    if (auto* box = qobject_cast<QComboBox*>(ABinding.Control)) return box->currentText().trimmed();
    // Any control that is neither a line edit nor a combo box is taken as a plain text edit. Its
    // text is kept as typed, blanks included, while single-line entries are trimmed.
    return qobject_cast<QPlainTextEdit*>(ABinding.Control)->toPlainText();
}

void TFieldBindings::Show(const TBinding& ABinding, const QString& AText) {
    if (auto* edit = qobject_cast<QLineEdit*>(ABinding.Control))
        edit->setText(AText);
    else if (auto* box = qobject_cast<QComboBox*>(ABinding.Control))
        box->setEditText(AText);
    else
        qobject_cast<QPlainTextEdit*>(ABinding.Control)->setPlainText(AText);
}

void TFieldBindings::Load(const TDataSet& ADataSet) const {
    for (const TBinding& binding : FBindings) {
        const TField* field = ADataSet.FieldByName(binding.Field);
        switch (binding.Kind) {
            case TKind::Flag:
                // FieldIsOne decides the check state, so any value other than one leaves the box
                // unchecked.
                qobject_cast<QCheckBox*>(binding.Control)->setChecked(FieldIsOne(field));
                break;
            case TKind::Number:
                // Numbers are shown through the binding's display format, with the field read as a
                // float.
                Show(binding, Format(binding.DisplayFormat, {field->AsFloat()}));
                break;
            case TKind::Text:
                Show(binding, field->AsString());
                break;
        }
    }
}

bool TFieldBindings::Store(TDataSet& ADataSet, QWidget* AOwner) const {
    for (const TBinding& binding : FBindings) {
        TField* field = ADataSet.FieldByName(binding.Field);
        if (binding.Kind == TKind::Flag) {
            // Flags go through no checks and cannot refuse.
            field->SetValue(qobject_cast<QCheckBox*>(binding.Control)->isChecked() ? 1 : 0);
            continue;
        }
        const QString text = EnteredText(binding);
        const TTypedNumber number =
            binding.Kind == TKind::Number ? binding.Reader(text, binding.Label) : TTypedNumber{0, {}};
        // A number refusal comes from the binding's reader. A text refusal is looked for only when
        // the field is a string field, measured against the field's size; text bound to fields of
        // other types is written without checks.
        const QString refusal = binding.Kind == TKind::Number ? number.Error
                                : field->DataType() == TFieldType::ftString
                                    ? ColumnTextRefusal(binding.Label, text, field->Size())
                                    : QString();
        if (!refusal.isEmpty()) {
            MsgBox->Show(AOwner, refusal, MB_ICONERROR, QString());
            binding.Control->setFocus();
            return false;
        }
        field->SetValue(binding.Kind == TKind::Number ? QVariant(number.Value) : QVariant(text));
    }
    return true;
}
