/*
 * Turns a database value into what a member of each type stores; each function treats an invalid
 * or null variant as NULL and gives the type's empty value.
 */
#include "data/entity/dbvalue.h"

#include "data/dataset/field.h"

namespace DbValue {

namespace {

bool IsNull(const QVariant& AVar) {
    return !AVar.isValid() || AVar.isNull();
}

}  // namespace

TDateTime ToDateTime(const QVariant& AVar) {
    return IsNull(AVar) ? NullDateTime : VarToDateTime(AVar);
}

bool ToBoolean(const QVariant& AVar) {
    return !IsNull(AVar) && AVar.toDouble() != 0;
}

int ToInteger(const QVariant& AVar) {
    return IsNull(AVar) ? 0 : AVar.toInt();
}

double ToDouble(const QVariant& AVar) {
    if (IsNull(AVar)) return 0.0;
    // A date-time variant goes through VarToDateTime, so it yields the same number a date-time
    // member would hold.
    return VarIsDateTime(AVar) ? VarToDateTime(AVar) : AVar.toDouble();
}

QString ToString(const QVariant& AVar) {
    return TField::ValueToString(AVar);
}

}  // namespace DbValue
