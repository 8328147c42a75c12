#include "data/firebird/fbdatabase.h"

#include "data/firebird/fbclient.h"

using namespace Qt::StringLiterals;

TFbDatabase::TFbDatabase() = default;

TFbDatabase::~TFbDatabase() {
    ForceClose();
    const QList<TFbDatabaseUser*> remaining = FUsers;
    for (TFbDatabaseUser* user : remaining) user->DatabaseDestroyed();
}

QByteArray TFbDatabase::BuildDpb(int APageSize) const {
    return FbCall([&](Firebird::ThrowStatusWrapper* st) {
        Firebird::IXpbBuilder* dpb =
            FbClient::Util()->getXpbBuilder(st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        for (const QString& line : Params) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0) continue;
            const QString name = line.left(eq).trimmed().toLower();
            const QByteArray value = line.mid(eq + 1).trimmed().toUtf8();
            if (name == u"user_name")
                dpb->insertString(st, isc_dpb_user_name, value.constData());
            else if (name == u"password")
                dpb->insertString(st, isc_dpb_password, value.constData());
            else if (name == u"sql_role_name")
                dpb->insertString(st, isc_dpb_sql_role_name, value.constData());
            else if (name == u"lc_ctype")
                dpb->insertString(st, isc_dpb_lc_ctype, value.constData());
        }
        if (APageSize > 0) {
            dpb->insertInt(st, isc_dpb_page_size, APageSize);
            dpb->insertInt(st, isc_dpb_sql_dialect, SQLDialect);
        }
        QByteArray bytes(reinterpret_cast<const char*>(dpb->getBuffer(st)), dpb->getBufferLength(st));
        dpb->dispose();
        return bytes;
    });
}

void TFbDatabase::Open() {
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

void TFbDatabase::Close() {
    if (!Connected()) return;
    for (TFbDatabaseUser* user : FUsers) user->DatabaseClosing();
    FbCall([&](Firebird::ThrowStatusWrapper* st) { FAttachment->detach(st); });
    FAttachment = nullptr;
}

void TFbDatabase::ForceClose() {
    if (!Connected()) return;
    try {
        Close();
    } catch (const TFbError&) {
        FAttachment->release();
        FAttachment = nullptr;
    }
}
