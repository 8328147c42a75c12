/*
 * Manages one Firebird attachment: it builds the parameter block from Params, attaches to or
 * creates the database, and runs statements on it. Transactions register with the connection so
 * that Close can abandon them before detaching. Prepared statements are cached by SQL text until
 * the connection closes or the cache fills.
 */
#include "data/fbdatabase.h"

#include "core/ansi.h"
#include "data/fbclient.h"
#include "data/fbstatement.h"
#include "data/fbtransaction.h"

using namespace Qt::StringLiterals;

namespace {

// A busy session runs a few dozen distinct statements; past this many something generates texts with
// literal values, and keeping them all would only grow memory.
constexpr int MaxCachedStatements = 200;

}  // namespace

TFbDatabase::TFbDatabase() = default;

// ForceClose runs first, so the attachment is gone before any transaction is touched. Each
// remaining transaction is then unlinked, iterating over a copy of FTransactions.
TFbDatabase::~TFbDatabase() {
    ForceClose();
    FOwnTransaction.reset();
    const QList<TFbTransaction*> remaining = FTransactions;
    for (TFbTransaction* t : remaining) t->SetDefaultDatabase(nullptr);
}

TFbTransaction& TFbDatabase::CreateOwnTransaction() {
    if (!FOwnTransaction) FOwnTransaction = std::make_unique<TFbTransaction>(this);
    DefaultTransaction = FOwnTransaction.get();
    return *FOwnTransaction;
}

QByteArray TFbDatabase::BuildDpb(int APageSize) const {
    // Only the four known names add items; lines without "=" or with other names are skipped. For
    // example, " User_Name = x" gives user_name and x.
    return FbCall([&](Firebird::ThrowStatusWrapper* st) {
        Firebird::IXpbBuilder* dpb = FbClient::Util()->getXpbBuilder(st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        for (const QString& line : Params) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0) continue;
            const QString name = line.left(eq).trimmed().toLower();
            const QByteArray value = line.mid(eq + 1).trimmed().toUtf8();
            if (name == u"user_name") dpb->insertString(st, isc_dpb_user_name, value.constData());
            else if (name == u"password") dpb->insertString(st, isc_dpb_password, value.constData());
            else if (name == u"sql_role_name") dpb->insertString(st, isc_dpb_sql_role_name, value.constData());
            else if (name == u"lc_ctype") dpb->insertString(st, isc_dpb_lc_ctype, value.constData());
        }
        // Only CreateDatabase passes a page size; Open passes 0, so attaching sends neither the
        // page size nor the dialect.
        if (APageSize > 0) {
            dpb->insertInt(st, isc_dpb_page_size, APageSize);
            dpb->insertInt(st, isc_dpb_sql_dialect, SQLDialect);
        }
        // The buffer is copied out before dispose frees the builder.
        QByteArray bytes(reinterpret_cast<const char*>(dpb->getBuffer(st)), dpb->getBufferLength(st));
        dpb->dispose();
        return bytes;
    });
}

void TFbDatabase::Open() {
    // Opening a connected database does nothing, whereas CreateDatabase throws in that case.
    if (Connected()) return;
    const QByteArray dpb = BuildDpb(0);
    const QByteArray name = DatabaseName.toLocal8Bit();
    FAttachment = FbCall([&](Firebird::ThrowStatusWrapper* st) {
        return FbClient::Provider()->attachDatabase(st, name.constData(), unsigned(dpb.size()),
                                                    reinterpret_cast<const unsigned char*>(dpb.data()));
    });
}

void TFbDatabase::CreateDatabase(int APageSize) {
    if (Connected()) throw TFbError(u"Database already connected"_s);
    const QByteArray dpb = BuildDpb(APageSize);
    const QByteArray name = DatabaseName.toLocal8Bit();
    FAttachment = FbCall([&](Firebird::ThrowStatusWrapper* st) {
        return FbClient::Provider()->createDatabase(st, name.constData(), unsigned(dpb.size()),
                                                    reinterpret_cast<const unsigned char*>(dpb.data()));
    });
}

void TFbDatabase::ReleaseStatements() { FStatements.clear(); }

void TFbDatabase::Close() {
    if (!Connected()) return;
    // Transactions are abandoned and cached statements dropped before detaching, so none of them
    // outlives the attachment.
    for (TFbTransaction* t : FTransactions) t->Abandon();
    ReleaseStatements();
    FbCall([&](Firebird::ThrowStatusWrapper* st) { FAttachment->detach(st); });
    FAttachment = nullptr;
}

void TFbDatabase::ForceClose() {
    if (!Connected()) return;
    try {
        Close();
    } catch (const TFbError&) {
        // If Close throws, the handle is released without detaching, so Connected becomes false
        // either way.
        FAttachment->release();
        FAttachment = nullptr;
    }
}

TFbStatement& TFbDatabase::Prepare(TFbTransaction& ATransaction, const QString& ASql) {
    if (!Connected()) throw TFbError(u"Database not connected"_s);
    auto found = FStatements.constFind(ASql);
    // A cached statement is returned even when ATransaction differs from the one it was prepared
    // with.
    if (found != FStatements.cend()) return **found;
    auto statement = std::make_shared<TFbStatement>(*this, ATransaction, ASql);
    // A full cache drops all entries, not just the oldest. For example, the 201st distinct text
    // clears 200 statements and is then stored alone. A reference returned earlier lasts only
    // until the cache is cleared, whether here or by Close.
    if (FStatements.size() >= MaxCachedStatements) ReleaseStatements();
    FStatements.insert(ASql, statement);
    return *statement;
}

void TFbDatabase::ExecuteImmediate(TFbTransaction& ATransaction, const QString& ASql) {
    if (!Connected() || !ATransaction.Active()) throw TFbError(u"Database not connected"_s);
    // The statement also requires an active transaction; the text is encoded by Ansi::Encode and
    // run with SQLDialect, with no parameters or output.
    const QByteArray sql = Ansi::Encode(ASql);
    FbCall([&](Firebird::ThrowStatusWrapper* st) {
        FAttachment->execute(st, ATransaction.Handle(), 0, sql.constData(), unsigned(SQLDialect), nullptr,
                             nullptr, nullptr, nullptr);
    });
}

QStringList TFbDatabase::TableNames(TFbTransaction& ATransaction) {
    // Only user tables are listed: system relations and views (which have BLR) are excluded, and
    // names are trimmed.
    const TFbResult result = Prepare(ATransaction,
                                     u"select trim(rdb$relation_name) from rdb$relations "
                                     "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null "
                                     "order by rdb$relation_name"_s)
                                 .Open(ATransaction, {});
    QStringList names;
    for (const QVariantList& row : result.Rows) names << row.value(0).toString();
    return names;
}

QStringList TFbDatabase::ColumnNames(TFbTransaction& ATransaction, const QString& ATableName) {
    // The name is upper-cased on the server, so it matches in any case; columns come in their
    // field position order.
    const TFbResult result = Prepare(ATransaction,
                                     u"select trim(rdb$field_name) from rdb$relation_fields "
                                     "where rdb$relation_name = upper(:ATable) order by rdb$field_position"_s)
                                 .Open(ATransaction, {ATableName});
    QStringList names;
    for (const QVariantList& row : result.Rows) names << row.value(0).toString();
    return names;
}
