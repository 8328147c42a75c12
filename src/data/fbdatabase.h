#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace Firebird {
class IAttachment;
}
class TFbStatement;
class TFbTransaction;

// A connection to one Firebird database: a file path (embedded) or "server:path".
// Params are "name=value" lines: user_name, password, sql_role_name, lc_ctype.
class TFbDatabase {
public:
    TFbDatabase();
    ~TFbDatabase();
    TFbDatabase(const TFbDatabase&) = delete;
    TFbDatabase& operator=(const TFbDatabase&) = delete;

    QString DatabaseName;
    QStringList Params;
    int SQLDialect = 3;
    TFbTransaction* DefaultTransaction = nullptr;
    // Gives the connection a default transaction of its own (default parameters), freed with it.
    TFbTransaction& CreateOwnTransaction();

    bool Connected() const { return FAttachment != nullptr; }
    void Open();
    // Creates the database file named by DatabaseName and stays connected to it.
    void CreateDatabase(int APageSize);
    // Undoes every open transaction and disconnects.
    void Close();
    // As Close, but never fails: handles are dropped even if the server refuses.
    void ForceClose();

    // A prepared statement for ASql (with ":Name" placeholders), reused while the connection lasts.
    TFbStatement& Prepare(TFbTransaction& ATransaction, const QString& ASql);
    // Runs a statement once without keeping it (DDL, one-off maintenance).
    void ExecuteImmediate(TFbTransaction& ATransaction, const QString& ASql);

    QStringList TableNames(TFbTransaction& ATransaction);
    QStringList ColumnNames(TFbTransaction& ATransaction, const QString& ATableName);

    Firebird::IAttachment* Attachment() const { return FAttachment; }

private:
    friend class TFbTransaction;
    void RegisterTransaction(TFbTransaction* ATransaction) { FTransactions << ATransaction; }
    void UnregisterTransaction(TFbTransaction* ATransaction) { FTransactions.removeAll(ATransaction); }
    QByteArray BuildDpb(int APageSize) const;
    void ReleaseStatements();

    Firebird::IAttachment* FAttachment = nullptr;
    QList<TFbTransaction*> FTransactions;
    QHash<QString, std::shared_ptr<TFbStatement>> FStatements;
    // Last, so that it goes first and still finds the transaction list to leave.
    std::unique_ptr<TFbTransaction> FOwnTransaction;
};
