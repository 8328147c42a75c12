#include "members/membersearchindex.h"

#include <algorithm>
#include <cstring>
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
// In UTF-8, where a key's bytes can only match at the start of a character, and most of what is searched
// (card and phone numbers) takes a byte a character.
QByteArray JoinedTexts(const TDataSet& ARead, int ARow) {
    QByteArray joined;
    for (int column = FirstSearchedColumn; column < ARead.FieldCount(); ++column) {
        joined += ARead.RowValue(ARow, column).toString().toUtf8();
        joined += '\0';
    }
    return joined;
}

}  // namespace

bool TMemberSearchIndex::Refresh(TAnyDB& ADB) {
    // Read before anything else: a commit counted after it is noticed by the next search.
    const QVariant commits = ADB.DoSelect_Scalar(u"select gen_id(g_Member_Commits, 0) from rdb$database"_s);
    const std::optional<qint64> commitsNow =
        commits.isValid() && !commits.isNull() ? std::optional(commits.toLongLong()) : std::nullopt;
    const bool current = commitsNow && commitsNow == FCommitsSeen && !FOthersWriting &&
                         FOwnUncommitted.isEmpty() && !FEntries.isEmpty();
    if (current) return true;
    if (!RefreshFromStamps(ADB)) return false;
    FCommitsSeen = commitsNow;
    return true;
}

bool TMemberSearchIndex::RefreshFromStamps(TAnyDB& ADB) {
    // Asked first, in the transaction that then reads: a transaction older than this one's oldest active
    // had ended before it started, so the reads below see whatever that transaction wrote. A transaction
    // that has written and is running when this is asked may commit its members after the reads below,
    // counted or not before the count above was read; the next search then looks again.
    ADB.ClearParamsAndSqlText();
    const std::unique_ptr<TDataSet> transaction = ADB.DoSelect_DataSet(
        u"select t.mon$oldest_active, current_transaction,"
        " (select count(*) from mon$transactions o join mon$record_stats r on r.mon$stat_id = o.mon$stat_id"
        "  where o.mon$state = 1 and o.mon$transaction_id <> current_transaction"
        "  and r.mon$record_inserts + r.mon$record_updates + r.mon$record_deletes > 0)"
        " from mon$transactions t where t.mon$transaction_id = current_transaction"_s);
    if (!transaction->Active()) return false;
    const qint64 oldestActive = transaction->RowValue(0, 0).toLongLong();
    FOwnTransaction = transaction->RowValue(0, 1).toLongLong();
    FOthersWriting = transaction->RowValue(0, 2).toInt() > 0;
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
        TEntry& entry = FEntries[recordKey];
        BlankOut(entry);
        entry.MemberID = ARead.RowValue(row, 2).toInt();
        entry.Version = version;
        AppendTexts(entry, JoinedTexts(ARead, row));
        // A write of this till's own transaction is read before it commits; rolled back, the member goes
        // back to a stamp older than where the next refresh looks, so it is read again by its key.
        if (version == FOwnTransaction) FOwnUncommitted << recordKey;
    }
}

void TMemberSearchIndex::BlankOut(TEntry& AEntry) {
    if (AEntry.Length == 0) return;
    std::fill_n(FTexts.begin() + AEntry.Start, AEntry.Length, '\0');
    FBlanked += std::exchange(AEntry.Length, 0);
}

void TMemberSearchIndex::AppendTexts(TEntry& AEntry, const QByteArray& ATexts) {
    // Once most of the string is blanked out, the texts still held are packed together again.
    if (FBlanked > FTexts.size() / 2 && FBlanked > 0) Pack();
    AEntry.Start = FTexts.size();
    AEntry.Length = ATexts.size();
    FTexts += ATexts;
    FTextStarts << AEntry.Start;
    FTextMembers << AEntry.MemberID;
}

void TMemberSearchIndex::Pack() {
    QByteArray texts;
    texts.reserve(FTexts.size() - FBlanked);
    FTextStarts.clear();
    FTextMembers.clear();
    for (TEntry& entry : FEntries) {
        if (entry.Length == 0) continue;
        const qsizetype start = texts.size();
        texts += QByteArrayView(FTexts).sliced(entry.Start, entry.Length);
        entry.Start = start;
        FTextStarts << start;
        FTextMembers << entry.MemberID;
    }
    FTexts = std::move(texts);
    FBlanked = 0;
}

QList<int> TMemberSearchIndex::MembersHolding(const QString& AKey) const {
    QList<int> members;
    // The texts are parted by NULs, so a key that holds one could match across two members.
    if (AKey.isEmpty() || AKey.contains(QChar(0))) return members;
    const QByteArray key = AKey.toUtf8();
    qsizetype from = 0;
    while (true) {
        const void* hit = memmem(FTexts.constData() + from, size_t(FTexts.size() - from), key.constData(),
                                 size_t(key.size()));
        if (!hit) break;
        const qsizetype found = static_cast<const char*>(hit) - FTexts.constData();
        // The texts holding it, and on after them: a member is found once however often it holds the key.
        const qsizetype holder =
            std::upper_bound(FTextStarts.cbegin(), FTextStarts.cend(), found) - FTextStarts.cbegin() - 1;
        members << FTextMembers[holder];
        if (holder + 1 >= FTextStarts.size()) break;
        from = FTextStarts[holder + 1];
    }
    return members;
}
