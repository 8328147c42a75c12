#include "data/entity/rtti.h"

#include "core/datetime.h"
#include "data/dataset/field.h"

namespace TxRtti {

QVariant ValueToVariant_ByTypeName(const QVariant& AValue, TMemberType AType) {
    switch (AType) {
        case TMemberType::TDateTime:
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
    const bool isNull = !AVar.isValid() || AVar.isNull();
    switch (AType) {
        case TMemberType::TDateTime:
            return isNull ? NullDateTime : VarToDateTime(AVar);
        case TMemberType::Boolean:
            return !isNull && AVar.toDouble() != 0;
        case TMemberType::Integer:
            return isNull ? 0 : AVar.toInt();
        case TMemberType::Double:
            if (isNull) return 0.0;
            return VarIsDateTime(AVar) ? VarToDateTime(AVar) : AVar.toDouble();
        case TMemberType::String:
            break;
    }
    return TField::ValueToString(AVar);
}

QVariant GetMemberVariant(const TMemberInfo& AMember, const TOrvBaseEntityInfo& AInstance) {
    return ValueToVariant_ByTypeName(AMember.GetValue(AInstance), AMember.Type);
}

void SetMemberVariant(const TMemberInfo& AMember, TOrvBaseEntityInfo& AInstance, const QVariant& AVariant) {
    AMember.SetValue(AInstance, VariantToValue(AVariant, AMember.Type));
}

}  // namespace TxRtti
