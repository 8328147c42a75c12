/*
 * TClassInfo keeps a class as one flat member list, with the parent's members first, and works out
 * which result field feeds each member. ReadingBy maps members to FieldNos through any name
 * look-up. ReadingOf caches that mapping in FReadings by layout Id, so datasets filled by the same
 * statement share one mapping. FReadings is bounded by clearing it when full.
 */
#include "data/entity/classinfo.h"

#include <QStringList>

#include "data/dataset/fieldlayout.h"
#include "data/entity/memberexpression.h"

using namespace Qt::StringLiterals;

namespace {

// A class is read from a handful of statements; the layouts of statements let go would pile up.
constexpr qsizetype MaxCachedReadings = 64;

bool IsEntityClassName(const QString& AClassName) {
    static const QStringList Prefixes = {u"TEntity_"_s, u"T_Entity_"_s, u"TEntityInfo_"_s,
                                         u"T_EntityInfo_"_s};
    for (const QString& prefix : Prefixes) {
        // Case-insensitive, so "tentity_Foo" counts as an entity class.
        if (AClassName.startsWith(prefix, Qt::CaseInsensitive)) return true;
    }
    return false;
}

}  // namespace

TClassInfo::TClassInfo(const QString& AClassName, const TClassInfo* AParent,
                       const QList<TMemberInfo>& AOwnMembers)
    : FClassName(AClassName),
      FParent(AParent),
      FMembers(AParent ? AParent->Members() + AOwnMembers : AOwnMembers),
      FIsEntityClass(IsEntityClassName(AClassName)) {}

const TMemberInfo* TClassInfo::FindMember(const QString& AMemberName) const {
    for (const TMemberInfo& member : FMembers) {
        // The first match wins; since parent members come first, a name declared in both resolves
        // to the parent's member.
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

TMemberReading TClassInfo::ReadingBy(const std::function<int(const QString&)>& AFieldNoOf) const {
    TMemberReading reading;
    QStringList names;
    for (qsizetype i = 0; i < FMembers.size(); ++i) {
        const int fieldNo = AFieldNoOf(FMembers[i].ColumnName);
        // Members whose column is missing from the result are left out of the reading.
        if (fieldNo < 0) continue;
        reading.MemberFields.append({int(i), fieldNo});
        names << FMembers[i].Name;
    }
    // Names are joined in member order, for example "Id,Name".
    reading.MemberNames = names.join(u',');
    return reading;
}

const TMemberReading& TClassInfo::ReadingOf(const TFieldLayout& ALayout) const {
    auto found = FReadings.constFind(ALayout.Id());
    if (found != FReadings.cend()) return *found;
    // When the cache reaches 64 entries it is emptied whole and refilled on demand, rather than
    // evicting one entry at a time.
    if (FReadings.size() >= MaxCachedReadings) FReadings.clear();
    return *FReadings.insert(ALayout.Id(),
                             ReadingBy([&](const QString& AColumn) { return ALayout.IndexOf(AColumn); }));
}
