#include "data/schemaadditions.h"

#include <QSet>
#include <optional>

#include "data/anydb.h"
#include "data/firebird/databasefile.h"

using namespace Qt::StringLiterals;

namespace {

// Every object of the catalogue, named as TDatabaseFile::ObjectMadeBy names them, in one round trip.
const QString ExistingObjectsSql =
    u"select 'T:' || trim(rdb$relation_name) from rdb$relations"
    " union all select 'I:' || trim(rdb$index_name) from rdb$indices"
    " union all select 'S:' || trim(rdb$generator_name) from rdb$generators"
    " union all select 'C:' || trim(rdb$relation_name) || '.' || trim(rdb$field_name) from rdb$relation_fields"_s;

std::optional<QSet<QString>> ExistingObjects(TAnyDB& ADB) {
    const QStringList names = ADB.DoSelect_StringList(ExistingObjectsSql);
    if (!ADB.LastError().isEmpty()) return std::nullopt;
    return QSet<QString>(names.begin(), names.end());
}

}  // namespace

bool TSchemaAdditions::AddMissing(TAnyDB& ADB, QString* AFailure) {
    std::optional<QSet<QString>> existing = ExistingObjects(ADB);
    if (!existing) {
        if (AFailure) *AFailure = ADB.LastError();
        return false;
    }
    ADB.CommitTrans();
    for (const QString& statement : TDatabaseFile::AdditionStatements()) {
        const QString object = TDatabaseFile::ObjectMadeBy(statement);
        if (existing->contains(object)) continue;
        // A statement that makes an object changes no row, so only the error tells it failed.
        ADB.DoExecNonQuery(statement);
        if (ADB.LastError().isEmpty() && ADB.CommitTrans()) continue;
        const QString refusal = ADB.LastError();
        ADB.RollbackTrans();
        // Another till opening the same database may have made it a moment before.
        existing = ExistingObjects(ADB);
        ADB.CommitTrans();
        if (existing && existing->contains(object)) continue;
        if (AFailure) *AFailure = refusal;
        return false;
    }
    return true;
}
