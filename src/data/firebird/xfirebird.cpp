/*
 * Opens database files on connections of their own and runs catalogue queries on them. The factory
 * functions preset the file, user, password and character set from the file's connection
 * parameters. The checks open a connection, query it and turn a thrown TFbError into false. The
 * free functions reach the server through StartedTransaction, which starts the connection's
 * default transaction when needed and throws when the connection has none.
 */
#include "data/firebird/xfirebird.h"

#include <QStringList>

#include "core/format.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/firebird/firebirdconnectionparams.h"

using namespace Qt::StringLiterals;

namespace {

// A connection whose default transaction (server defaults) is its own and goes with it.
class TFbDatabaseWithTrans : public TFbDatabase {
public:
    // The member is constructed with this connection before this body runs, so the default
    // transaction points at a live object for the connection's whole life.
    TFbDatabaseWithTrans() { DefaultTransaction = &FOwnTransaction; }

private:
    TFbTransaction FOwnTransaction{this};
};

void PresetFile(TFbDatabase& ADataBase, const QString& AFdbFilePath) {
    // Only presets the connection; nothing is opened here.
    const TFirebirdConnectionParams params = TFirebirdConnectionParams::ForFile(AFdbFilePath);
    ADataBase.DatabaseName = params.DatabaseName();
    ADataBase.Params = {u"user_name="_s + params.UserName, u"password="_s + params.Password,
                        u"lc_ctype="_s + params.lc_ctype};
}

QStringList ColumnNames(TFbDatabase& ADataBase, const QString& ATableName) {
    // The catalogue pads names with blanks, hence trim. The name is compared upper-cased and the
    // columns come in their declared order.
    return SelectFirstColumn(ADataBase,
                             u"select trim(rdb$field_name) from rdb$relation_fields "
                             "where rdb$relation_name = upper(:ATable) order by rdb$field_position"_s,
                             {ATableName});
}

bool ContainsAllTables(const QStringList& AExisting, const QString& ATableNames) {
    // Example: "T_A, t_b" against ["T_A", "T_B"] gives true. An empty string splits into one empty
    // name, which no table name matches, so it gives false.
    for (const QString& name : ATableNames.split(u',')) {
        if (!AExisting.contains(name.trimmed(), Qt::CaseInsensitive)) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<TFbDatabase> TxFirebird::CreateIBDatabaseNoTrans(const QString& AFdbFilePath) {
    auto database = std::make_unique<TFbDatabase>();
    PresetFile(*database, AFdbFilePath);
    return database;
}

std::unique_ptr<TFbDatabase> TxFirebird::CreateIBDatabaseWithTrans(const QString& AFdbFilePath) {
    std::unique_ptr<TFbDatabase> database = std::make_unique<TFbDatabaseWithTrans>();
    PresetFile(*database, AFdbFilePath);
    return database;
}

void TxFirebird::FreeIBDatabaseWithTrans(std::unique_ptr<TFbDatabase>& ADataBase) {
    // The connection is closed before it is destroyed.
    if (ADataBase) ADataBase->ForceClose();
    ADataBase.reset();
}

bool TxFirebird::IsValidFdb(const QString& AFdbFilePath) {
    auto database = CreateIBDatabaseNoTrans(AFdbFilePath);
    try {
        database->Open();
    } catch (const TFbError&) {
        return false;
    }
    return true;
}

bool TxFirebird::IsExistTables(const QString& AFdbFilePath, const QString& ATableNames) {
    auto database = CreateIBDatabaseWithTrans(AFdbFilePath);
    try {
        database->Open();
        return TablesExist(*database, ATableNames);
    } catch (const TFbError&) {
        return false;
    }
}

bool TxFirebird::IsSameTable(TFbDatabase& ADataBase1, TFbDatabase& ADataBase2, const QString& TableName) {
    if (!ADataBase1.Connected() || !ADataBase2.Connected()) return false;
    try {
        const QStringList columns1 = ColumnNames(ADataBase1, TableName);
        const QStringList columns2 = ColumnNames(ADataBase2, TableName);
        // Names are joined in column order, so the same columns in another order count as
        // different; two empty lists compare equal.
        return columns1.join(u',').compare(columns2.join(u','), Qt::CaseInsensitive) == 0;
    } catch (const TFbError&) {
        return false;
    }
}

bool TxFirebird::DeleteAllTableRecords(const QString& AFdbFilePath) {
    auto database = CreateIBDatabaseWithTrans(AFdbFilePath);
    try {
        database->Open();
        TFbTransaction& transaction = StartedTransaction(*database);
        for (const QString& table : UserTableNames(*database)) {
            try {
                // Each table's delete is committed on its own, keeping the transaction open. A
                // table that fails is rolled back alone, and the tables emptied before it stay
                // empty.
                transaction.ExecuteImmediate(Format(u"delete from %s"_s, {table}));
                transaction.CommitRetaining();
            } catch (const TFbError&) {
                transaction.RollbackRetaining();
            }
        }
        // Ends the transaction that the retaining commits kept open.
        transaction.Commit();
        return true;
    } catch (const TFbError&) {
        return false;
    }
}

TFbTransaction& StartedTransaction(TFbDatabase& ADataBase) {
    // A connection made without a default transaction ends up here, and the call throws instead of
    // dereferencing null.
    if (!ADataBase.DefaultTransaction) throw TFbError(u"The connection has no default transaction"_s);
    TFbTransaction& transaction = *ADataBase.DefaultTransaction;
    if (!transaction.Active()) transaction.StartTransaction();
    return transaction;
}

QStringList SelectFirstColumn(TFbDatabase& ADataBase, const QString& ASql, const QVariantList& AValues) {
    TFbTransaction& transaction = StartedTransaction(ADataBase);
    // The values bind to the placeholders in order.
    const TFbResult result = TFbStatement(ADataBase, transaction, ASql).Open(transaction, AValues);
    QStringList values;
    for (const QVariantList& row : result.Rows) values << row.value(0).toString();
    return values;
}

void ExecuteAndCommit(TFbDatabase& ADataBase, const QString& ASql) {
    TFbTransaction& transaction = StartedTransaction(ADataBase);
    try {
        transaction.ExecuteImmediate(ASql);
        transaction.Commit();
    } catch (const TFbError&) {
        // A change of structure fails at its commit; left pending it would fail every later commit too.
        try {
            transaction.Rollback();
        } catch (const TFbError&) {
            // The connection is gone; the next statement says so.
        }
        // Rethrows the original error once the rollback was tried.
        throw;
    }
}

int CountRecords(TFbDatabase& ADataBase, const QString& ATableName) {
    const QStringList count =
        SelectFirstColumn(ADataBase, Format(u"select count(*) from %s"_s, {ATableName}));
    // A result without rows counts as 0.
    return count.isEmpty() ? 0 : count[0].toInt();
}

QStringList UserTableNames(TFbDatabase& ADataBase) {
    return SelectFirstColumn(ADataBase,
                             u"select trim(rdb$relation_name) from rdb$relations "
                             "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null "
                             "order by rdb$relation_name"_s);
}

bool TablesExist(TFbDatabase& ADataBase, const QString& ATableNames) {
    try {
        return ContainsAllTables(UserTableNames(ADataBase), ATableNames);
    } catch (const TFbError&) {
        return false;
    }
}
