#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

#include "data/dataset/fieldlayout.h"

class TAnyDB;
class TDataSet;

// Every member, kept in memory for the life of the connection, so that a keyword search finds the members
// holding the key and gives their rows without asking the database more than whether anything changed,
// instead of having the database compare seven columns (one of them a blob) of every member on every search.
//
// The copy stays current by what the database keeps of the writes. Firebird stamps every record version
// with the number of the transaction that wrote it, and a refresh looks at the members stamped at or after
// the oldest transaction that was still running when the previous refresh read, so whatever such a
// transaction wrote is seen once it has committed, by this till or another. That look reads only each
// record's key and stamp, which the database answers without unpacking the record; only members whose stamp
// changed are read again. The database counts the commits of transactions that wrote members and of those
// that deleted some (resources/additions.sql); a deletion counted has the keys of every member checked. The
// refresh is skipped when one look-up of those counts shows it has nothing to find: none was counted since
// the last refresh, which saw no other transaction that had written running, and this till's own
// transaction wrote no member.
//
// The searched texts are held once, one after the other in one string of bytes, so that a search is one
// pass of a substring search over it (core/bytesearch.h); a member's columns are packed beside, texts many
// members hold alike once for all of them.
class TMemberSearchIndex {
public:
    // The columns a keyword search looks in.
    static const QStringList& SearchedColumns();

    // Reads the members written since the last refresh (all of them the first time); false, with the
    // session's error, when the database refused.
    bool Refresh(TAnyDB& ADB);
    // The members whose searched texts hold AKey, each row as "select * from t_Member order by CardNo"
    // gives it.
    QList<QVariantList> MembersHolding(const QString& AKey) const;
    // The fields of those rows; null before the first refresh.
    const std::shared_ptr<const TFieldLayout>& Layout() const { return FLayout; }

private:
    struct TEntry {
        qint64 Version = -1;  // the transaction that wrote the member as read
        qsizetype Start = 0;  // of its searched texts in FTexts
        qsizetype Length = 0;
        QByteArray Values;  // every column, packed
    };

    bool IsCurrent(TAnyDB& ADB);
    bool RefreshFromStamps(TAnyDB& ADB, bool AMayHaveDeleted);
    bool FindWritten(TAnyDB& ADB, QList<QByteArray>& AWritten) const;
    bool DropDeleted(TAnyDB& ADB);
    bool ReadMembersOf(TAnyDB& ADB, const QList<QByteArray>& ARecordKeys);
    bool ReadMembersWrittenSince(TAnyDB& ADB);  // since FUnreadFrom
    void TakeLayout(const TDataSet& ARead);
    void Store(const TDataSet& ARead);
    std::optional<quint32> SharedNumber(int AField, const QString& AText);
    void PackText(int AField, QByteArray& AOut, const QString& AText, bool AInTexts);
    void PackValue(int AField, QByteArray& AOut, const QVariant& AValue);
    void Drop(const QByteArray& ARecordKey);
    void BlankOut(TEntry& AEntry);
    void AppendTexts(qsizetype ASlot, const QByteArray& ATexts);
    void Pack();
    QVariantList RowOf(const TEntry& AEntry) const;
    qsizetype HolderOf(qsizetype AAt, qsizetype AFirst) const;
    QByteArray CardNoOrder(const TEntry& AEntry) const;

    std::shared_ptr<const TFieldLayout> FLayout;
    QList<bool> FSearched;                          // by field of FLayout: whether it is a searched column
    int FMemberIDField = 0;                         // in the rows read
    int FCardNoText = 0;                            // among a member's searched texts
    QList<QHash<QString, quint32>> FSharedNumbers;  // by field: the number of each text it shares
    QList<QString> FSharedTexts;

    QList<TEntry> FEntries;               // dropped members leave their slot blanked out
    QHash<QByteArray, qsizetype> FSlots;  // in FEntries, by the member's record key (rdb$db_key)
    // The searched columns of every member read, each joined by a NUL and ended by one; texts replaced
    // since are blanked out with NULs, which no key holds.
    QByteArray FTexts;
    QList<qsizetype> FTextStarts;        // in FTexts, ascending, of each member's texts as appended
    QList<qsizetype> FTextSlots;         // whose texts begin there
    qsizetype FBlanked = 0;              // bytes of FTexts blanked out
    std::optional<qint64> FCommitsSeen;  // the count of member commits before the last refresh read
    std::optional<qint64> FDeletesSeen;  // and of those that deleted members
    bool FOthersWriting = true;          // at the last refresh, another transaction had written and ran on
    qint64 FUnreadFrom = 0;              // members stamped from this transaction on may be unread
    qint64 FOwnTransaction = 0;          // the transaction of the current refresh
    bool FOwnWrote = false;              // that transaction had written members
    bool FOwnDeleted = false;            // and deleted some
    QList<QByteArray> FOwnUncommitted;   // members read as written by it
};
