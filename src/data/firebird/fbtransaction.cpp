/*
 * Wraps one Firebird transaction handle on a database. StartTransaction turns Params into a
 * parameter block and starts the transaction through the database's attachment. Commit and
 * Rollback end it and clear the handle, while the retaining variants keep it open. The object
 * registers as a user of its default database, so closing that database abandons the transaction
 * and destroying it detaches the object.
 */
#include "data/firebird/fbtransaction.h"

#include "core/ansi.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"

using namespace Qt::StringLiterals;

TFbTransaction::TFbTransaction(TFbDatabase* ADefaultDatabase) {
    SetDefaultDatabase(ADefaultDatabase);
}

TFbTransaction::~TFbTransaction() {
    Abandon();
    SetDefaultDatabase(nullptr);
}

void TFbTransaction::SetDefaultDatabase(TFbDatabase* ADatabase) {
    if (FDatabase == ADatabase) return;
    // The handle belongs to the old attachment, so it is ended before switching; this also keeps
    // FDatabase non-null whenever Active() is true.
    Abandon();
    if (FDatabase) FDatabase->UnregisterUser(this);
    FDatabase = ADatabase;
    if (FDatabase) FDatabase->RegisterUser(this);
}

QByteArray TFbTransaction::BuildTpb() const {
    static const struct {
        const char16_t* Name;
        char Tag;
    } known[] = {
        {u"read_committed", isc_tpb_read_committed},
        {u"rec_version", isc_tpb_rec_version},
        {u"no_rec_version", isc_tpb_no_rec_version},
        {u"nowait", isc_tpb_nowait},
        {u"wait", isc_tpb_wait},
        {u"concurrency", isc_tpb_concurrency},
        {u"consistency", isc_tpb_consistency},
        {u"read", isc_tpb_read},
        {u"write", isc_tpb_write},
        {u"no_auto_undo", isc_tpb_no_auto_undo},
    };
    QByteArray tpb;
    // No params gives an empty block, which leaves the server's default mode.
    if (Params.isEmpty()) return tpb;
    tpb += char(isc_tpb_version3);
    // Names are trimmed and matched without regard to case; unknown names add nothing and repeated
    // names add their tag again. For example, {" nowait", "READ"} gives the version byte, then the
    // nowait tag, then the read tag.
    for (const QString& param : Params) {
        for (const auto& k : known) {
            if (param.trimmed().compare(QStringView(k.Name), Qt::CaseInsensitive) == 0) tpb += k.Tag;
        }
    }
    return tpb;
}

void TFbTransaction::StartTransaction() {
    if (Active()) throw TFbError(u"Transaction is already active"_s);
    if (!FDatabase || !FDatabase->Connected())
        throw TFbError(u"Database not connected"_s, TFbErrorKind::ConnectionLost);
    const QByteArray tpb = BuildTpb();
    FTransaction = FbCall([&](Firebird::ThrowStatusWrapper* st) {
        return FDatabase->Attachment()->startTransaction(st, unsigned(tpb.size()),
                                                         reinterpret_cast<const unsigned char*>(tpb.data()));
    });
}

void TFbTransaction::Commit() {
    if (!Active()) return;
    FbCall([&](Firebird::ThrowStatusWrapper* st) { FTransaction->commit(st); });
    FTransaction = nullptr;  // commit() released the interface
}

void TFbTransaction::Rollback() {
    if (!Active()) return;
    FbCall([&](Firebird::ThrowStatusWrapper* st) { FTransaction->rollback(st); });
    FTransaction = nullptr;
}

void TFbTransaction::CommitRetaining() {
    if (Active()) FbCall([&](Firebird::ThrowStatusWrapper* st) { FTransaction->commitRetaining(st); });
}

void TFbTransaction::RollbackRetaining() {
    if (Active()) FbCall([&](Firebird::ThrowStatusWrapper* st) { FTransaction->rollbackRetaining(st); });
}

void TFbTransaction::ExecuteImmediate(const QString& ASql) {
    // A transaction that was never started is reported as a lost connection too.
    if (!Active() || !FDatabase->Connected())
        throw TFbError(u"Database not connected"_s, TFbErrorKind::ConnectionLost);
    // Length 0 makes the engine read the text up to its terminating zero, which QByteArray's data
    // always has.
    const QByteArray sql = Ansi::Encode(ASql);
    FbCall([&](Firebird::ThrowStatusWrapper* st) {
        FDatabase->Attachment()->execute(st, FTransaction, 0, sql.constData(),
                                         unsigned(FDatabase->SQLDialect), nullptr, nullptr, nullptr, nullptr);
    });
}

void TFbTransaction::Abandon() {
    if (!Active()) return;
    // If the rollback fails, for example on a dropped connection, the handle is still released and
    // cleared, so Active() is false either way and the destructor does not throw.
    try {
        Rollback();
    } catch (const TFbError&) {
        FTransaction->release();
        FTransaction = nullptr;
    }
}
