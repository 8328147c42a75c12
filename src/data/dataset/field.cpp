/*
 * A TField holds no value of its own. Every read and write goes to its TFieldOwner by FieldNo and
 * lands in the owner's current row, and its display position is also kept by the owner. The As*
 * readers convert that QVariant each in their own way. ValueToString is the shared text form:
 * AsString uses it, and so does DisplayTextOf whenever no DisplayFormat applies.
 */
#include "data/dataset/field.h"

#include <QDateTime>

#include "core/format.h"

using namespace Qt::StringLiterals;

// taLeftJustify and any other value fall through to left alignment.
Qt::Alignment ToQtAlignment(TAlignment AAlignment) {
    switch (AAlignment) {
        case TAlignment::taRightJustify:
            return Qt::AlignRight | Qt::AlignVCenter;
        case TAlignment::taCenter:
            return Qt::AlignCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

bool IsSameFieldName(const QString& AName, const QString& AOtherName) {
    // Records look up every member by name: weed out by length before the (slow) case-insensitive
    // comparison.
    return AName.size() == AOtherName.size() && AName.compare(AOtherName, Qt::CaseInsensitive) == 0;
}

TField::TField(TFieldOwner* ADataSet, int AFieldNo, const QString& AFieldName, TFieldType ADataType,
               int ASize, TFieldKind AFieldKind)
    : FDataSet(ADataSet),
      FFieldNo(AFieldNo),
      FFieldName(AFieldName),
      FDataType(ADataType),
      FSize(ASize),
      FFieldKind(AFieldKind) {
    // These are defaults only; caption tables may overwrite the label and alignment afterwards.
    DisplayLabel = AFieldName;
    if (IsNumeric()) Alignment = TAlignment::taRightJustify;
}

int TField::Index() const {
    return FDataSet->FieldIndex(this);
}

void TField::SetIndex(int AIndex) {
    FDataSet->MoveField(this, AIndex);
}

bool TField::IsNumeric() const {
    switch (FDataType) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftLargeint:
        case TFieldType::ftFloat:
            return true;
        default:
            return false;
    }
}

QVariant TField::Value() const {
    return FDataSet->CurrentValue(FFieldNo);
}

void TField::SetValue(const QVariant& AValue) {
    FDataSet->SetCurrentValue(FFieldNo, AValue);
}

bool TField::IsNull() const {
    const QVariant v = Value();
    // Both an invalid QVariant and a typed null count as NULL.
    return !v.isValid() || v.isNull();
}

QString TField::ValueToString(const QVariant& AValue) {
    if (!AValue.isValid() || AValue.isNull()) return {};
    // Dates are checked before the double case, so a date value is printed as a date and not as a
    // number.
    if (VarIsDateTime(AValue)) return FormatDateTime(u"yyyy-mm-dd hh:nn:ss"_s, VarToDateTime(AValue));
    if (AValue.metaType().id() == QMetaType::Double) return NumberText(AValue.toDouble());
    if (AValue.metaType().id() == QMetaType::Bool) return AValue.toBool() ? u"True"_s : u"False"_s;
    return AValue.toString();
}

QString TField::AsString() const {
    return ValueToString(Value());
}

int TField::AsInteger() const {
    const QVariant v = Value();
    // A double is truncated toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (v.metaType().id() == QMetaType::Double) return int(v.toDouble());
    return v.toInt();
}

double TField::AsFloat() const {
    const QVariant v = Value();
    // A date reads as its day number.
    return VarIsDateTime(v) ? VarToDateTime(v) : v.toDouble();
}

TDateTime TField::AsDateTime() const {
    return VarToDateTime(Value());
}

bool TField::AsBoolean() const {
    const QVariant v = Value();
    // Text counts as true only when it is "true" in any case, so the text "1" or "yes" reads as
    // false. Anything else is true when it is non-zero as a 64-bit integer.
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().compare(u"true"_s, Qt::CaseInsensitive) == 0;
    return v.toLongLong() != 0;
}

namespace {

// A value that reads as day 0 (1899-12-30) without being a date: an invalid Qt date or date-time, or no text.
bool HoldsNoDate(const QVariant& AValue) {
    // Only these three types can hold no date; any other value returns false and is formatted.
    switch (AValue.typeId()) {
        case QMetaType::QDateTime:
            return !AValue.toDateTime().isValid();
        case QMetaType::QDate:
            return !AValue.toDate().isValid();
        case QMetaType::QString:
            return AValue.toString().trimmed().isEmpty();
        default:
            return false;
    }
}

}  // namespace

QString TField::DisplayTextOf(const QVariant& AValue) const {
    // Null values, and fields without a DisplayFormat, take the plain text form.
    if (!AValue.isValid() || AValue.isNull() || DisplayFormat.isEmpty()) return ValueToString(AValue);
    switch (FDataType) {
        case TFieldType::ftDateTime:
        case TFieldType::ftDate:
        case TFieldType::ftTime:
            // A date field that holds no date shows as empty, not as day 0.
            return HoldsNoDate(AValue) ? QString() : FormatDateTime(DisplayFormat, VarToDateTime(AValue));
        default:
            // Non-numeric, non-date fields ignore DisplayFormat.
            return IsNumeric() ? FormatFloat(DisplayFormat, AValue.toDouble()) : ValueToString(AValue);
    }
}
