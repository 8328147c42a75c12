/*
 * Builds Firebird database handles from a file path and answers checks on them: whether the file
 * opens, whether named tables exist, whether two open databases list a table's columns alike, and
 * how many rows a table holds. It can also empty every table. Queries run in the transaction
 * StartedTransaction picks, and the checks turn a TFbError into false or 0.
 */
#include "data/xfirebird.h"

#include <QStringList>

#include "core/format.h"
#include "data/fbclient.h"
#include "data/fbdatabase.h"
#include "data/fbstatement.h"
#include "data/fbtransaction.h"
#include "data/firebirdconnectionparams.h"

using namespace Qt::StringLiterals;

namespace {

// Uses the database's DefaultTransaction when it has one, else the one CreateOwnTransaction
// returns, and starts it if inactive so callers can query at once.
TFbTransaction& StartedTransaction(TFbDatabase& ADataBase) {
    TFbTransaction& transaction = ADataBase.DefaultTransaction ? *ADataBase.DefaultTransaction
                                                               : ADataBase.CreateOwnTransaction();
    if (!transaction.Active()) transaction.StartTransaction();
    return transaction;
}

// Each comma-separated name is trimmed and looked up ignoring case, and one missing name gives
// false: "T_A, t_b" needs both T_A and T_B listed.
bool ContainsAllTables(const QStringList& AExisting, const QString& ATableNames) {
    for (const QString& name : ATableNames.split(u',')) {
        if (!AExisting.contains(name.trimmed(), Qt::CaseInsensitive)) return false;
    }
    return true;
}

}  // namespace

// Builds the handle without opening it; its name, user, password and character set come from
// TFirebirdConnectionParams::ForFile.
std::unique_ptr<TFbDatabase> TxFirebird::CreateIBDatabaseNoTrans(const QString& AFdbFilePath) {
    const TFirebirdConnectionParams params = TFirebirdConnectionParams::ForFile(AFdbFilePath);
    auto database = std::make_unique<TFbDatabase>();
    database->DatabaseName = params.DatabaseName();
    database->Params = {u"user_name="_s + params.UserName, u"password="_s + params.Password,
                        u"lc_ctype="_s + params.lc_ctype};
    return database;
}

std::unique_ptr<TFbDatabase> TxFirebird::CreateIBDatabaseWithTrans(const QString& AFdbFilePath) {
    auto database = CreateIBDatabaseNoTrans(AFdbFilePath);
    database->CreateOwnTransaction();
    return database;
}

// Closes the handle if there is one and always leaves ADataBase null.
void TxFirebird::FreeIBDatabaseWithTrans(std::unique_ptr<TFbDatabase>& ADataBase) {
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

// Both databases must already be connected. Columns are compared as ordered, comma-joined lists
// ignoring case: ID,Name matches id,name but not Name,ID.
bool TxFirebird::IsSameTable(TFbDatabase& ADataBase1, TFbDatabase& ADataBase2, const QString& TableName) {
    if (!ADataBase1.Connected() || !ADataBase2.Connected()) return false;
    try {
        const QStringList columns1 = ADataBase1.ColumnNames(StartedTransaction(ADataBase1), TableName);
        const QStringList columns2 = ADataBase2.ColumnNames(StartedTransaction(ADataBase2), TableName);
        return columns1.join(u',').compare(columns2.join(u','), Qt::CaseInsensitive) == 0;
    } catch (const TFbError&) {
        return false;
    }
}

// Deletes each table's rows in turn, with CommitRetaining after each so the transaction stays
// usable. A table whose delete fails is rolled back alone and keeps its rows. The answer is true
// whenever the open and the final commit succeed, even if tables were skipped.
bool TxFirebird::DeleteAllTableRecords(const QString& AFdbFilePath) {
    auto database = CreateIBDatabaseWithTrans(AFdbFilePath);
    try {
        database->Open();
        TFbTransaction& transaction = StartedTransaction(*database);
        for (const QString& table : database->TableNames(transaction)) {
            try {
                database->ExecuteImmediate(transaction, Format(u"delete from %s"_s, {table}));
                transaction.CommitRetaining();
            } catch (const TFbError&) {
                transaction.RollbackRetaining();
            }
        }
        transaction.Commit();
        return true;
    } catch (const TFbError&) {
        return false;
    }
}

// Zero when the query fails or returns no row, so an error reads like an empty table.
int CountRecords(TFbDatabase& ADataBase, const QString& ATableName) {
    try {
        TFbTransaction& transaction = StartedTransaction(ADataBase);
        const TFbResult result =
            ADataBase.Prepare(transaction, Format(u"select count(*) from %s"_s, {ATableName})).Open(transaction, {});
        return result.Rows.isEmpty() ? 0 : result.Rows[0].value(0).toInt();
    } catch (const TFbError&) {
        return 0;
    }
}

bool TablesExist(TFbDatabase& ADataBase, const QString& ATableNames) {
    try {
        return ContainsAllTables(ADataBase.TableNames(StartedTransaction(ADataBase)), ATableNames);
    } catch (const TFbError&) {
        return false;
    }
}
