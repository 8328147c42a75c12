#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class TAnyDB;
class TDataSet;

// The searched texts of every member, kept in memory for the life of the connection, so that a keyword
// search compares them here and reads from the database only the members that hold the key, instead of
// having the database compare seven columns (one of them a blob) of every member on every search.
//
// The index stays current without any help from the writers: Firebird stamps every record version with the
// number of the transaction that wrote it, and each refresh looks at the members stamped at or after the
// oldest transaction that was still running when the previous refresh read, so whatever such a transaction
// wrote is seen once it has committed, by this till or another. That look reads only each record's key and
// stamp, which the database answers without unpacking the record; only members whose stamp changed are read
// again. A deleted member stays in the index; the search reads members by ID, so it is simply not found.
class TMemberSearchIndex {
public:
    // The columns a keyword search looks in.
    static const QStringList& SearchedColumns();

    // Reads the members written since the last refresh (all of them the first time); false, with the
    // session's error, when the database refused.
    bool Refresh(TAnyDB& ADB);
    // The members whose searched texts hold AKey, in no particular order.
    QList<int> MembersHolding(const QString& AKey) const;

private:
    struct TEntry {
        int MemberID = 0;
        qint64 Version = -1;  // the transaction that wrote the member as read
        QString Texts;        // the searched columns joined by a NUL
    };

    bool FindWritten(TAnyDB& ADB, QList<QByteArray>& AWritten) const;
    bool ReadTextsOf(TAnyDB& ADB, const QList<QByteArray>& ARecordKeys);
    bool ReadTextsWrittenSince(TAnyDB& ADB);  // since FUnreadFrom
    void Store(const TDataSet& ARead);

    QHash<QByteArray, TEntry> FEntries;  // by the member's record key (rdb$db_key)
    qint64 FUnreadFrom = 0;              // members stamped from this transaction on may be unread
    qint64 FOwnTransaction = 0;          // the transaction of the current refresh
    QList<QByteArray> FOwnUncommitted;   // members read as written by it
};
