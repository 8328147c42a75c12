#pragma once

#include <QStringList>

namespace Firebird {
class ITransaction;
}
class TFbDatabase;

// One transaction on a TFbDatabase. Params are the usual names without the "isc_tpb_" prefix
// ("read_committed", "rec_version", "nowait"); no params means the server's default (concurrency, wait).
class TFbTransaction {
public:
    explicit TFbTransaction(TFbDatabase* ADefaultDatabase = nullptr);
    ~TFbTransaction();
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

    Firebird::ITransaction* Handle() const { return FTransaction; }
    // The database is going away: release the handle, undoing what was not committed.
    void Abandon();

private:
    QByteArray BuildTpb() const;

    TFbDatabase* FDatabase = nullptr;
    Firebird::ITransaction* FTransaction = nullptr;
};
