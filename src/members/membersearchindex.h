#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class TAnyDB;
class TDataSet;

// The searched texts of every member, kept in memory for the life of the connection, so that a keyword
// search compares them here and reads from the database only the members that hold the key, instead of
// having the database compare seven columns (one of them a blob) of every member on every search.
//
// The index stays current by what the database keeps of the writes. Firebird stamps every record version
// with the number of the transaction that wrote it, and a refresh looks at the members stamped at or after
// the oldest transaction that was still running when the previous refresh read, so whatever such a
// transaction wrote is seen once it has committed, by this till or another. That look reads only each
// record's key and stamp, which the database answers without unpacking the record; only members whose stamp
// changed are read again. It is skipped when one look-up shows it has nothing to find: the database counts
// the commits of transactions that wrote members (resources/additions.sql), and none was counted since the
// last refresh, which saw no other transaction that had written running. A deleted member stays in the index;
// the search reads members by ID, so it is simply not found.
//
// The texts are held once, one after the other in one string of bytes, so that a search is one pass of the
// C library's substring search over it.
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
        qsizetype Start = 0;  // of its texts in FTexts
        qsizetype Length = 0;
    };

    bool RefreshFromStamps(TAnyDB& ADB);
    bool FindWritten(TAnyDB& ADB, QList<QByteArray>& AWritten) const;
    bool ReadTextsOf(TAnyDB& ADB, const QList<QByteArray>& ARecordKeys);
    bool ReadTextsWrittenSince(TAnyDB& ADB);  // since FUnreadFrom
    void Store(const TDataSet& ARead);
    void BlankOut(TEntry& AEntry);
    void AppendTexts(TEntry& AEntry, const QByteArray& ATexts);
    void Pack();

    QHash<QByteArray, TEntry> FEntries;  // by the member's record key (rdb$db_key)
    // The searched columns of every member read, each joined by a NUL and ended by one; texts replaced
    // since are blanked out with NULs, which no key holds.
    QByteArray FTexts;
    QList<qsizetype> FTextStarts;        // in FTexts, ascending, of each member's texts as appended
    QList<int> FTextMembers;             // whose texts begin there
    qsizetype FBlanked = 0;              // bytes of FTexts blanked out
    std::optional<qint64> FCommitsSeen;  // the count of member commits before the last refresh read
    bool FOthersWriting = true;          // at the last refresh, another transaction had written and ran on
    qint64 FUnreadFrom = 0;              // members stamped from this transaction on may be unread
    qint64 FOwnTransaction = 0;          // the transaction of the current refresh
    QList<QByteArray> FOwnUncommitted;   // members read as written by it
};
