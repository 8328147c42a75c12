#pragma once

#include <QVariant>

#include "data/entity/classinfo.h"

// Conversions between database values and members, chosen by the member's type.
namespace TxRtti {

// A member's value as a statement parameter: a date-time member gives a date-time variant, the others a
// variant of their own type.
QVariant ValueToVariant_ByTypeName(const QVariant& AValue, TMemberType AType);
// A database value as a member of type AType stores it (see DbValue).
QVariant VariantToValue(const QVariant& AVar, TMemberType AType);

QVariant GetMemberVariant(const TMemberInfo& AMember, const TOrvBaseEntityInfo& AInstance);
void SetMemberVariant(const TMemberInfo& AMember, TOrvBaseEntityInfo& AInstance, const QVariant& AVariant);

}  // namespace TxRtti
