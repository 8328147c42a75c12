#include "data/schemaadditions.h"

#include <QMap>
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
    " union all select 'R:' || trim(rdb$trigger_name) from rdb$triggers"
    " union all select 'C:' || trim(rdb$relation_name) || '.' || trim(rdb$field_name) from rdb$relation_fields"_s;

std::optional<QSet<QString>> ExistingObjects(TAnyDB& ADB) {
    const QStringList names = ADB.DoSelect_StringList(ExistingObjectsSql);
    if (!ADB.LastError().isEmpty()) return std::nullopt;
    return QSet<QString>(names.begin(), names.end());
}

QString Quoted(const QString& AName) {
    return u'\'' + AName + u'\'';
}

// A count of the objects among AObjects (named as ObjectMadeBy names them) that exist, each looked up by
// the catalogue's keys, all in one statement.
QString CountExistingSql(const QStringList& AObjects) {
    QMap<QString, QStringList> names;
    QStringList columns;
    for (const QString& object : AObjects) {
        const QString kind = object.left(2), name = object.mid(2);
        if (kind == u"C:"_s)
            columns << u"(rdb$relation_name = %1 and rdb$field_name = %2)"_s.arg(
                Quoted(name.section(u'.', 0, 0)), Quoted(name.section(u'.', 1)));
        else
            names[kind] << Quoted(name);
    }
    const auto count = [](const QString& ATable, const QString& ACondition) {
        return u"(select count(*) from %1 where %2)"_s.arg(ATable, ACondition);
    };
    struct TCatalogue {
        QString Kind, Table, NameColumn;
    };
    QStringList counts{u"0"_s};
    for (const TCatalogue& catalogue : {TCatalogue{u"T:"_s, u"rdb$relations"_s, u"rdb$relation_name"_s},
                                        TCatalogue{u"I:"_s, u"rdb$indices"_s, u"rdb$index_name"_s},
                                        TCatalogue{u"S:"_s, u"rdb$generators"_s, u"rdb$generator_name"_s},
                                        TCatalogue{u"R:"_s, u"rdb$triggers"_s, u"rdb$trigger_name"_s}}) {
        if (names.contains(catalogue.Kind))
            counts << count(catalogue.Table,
                            u"%1 in (%2)"_s.arg(catalogue.NameColumn, names[catalogue.Kind].join(u", "_s)));
    }
    if (!columns.isEmpty()) counts << count(u"rdb$relation_fields"_s, columns.join(u" or "_s));
    return u"select "_s + counts.join(u" + "_s) + u" from rdb$database"_s;
}

}  // namespace

bool TSchemaAdditions::AddMissing(TAnyDB& ADB, QString* AFailure) {
    const QStringList statements = TDatabaseFile::AdditionStatements();
    QStringList objects;
    for (const QString& statement : statements) objects << TDatabaseFile::ObjectMadeBy(statement);
    // The usual case, a database that has them all, costs one look-up at start.
    if (ADB.DoSelect_ScalarInt(CountExistingSql(objects)) == objects.size()) {
        ADB.CommitTrans();
        return true;
    }
    std::optional<QSet<QString>> existing = ExistingObjects(ADB);
    if (!existing) {
        if (AFailure) *AFailure = ADB.LastError();
        return false;
    }
    ADB.CommitTrans();
    for (qsizetype i = 0; i < statements.size(); ++i) {
        const QString& statement = statements[i];
        const QString& object = objects[i];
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
