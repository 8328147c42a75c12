/*
 * Implements the record root: it finds a record's entity class by walking the class-info chain,
 * fills that class's members from a dataset's current row, and copies members between records by
 * name. A read follows a TMemberReading, which is cached per field layout when the dataset has one
 * and otherwise worked out per call from FindField. A copy pairs each member selected on the
 * target with the source member of the same name.
 */
#include "data/entity/entityinfo.h"

#include <QStringList>

#include "data/dataset/dataset.h"
#include "data/entity/rtti.h"

using namespace Qt::StringLiterals;

namespace {

// Both records are narrowed to their entity classes first, so members that business classes add
// are neither read nor written.
QString CopyMembers(const TOrvBaseEntityInfo& ASource, TOrvBaseEntityInfo& ATarget,
                    const QString& AMemberExpression) {
    const TClassInfo* sourceClass = ASource.GetEntityInfoClass();
    const TClassInfo* targetClass = ATarget.GetEntityInfoClass();
    if (!sourceClass || !targetClass) return {};
    QStringList copied;
    for (const TMemberInfo* target : targetClass->SelectMembers(AMemberExpression)) {
        const TMemberInfo* source = sourceClass->FindMember(target->Name);
        if (!source) continue;
        // The variant passes through unconverted, and the target takes it as QVariant::value of
        // its own C++ type gives it.
        target->SetValue(ATarget, source->GetValue(ASource));
        copied << target->Name;
    }
    return copied.join(u',');
}

QString ReadMembers(TOrvBaseEntityInfo& ARecord, const TDataSet& ADataset, const TClassInfo& AClass,
                    const TMemberReading& AReading) {
    // Each pair gives the member's index in Members() and the field's FieldNo; SetMemberVariant
    // converts the row's value by the member's type.
    for (const auto& [member, fieldNo] : AReading.MemberFields)
        TxRtti::SetMemberVariant(AClass.Members()[member], ARecord, ADataset.CurrentValue(fieldNo));
    return AReading.MemberNames;
}

}  // namespace

const TClassInfo& TOrvBaseEntityInfo::StaticClassInfo() {
    static const TClassInfo Info(u"TOrvBaseEntityInfo"_s, nullptr, {});
    return Info;
}

const TClassInfo* TOrvBaseEntityInfo::GetEntityInfoClass() const {
    for (const TClassInfo* info = &ClassInfo(); info; info = info->Parent()) {
        if (info->IsEntityClass()) return info;
    }
    return nullptr;
}

QString TOrvBaseEntityInfo::ReadFromDataset(const TDataSet& ADataset) {
    return ReadMembersFromDataset(ADataset, GetEntityInfoClass());
}

QString TOrvBaseEntityInfo::ReadMembersFromDataset(const TDataSet& ADataset, const TClassInfo* AClass) {
    // Any of these cases returns an empty list of names and leaves every member unchanged.
    if (!AClass || !ADataset.Active() || ADataset.RecNo() < 0) return {};
    if (const TFieldLayout* layout = ADataset.FieldLayout())
        return ReadMembers(*this, ADataset, *AClass, AClass->ReadingOf(*layout));
    return ReadMembers(*this, ADataset, *AClass, AClass->ReadingBy([&](const QString& AColumn) {
        const TField* field = ADataset.FindField(AColumn);
        return field ? field->FieldNo() : -1;
    }));
}

QString TOrvBaseEntityInfo::CopyFromOtherInfo(const TOrvBaseEntityInfo* AOtherInfo,
                                              const QString& AMemberExpression) {
    return AOtherInfo ? CopyMembers(*AOtherInfo, *this, AMemberExpression) : QString();
}

QString TOrvBaseEntityInfo::CopyToOtherInfo(TOrvBaseEntityInfo* AOtherInfo,
                                            const QString& AMemberExpression) const {
    return AOtherInfo ? CopyMembers(*this, *AOtherInfo, AMemberExpression) : QString();
}
