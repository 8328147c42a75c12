#include "members/membersearchindex.h"

#include <QStringMatcher>
#include <utility>

#include "data/anydb.h"

using namespace Qt::StringLiterals;

const QStringList& TMemberSearchIndex::SearchedColumns() {
    static const QStringList columns{u"MemberName"_s,      u"CardCode"_s,           u"CardNo"_s,
                                     u"MemberLevelName"_s, u"IdentityCardNumber"_s, u"MobileNumber"_s,
                                     u"MemberRemarks"_s};
    return columns;
}

namespace {

// Beyond this many members to read again, one pass over the table is quicker than reading them one by one.
constexpr qsizetype MostReadOneByOne = 200;

// The record key, its stamp, the member's ID, then the searched columns.
QString SelectTexts() {
    return u"select rdb$db_key, rdb$record_version, MemberID, %1 from t_Member"_s.arg(
        TMemberSearchIndex::SearchedColumns().join(u", "_s));
}
constexpr int FirstSearchedColumn = 3;

// No searched column holds a NUL, so a key never matches across two of them.
QString JoinedTexts(const TDataSet& ARead, int ARow) {
    QString joined;
    for (int column = FirstSearchedColumn; column < ARead.FieldCount(); ++column) {
        joined += ARead.RowValue(ARow, column).toString();
        joined += QChar(0);
    }
    return joined;
}

}  // namespace

bool TMemberSearchIndex::Refresh(TAnyDB& ADB) {
    // Asked first, in the transaction that then reads: a transaction older than this one's oldest active
    // had ended before it started, so the reads below see whatever that transaction wrote.
    ADB.ClearParamsAndSqlText();
    const std::unique_ptr<TDataSet> transaction = ADB.DoSelect_DataSet(
        u"select mon$oldest_active, current_transaction from mon$transactions"
        " where mon$transaction_id=current_transaction"_s);
    if (!transaction->Active()) return false;
    const qint64 oldestActive = transaction->RowValue(0, 0).toLongLong();
    FOwnTransaction = transaction->RowValue(0, 1).toLongLong();
    const QList<QByteArray> ownBefore = std::exchange(FOwnUncommitted, {});
    QList<QByteArray> written;
    const bool read = FEntries.isEmpty()
                          ? ReadTextsWrittenSince(ADB)  // the first time every member, in one pass
                          : FindWritten(ADB, written) && ReadTextsOf(ADB, ownBefore) &&
                                (written.size() > MostReadOneByOne ? ReadTextsWrittenSince(ADB)
                                                                   : ReadTextsOf(ADB, written));
    if (!read) return false;
    // Without the number the next refresh looks from the same place again: slower, never wrong.
    if (oldestActive > 0) FUnreadFrom = oldestActive;
    return true;
}

// The members stamped since the last refresh whose stamp is not the one read.
bool TMemberSearchIndex::FindWritten(TAnyDB& ADB, QList<QByteArray>& AWritten) const {
    ADB.ClearParamsAndSqlText();
    ADB.AddSqlText(
        u"select rdb$db_key, rdb$record_version from t_Member where rdb$record_version>=:UnreadFrom"_s);
    ADB.AddInParam(u"UnreadFrom"_s, FUnreadFrom);
    const std::unique_ptr<TDataSet> stamps = ADB.DoSelect_DataSet();
    if (!stamps->Active()) return false;
    for (int row = 0; row < stamps->RecordCount(); ++row) {
        const QByteArray recordKey = stamps->RowValue(row, 0).toByteArray();
        const auto entry = FEntries.constFind(recordKey);
        if (entry == FEntries.cend() || entry->Version != stamps->RowValue(row, 1).toLongLong())
            AWritten << recordKey;
    }
    return true;
}

bool TMemberSearchIndex::ReadTextsOf(TAnyDB& ADB, const QList<QByteArray>& ARecordKeys) {
    const QString sql = SelectTexts() + u" where rdb$db_key=:RecordKey"_s;
    for (const QByteArray& recordKey : ARecordKeys) {
        ADB.ClearParamsAndSqlText();
        ADB.SetSqlText(sql);
        ADB.AddInParam(u"RecordKey"_s, recordKey);
        const std::unique_ptr<TDataSet> read = ADB.DoSelect_DataSet();
        if (!read->Active()) return false;
        Store(*read);
    }
    return true;
}

bool TMemberSearchIndex::ReadTextsWrittenSince(TAnyDB& ADB) {
    ADB.ClearParamsAndSqlText();
    ADB.SetSqlText(SelectTexts() + u" where rdb$record_version>=:UnreadFrom"_s);
    ADB.AddInParam(u"UnreadFrom"_s, FUnreadFrom);
    const std::unique_ptr<TDataSet> read = ADB.DoSelect_DataSet();
    if (!read->Active()) return false;
    Store(*read);
    return true;
}

void TMemberSearchIndex::Store(const TDataSet& ARead) {
    for (int row = 0; row < ARead.RecordCount(); ++row) {
        const QByteArray recordKey = ARead.RowValue(row, 0).toByteArray();
        const qint64 version = ARead.RowValue(row, 1).toLongLong();
        FEntries[recordKey] = {ARead.RowValue(row, 2).toInt(), version, JoinedTexts(ARead, row)};
        // A write of this till's own transaction is read before it commits; rolled back, the member goes
        // back to a stamp older than where the next refresh looks, so it is read again by its key.
        if (version == FOwnTransaction) FOwnUncommitted << recordKey;
    }
}

QList<int> TMemberSearchIndex::MembersHolding(const QString& AKey) const {
    QList<int> members;
    if (AKey.size() == 1) {  // one character: a plain search of it is quicker than a matcher
        for (const TEntry& entry : FEntries) {
            if (entry.Texts.contains(AKey.front())) members << entry.MemberID;
        }
        return members;
    }
    const QStringMatcher matcher(AKey);
    for (const TEntry& entry : FEntries) {
        if (matcher.indexIn(entry.Texts) >= 0) members << entry.MemberID;
    }
    return members;
}
