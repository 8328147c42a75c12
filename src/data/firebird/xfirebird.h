#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include <QVariantList>

class TFbDatabase;
class TFbTransaction;

// Utilities that open database files other than the working one (backups), each on a connection of its
// own; none touches the working session. Errors give false or 0.
class TxFirebird {
public:
    // A connection not yet open, with the file preset.
    static std::unique_ptr<TFbDatabase> CreateIBDatabaseNoTrans(const QString& AFdbFilePath);
    // The same with a transaction of its own as the default transaction; freeing the connection frees it.
    static std::unique_ptr<TFbDatabase> CreateIBDatabaseWithTrans(const QString& AFdbFilePath);
    static void FreeIBDatabaseWithTrans(std::unique_ptr<TFbDatabase>& ADataBase);

    static bool IsValidFdb(const QString& AFdbFilePath);
    // Every name of the comma-separated list (each trimmed) is a table of that database.
    static bool IsExistTables(const QString& AFdbFilePath, const QString& ATableNames);
    // Both connected, and the table has the same column names (any case) in both.
    static bool IsSameTable(TFbDatabase& ADataBase1, TFbDatabase& ADataBase2, const QString& TableName);
    // Empties every table, committing after each; a table that cannot be emptied is skipped.
    static bool DeleteAllTableRecords(const QString& AFdbFilePath);
};

// On an open connection, through its default transaction (started when needed).
TFbTransaction& StartedTransaction(TFbDatabase& ADataBase);
// The first column of a query's rows as text; a failure is thrown as TFbError.
QStringList SelectFirstColumn(TFbDatabase& ADataBase, const QString& ASql, const QVariantList& AValues = {});
// Runs one statement (a change of structure, maintenance) and commits it; a failure is thrown as TFbError
// after the transaction was rolled back.
void ExecuteAndCommit(TFbDatabase& ADataBase, const QString& ASql);
// The rows of a table; a table that cannot be read (damaged pages, no such table) is thrown as TFbError,
// never counted as empty.
int CountRecords(TFbDatabase& ADataBase, const QString& ATableName);
// The user tables (no system tables, no views) by name; a failure is thrown as TFbError.
QStringList UserTableNames(TFbDatabase& ADataBase);
bool TablesExist(TFbDatabase& ADataBase, const QString& ATableNames);
