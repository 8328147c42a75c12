#pragma once

#include <QStringList>

#include "data/firebird/fbdatabase.h"

namespace Firebird {
class ITransaction;
}

// One transaction on a TFbDatabase. Params are the usual names without the "isc_tpb_" prefix
// ("read_committed", "rec_version", "nowait"); no params means the server's default (concurrency, wait).
class TFbTransaction : private TFbDatabaseUser {
public:
    explicit TFbTransaction(TFbDatabase* ADefaultDatabase = nullptr);
    virtual ~TFbTransaction();
    TFbTransaction(const TFbTransaction&) = delete;
    TFbTransaction& operator=(const TFbTransaction&) = delete;

    TFbDatabase* DefaultDatabase() const { return FDatabase; }
    void SetDefaultDatabase(TFbDatabase* ADatabase);
    QStringList Params;

    bool Active() const { return FTransaction != nullptr; }
    void StartTransaction();
    void Commit();
    void Rollback();
    void CommitRetaining();
    void RollbackRetaining();

    // Runs a statement once without keeping it (DDL, one-off maintenance).
    void ExecuteImmediate(const QString& ASql);

    Firebird::ITransaction* Handle() const { return FTransaction; }
    // The database is going away: release the handle, undoing what was not committed.
    void Abandon();

private:
    void DatabaseClosing() override { Abandon(); }
    void DatabaseDestroyed() override { SetDefaultDatabase(nullptr); }
    QByteArray BuildTpb() const;

    TFbDatabase* FDatabase = nullptr;
    Firebird::ITransaction* FTransaction = nullptr;
};
