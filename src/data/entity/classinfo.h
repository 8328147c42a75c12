#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/datetime.h"
#include "data/entity/dbvalue.h"

class TOrvBaseEntityInfo;
class TFieldLayout;

// The type of a persisted member; values are converted by it on their way from and to the database.
enum class TMemberType { TDateTime, Boolean, Integer, Double, String };

// The C++ type a member of each type is declared with.
template <TMemberType>
struct TMemberCppType;
template <>
struct TMemberCppType<TMemberType::TDateTime> {
    using Type = ::TDateTime;
};
template <>
struct TMemberCppType<TMemberType::Boolean> {
    using Type = bool;
};
template <>
struct TMemberCppType<TMemberType::Integer> {
    using Type = int;
};
template <>
struct TMemberCppType<TMemberType::Double> {
    using Type = double;
};
template <>
struct TMemberCppType<TMemberType::String> {
    using Type = QString;
};

// One persisted data member of a record class. GetValue and SetValue move the member's value unconverted;
// TxRtti converts by Type.
struct TMemberInfo {
    QString Name;
    // The table column; the member's name unless the column is named otherwise.
    QString ColumnName;
    TMemberType Type = TMemberType::String;
    QVariant (*GetValue)(const TOrvBaseEntityInfo& AObject) = nullptr;
    void (*SetValue)(TOrvBaseEntityInfo& AObject, const QVariant& AValue) = nullptr;
    // Sets the member from a database value, converted by AType as TxRtti::VariantToValue converts it.
    void (*ReadValue)(TOrvBaseEntityInfo& AObject, const QVariant& ADbValue, TMemberType AType) = nullptr;
};

// Which members a read fills from which fields, and the names of those members joined by "," as the read
// reports them.
struct TMemberReading {
    QList<std::pair<int, int>> MemberFields;  // the member's index in Members(), the field's FieldNo
    QString MemberNames;
};

// What a record class knows about itself: its name, its parent's class info and its persisted members.
class TClassInfo {
public:
    TClassInfo(const QString& AClassName, const TClassInfo* AParent, const QList<TMemberInfo>& AOwnMembers);

    QString ClassName() const { return FClassName; }
    const TClassInfo* Parent() const { return FParent; }
    // Inherited members first, then the class's own, each in declaration order.
    const QList<TMemberInfo>& Members() const { return FMembers; }
    // Without regard to case; nullptr when absent.
    const TMemberInfo* FindMember(const QString& AMemberName) const;
    // The members that AMemberExpression selects (see MemberInExpression), in declaration order.
    QList<const TMemberInfo*> SelectMembers(const QString& AMemberExpression) const;
    // Every member whose column AFieldNoOf finds (it gives the FieldNo, or -1 for a missing column).
    TMemberReading ReadingBy(const std::function<int(const QString&)>& AFieldNoOf) const;
    // The same for a statement's field layout, worked out once per layout.
    const TMemberReading& ReadingOf(const TFieldLayout& ALayout) const;
    // An entity class maps one table: its name begins with "TEntity_", "T_Entity_", "TEntityInfo_" or
    // "T_EntityInfo_", in any case.
    bool IsEntityClass() const { return FIsEntityClass; }

private:
    QString FClassName;
    const TClassInfo* FParent;
    QList<TMemberInfo> FMembers;
    // Every read asks for the record's entity class: the name is tested once.
    bool FIsEntityClass;
    // By layout id; records are read on the session's thread only.
    mutable QHash<quint64, TMemberReading> FReadings;
};

// Reaches a data member through its owner's common base.
template <auto Member>
struct TMemberAccess;

template <class TClass, class TValue, TValue TClass::*Member>
struct TMemberAccess<Member> {
    static QVariant Get(const TOrvBaseEntityInfo& AObject) {
        return QVariant::fromValue(static_cast<const TClass&>(AObject).*Member);
    }
    static void Set(TOrvBaseEntityInfo& AObject, const QVariant& AValue) {
        static_cast<TClass&>(AObject).*Member = AValue.value<TValue>();
    }
    // Records are read by the thousand: no variant between the database value and the member.
    static void Read(TOrvBaseEntityInfo& AObject, const QVariant& ADbValue, TMemberType AType) {
        TValue& member = static_cast<TClass&>(AObject).*Member;
        if constexpr (std::is_same_v<TValue, QString>) {
            member = DbValue::ToString(ADbValue);
        } else if constexpr (std::is_same_v<TValue, bool>) {
            member = DbValue::ToBoolean(ADbValue);
        } else if constexpr (std::is_same_v<TValue, int>) {
            member = DbValue::ToInteger(ADbValue);
        } else {
            static_assert(std::is_same_v<TValue, double>, "a member type of TMemberCppType");
            member =
                AType == TMemberType::TDateTime ? DbValue::ToDateTime(ADbValue) : DbValue::ToDouble(ADbValue);
        }
    }
};

template <auto Member>
TMemberInfo MakeMemberInfo(TMemberType AType, const QString& AName, const QString& AColumnName) {
    return {AName,
            AColumnName.isEmpty() ? AName : AColumnName,
            AType,
            &TMemberAccess<Member>::Get,
            &TMemberAccess<Member>::Set,
            &TMemberAccess<Member>::Read};
}

// Declaring record classes. Every class derived from TOrvBaseEntityInfo opens its body with one of:
//
//   ENTITY_MEMBERS(TEntity_Order, TMyEntityInfo,
//                  (Integer, OrderID),
//                  (TDateTime, CashDateTime))
//
// which declares the persisted members (public, zero-initialised) and the class info listing them; a member
// stored in a column of another name gives the column third: (String, Remarks, MemberRemarks). Classes that
// add no persisted members, business classes above all, declare only their place in the hierarchy:
//
//   ENTITY_CLASS_INFO(TOrder, TEntity_Order)
//
// Both leave the class body in public access.
#define ENTITY_CLASS_INFO(AClass, AParent) ENTITY_MEMBERS(AClass, AParent)

#define ENTITY_MEMBERS(AClass, AParent, ...)                                               \
public:                                                                                    \
    ENTITY_FOR_EACH(ENTITY_DECLARE_MEMBER, __VA_ARGS__)                                    \
    static const TClassInfo& StaticClassInfo() {                                           \
        using ThisClass [[maybe_unused]] = AClass;                                         \
        static const TClassInfo Info(QStringLiteral(#AClass), &AParent::StaticClassInfo(), \
                                     {ENTITY_FOR_EACH(ENTITY_MEMBER_INFO, __VA_ARGS__)});  \
        return Info;                                                                       \
    }                                                                                      \
    const TClassInfo& ClassInfo() const override {                                         \
        return StaticClassInfo();                                                          \
    }

#define ENTITY_DECLARE_MEMBER(AMember) ENTITY_DECLARE_MEMBER_ AMember
#define ENTITY_DECLARE_MEMBER_(AType, AName, ...) TMemberCppType<TMemberType::AType>::Type AName{};

#define ENTITY_MEMBER_INFO(AMember) ENTITY_MEMBER_INFO_ AMember
#define ENTITY_MEMBER_INFO_(AType, AName, ...)                                    \
    MakeMemberInfo<&ThisClass::AName>(TMemberType::AType, QStringLiteral(#AName), \
                                      QStringLiteral("" #__VA_ARGS__)),

// ENTITY_FOR_EACH(M, a, b, c) gives M(a) M(b) M(c), for up to 64 arguments.
#define ENTITY_FOR_EACH(AMacro, ...) __VA_OPT__(ENTITY_EXPAND(ENTITY_FOR_EACH_STEP(AMacro, __VA_ARGS__)))
#define ENTITY_FOR_EACH_STEP(AMacro, AFirst, ...) \
    AMacro(AFirst) __VA_OPT__(ENTITY_FOR_EACH_AGAIN ENTITY_PARENS(AMacro, __VA_ARGS__))
#define ENTITY_FOR_EACH_AGAIN() ENTITY_FOR_EACH_STEP
#define ENTITY_PARENS ()
#define ENTITY_EXPAND(...) ENTITY_EXPAND3(ENTITY_EXPAND3(ENTITY_EXPAND3(ENTITY_EXPAND3(__VA_ARGS__))))
#define ENTITY_EXPAND3(...) ENTITY_EXPAND2(ENTITY_EXPAND2(ENTITY_EXPAND2(ENTITY_EXPAND2(__VA_ARGS__))))
#define ENTITY_EXPAND2(...) ENTITY_EXPAND1(ENTITY_EXPAND1(ENTITY_EXPAND1(ENTITY_EXPAND1(__VA_ARGS__))))
#define ENTITY_EXPAND1(...) __VA_ARGS__
