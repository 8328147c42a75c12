/*
 * Wraps one Firebird attachment: builds the connect parameter block from Params, attaches or
 * creates the database, and detaches after telling each registered user to let go of its handles.
 * ForceClose falls back to releasing the handle when detaching fails. Header numbers come from one
 * information request whose answer is parsed item by item.
 */
#include "data/firebird/fbdatabase.h"

#include <vector>

#include "data/firebird/fbclient.h"

using namespace Qt::StringLiterals;

TFbDatabase::TFbDatabase() = default;

TFbDatabase::~TFbDatabase() {
    ForceClose();
    // Walks a copy, so a user that unregisters itself from DatabaseDestroyed cannot change FUsers
    // during the loop.
    const QList<TFbDatabaseUser*> remaining = FUsers;
    for (TFbDatabaseUser* user : remaining) user->DatabaseDestroyed();
}

QByteArray TFbDatabase::BuildDpb(int APageSize) const {
    return FbCall([&](Firebird::ThrowStatusWrapper* st) {
        Firebird::IXpbBuilder* dpb =
            FbClient::Util()->getXpbBuilder(st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        for (const QString& line : Params) {
            // Lines without '=' and names not listed below are skipped; names match after trimming
            // and lowering, e.g. " User_Name = x" sets the user name to x.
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
            else if (name == u"connect_timeout")
                dpb->insertInt(st, isc_dpb_connect_timeout, value.toInt());
            else if (name == u"force_write")
                dpb->insertInt(st, isc_dpb_force_write, value.toInt());
        }
        // Page size and dialect go in only when creating; Open passes 0, so an attach never
        // carries them.
        if (APageSize > 0) {
            dpb->insertInt(st, isc_dpb_page_size, APageSize);
            dpb->insertInt(st, isc_dpb_sql_dialect, SQLDialect);
        }
        // The bytes are copied out before dispose frees the builder and its buffer.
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
    // Users are told before detaching, so their transactions and statements go before the
    // attachment does.
    for (TFbDatabaseUser* user : FUsers) user->DatabaseClosing();
    FbCall([&](Firebird::ThrowStatusWrapper* st) { FAttachment->detach(st); });
    // Cleared only after a successful detach; when detach throws, FAttachment stays set, which
    // ForceClose relies on.
    FAttachment = nullptr;
}

void TFbDatabase::ForceClose() {
    if (!Connected()) return;
    try {
        Close();
    } catch (const TFbError&) {
        // Drops the handle here, so Connected() turns false even though the detach failed.
        FAttachment->release();
        FAttachment = nullptr;
    }
}

QMap<unsigned char, qint64> TFbDatabase::InfoNumbers(std::initializer_list<unsigned char> AItems) {
    if (!Connected()) throw TFbError(u"Database not connected"_s, TFbErrorKind::ConnectionLost);
    std::vector<unsigned char> items(AItems);
    items.push_back(isc_info_end);
    // The loop below stops three bytes before the end, so reading an item and its two-byte length
    // never passes the buffer.
    unsigned char buffer[128] = {};
    FbCall([&](Firebird::ThrowStatusWrapper* st) {
        FAttachment->getInfo(st, unsigned(items.size()), items.data(), sizeof buffer, buffer);
    });
    // Each answer is its item, a two-byte length and a little-endian number of that length.
    const auto number = [](const unsigned char* AFrom, int ALength) {
        qint64 value = 0;
        // Builds the value from the highest byte down, e.g. bytes 0x10 0x27 give 0x2710, which is
        // 10000.
        for (int i = ALength - 1; i >= 0; --i) value = (value << 8) | AFrom[i];
        return value;
    };
    QMap<unsigned char, qint64> numbers;
    for (const unsigned char* p = buffer; p < buffer + sizeof buffer - 3 && *p != isc_info_end;) {
        const int length = int(number(p + 1, 2));
        numbers[*p] = number(p + 3, length);
        p += 3 + length;
    }
    return numbers;
}

TFbHeaderCounters TFbDatabase::HeaderCounters() {
    const QMap<unsigned char, qint64> numbers =
        InfoNumbers({isc_info_oldest_transaction, isc_info_oldest_active, isc_info_oldest_snapshot,
                     isc_info_next_transaction});
    // An item the server did not answer reads as 0 through QMap::value.
    return {numbers.value(isc_info_oldest_transaction), numbers.value(isc_info_oldest_active),
            numbers.value(isc_info_oldest_snapshot), numbers.value(isc_info_next_transaction)};
}

bool TFbDatabase::ForcedWrites() {
    return InfoNumbers({isc_info_forced_writes}).value(isc_info_forced_writes) != 0;
}
