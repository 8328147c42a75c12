/*
 * Adds a record's members as parameters, or reads them back from a dataset, through the class
 * information. The six Add methods pass an explicit class, the entity's info class or the object's
 * own class to AddParams_ByClass. That function turns every member the expression selects into a
 * parameter of the given direction. The three Read methods hand the dataset to the record's own
 * reading methods.
 */
#include "data/anydb.h"

#include <QStringList>

#include "data/entity/entityinfo.h"
#include "data/entity/rtti.h"

namespace {

QString AddParams_ByClass(TAnyDB& ADB, TAnyParamDirection ADirection, const TOrvBaseEntityInfo& AObject,
                          const TClassInfo* AClass, const QString& AMemberExpression) {
    // A null class adds nothing and yields an empty list.
    if (!AClass) return {};
    QStringList used;
    for (const TMemberInfo* member : AClass->SelectMembers(AMemberExpression)) {
        // The field and the placeholder both take the column name, while the returned list holds
        // member names joined by commas, such as "Id,Name".
        ADB.AddParam(ADirection, member->ColumnName, TxRtti::GetMemberVariant(*member, AObject),
                     member->ColumnName);
        used << member->Name;
    }
    return used.join(u',');
}

}  // namespace

QString TAnyDB::AddInParams_ByClass(const TOrvBaseEntityInfo& AMyObject, const TClassInfo* AMyClass,
                                    const QString& AMemberExpression) {
    return AddParams_ByClass(*this, TAnyParamDirection::pdIn, AMyObject, AMyClass, AMemberExpression);
}

QString TAnyDB::AddInParams_FromEntifyInfo(const TOrvBaseEntityInfo& AInfo,
                                           const QString& AMemberExpression) {
    // FromEntityInfo passes the entity info class, which may be null; FromObject passes the
    // address of the object's own class.
    return AddInParams_ByClass(AInfo, AInfo.GetEntityInfoClass(), AMemberExpression);
}

QString TAnyDB::AddInParams_FromObject(const TOrvBaseEntityInfo& AObject, const QString& AMemberExpression) {
    return AddInParams_ByClass(AObject, &AObject.ClassInfo(), AMemberExpression);
}

QString TAnyDB::AddWhereParams_ByClass(const TOrvBaseEntityInfo& AInstance, const TClassInfo* AMyClass,
                                       const QString& AMemberExpression) {
    return AddParams_ByClass(*this, TAnyParamDirection::pdWhere, AInstance, AMyClass, AMemberExpression);
}

QString TAnyDB::AddWhereParams_FromEntityInfo(const TOrvBaseEntityInfo& AInfo,
                                              const QString& AMemberExpression) {
    return AddWhereParams_ByClass(AInfo, AInfo.GetEntityInfoClass(), AMemberExpression);
}

QString TAnyDB::AddWhereParams_FromObject(const TOrvBaseEntityInfo& AObject,
                                          const QString& AMemberExpression) {
    return AddWhereParams_ByClass(AObject, &AObject.ClassInfo(), AMemberExpression);
}

QString TAnyDB::ReadSingleRecord_ByClass(const TDataSet& ADataSet, TOrvBaseEntityInfo& AObject,
                                         const TClassInfo* AMyClass) {
    // The record reads its own members, and whatever text it returns is passed on.
    return AObject.ReadMembersFromDataset(ADataSet, AMyClass);
}

QString TAnyDB::ReadSingleRecord_EntityInfo(const TDataSet& ADataSet, TOrvBaseEntityInfo& AInfo) {
    return AInfo.ReadFromDataset(ADataSet);
}

QString TAnyDB::ReadSingleRecord_Object(const TDataSet& ADataSet, TOrvBaseEntityInfo& AObject) {
    return AObject.ReadMembersFromDataset(ADataSet, &AObject.ClassInfo());
}
