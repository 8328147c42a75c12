#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <initializer_list>

class TFbTransaction;

namespace Firebird {
class IAttachment;
}

// What holds handles of a database (a transaction, a statement cache): told when the database closes,
// so the handles are let go before the attachment, and when it is destroyed.
class TFbDatabaseUser {
public:
    virtual void DatabaseClosing() = 0;
    virtual void DatabaseDestroyed() = 0;

protected:
    ~TFbDatabaseUser() = default;
};

// The transaction counters of the database header (as `gstat -h` shows them).
struct TFbHeaderCounters {
    qint64 OldestTransaction = 0;
    qint64 OldestActive = 0;
    qint64 OldestSnapshot = 0;
    qint64 NextTransaction = 0;
};

// A connection to one Firebird database: a file path (embedded) or "server:path".
// Params are "name=value" lines: user_name, password, sql_role_name, lc_ctype, connect_timeout (seconds),
// and force_write (0 or 1), which changes the database's own setting of whether each page write waits for
// the disk.
class TFbDatabase {
public:
    TFbDatabase();
    virtual ~TFbDatabase();
    TFbDatabase(const TFbDatabase&) = delete;
    TFbDatabase& operator=(const TFbDatabase&) = delete;

    QString DatabaseName;
    QStringList Params;
    int SQLDialect = 3;
    TFbTransaction* DefaultTransaction = nullptr;

    bool Connected() const { return FAttachment != nullptr; }
    void Open();
    // Creates the database file named by DatabaseName and stays connected to it.
    void CreateDatabase(int APageSize);
    // Undoes every open transaction and disconnects.
    void Close();
    // As Close, but never fails: handles are dropped even if the server refuses.
    void ForceClose();

    Firebird::IAttachment* Attachment() const { return FAttachment; }
    TFbHeaderCounters HeaderCounters();
    // Whether each page write waits until it is on the disk.
    bool ForcedWrites();

    void RegisterUser(TFbDatabaseUser* AUser) { FUsers << AUser; }
    void UnregisterUser(TFbDatabaseUser* AUser) { FUsers.removeAll(AUser); }

private:
    QByteArray BuildDpb(int APageSize) const;
    // The numbers the server answers to the database information items AItems.
    QMap<unsigned char, qint64> InfoNumbers(std::initializer_list<unsigned char> AItems);

    Firebird::IAttachment* FAttachment = nullptr;
    QList<TFbDatabaseUser*> FUsers;
};
