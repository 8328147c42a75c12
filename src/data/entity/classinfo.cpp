#include "data/entity/classinfo.h"

#include <QStringList>

#include "data/entity/memberexpression.h"

using namespace Qt::StringLiterals;

TClassInfo::TClassInfo(const QString& AClassName, const TClassInfo* AParent,
                       const QList<TMemberInfo>& AOwnMembers)
    : FClassName(AClassName),
      FParent(AParent),
      FMembers(AParent ? AParent->Members() + AOwnMembers : AOwnMembers) {}

const TMemberInfo* TClassInfo::FindMember(const QString& AMemberName) const {
    for (const TMemberInfo& member : FMembers) {
        if (member.Name.compare(AMemberName, Qt::CaseInsensitive) == 0) return &member;
    }
    return nullptr;
}

QList<const TMemberInfo*> TClassInfo::SelectMembers(const QString& AMemberExpression) const {
    QList<const TMemberInfo*> selected;
    for (const TMemberInfo& member : FMembers) {
        if (MemberInExpression(member.Name, AMemberExpression)) selected << &member;
    }
    return selected;
}

bool TClassInfo::IsEntityClass() const {
    static const QStringList Prefixes = {u"TEntity_"_s, u"T_Entity_"_s, u"TEntityInfo_"_s,
                                         u"T_EntityInfo_"_s};
    for (const QString& prefix : Prefixes) {
        if (FClassName.startsWith(prefix, Qt::CaseInsensitive)) return true;
    }
    return false;
}
