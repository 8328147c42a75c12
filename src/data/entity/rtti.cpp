/*
 * Converts member values to and from variants by TMemberType. Values going out as statement
 * parameters pass through ValueToVariant_ByTypeName, and values coming in from the database pass
 * through DbValue. Each member is reached through its TMemberInfo function pointers.
 */
#include "data/entity/rtti.h"

#include "core/datetime.h"
#include "data/entity/dbvalue.h"

namespace TxRtti {

QVariant ValueToVariant_ByTypeName(const QVariant& AValue, TMemberType AType) {
    switch (AType) {
        case TMemberType::TDateTime:
            // A date-time member is declared as a double, so it is read as a number and turned
            // into a date-time variant.
            return VarFromDateTime(AValue.toDouble());
        case TMemberType::Boolean:
            return AValue.toBool();
        case TMemberType::Integer:
            return AValue.toInt();
        case TMemberType::Double:
            return AValue.toDouble();
        case TMemberType::String:
            break;
    }
    return AValue.toString();
}

QVariant VariantToValue(const QVariant& AVar, TMemberType AType) {
    switch (AType) {
        case TMemberType::TDateTime:
            return DbValue::ToDateTime(AVar);
        case TMemberType::Boolean:
            return DbValue::ToBoolean(AVar);
        case TMemberType::Integer:
            return DbValue::ToInteger(AVar);
        case TMemberType::Double:
            return DbValue::ToDouble(AVar);
        case TMemberType::String:
            break;
    }
    return DbValue::ToString(AVar);
}

QVariant GetMemberVariant(const TMemberInfo& AMember, const TOrvBaseEntityInfo& AInstance) {
    return ValueToVariant_ByTypeName(AMember.GetValue(AInstance), AMember.Type);
}

void SetMemberVariant(const TMemberInfo& AMember, TOrvBaseEntityInfo& AInstance, const QVariant& AVariant) {
    // ReadValue converts straight into the member, skipping the intermediate variant that
    // VariantToValue would build.
    AMember.ReadValue(AInstance, AVariant, AMember.Type);
}

}  // namespace TxRtti
