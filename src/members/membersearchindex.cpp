#include "members/membersearchindex.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "core/ansi.h"
#include "core/bytesearch.h"
#include "core/datetime.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"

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
constexpr int MembersReadAtOnce = 5000;

// The record key and its stamp, then the member.
const QString SelectMembers = u"select m.rdb$db_key, m.rdb$record_version, m.* from t_Member m"_s;
constexpr int FirstMemberColumn = 2;

// Texts many members hold alike (a level, a kind of identity card, the clerk who added them) are held once
// and shared by every row that gives them, instead of each row allocating its own. A column takes this
// many of its texts to share; one whose texts differ from member to member soon stops adding.
constexpr qsizetype MostSharedOfAColumn = 256;

// A member's columns packed, each a kind, then the value. Every kind of value the session reads from a column
// is here; a searched column's text is either shared or held among the searched texts.
enum class TPackedKind : char { Null, Bool, Int, LongLong, Double, DateTime, Text, Bytes, Shared, InTexts };

template <typename T>
void PackRaw(QByteArray& AOut, T AValue) {
    AOut.append(reinterpret_cast<const char*>(&AValue), sizeof AValue);
}

template <typename T>
T UnpackRaw(const char*& AAt) {
    T value;
    std::memcpy(&value, AAt, sizeof value);
    AAt += sizeof value;
    return value;
}

void PackBytes(QByteArray& AOut, TPackedKind AKind, const QByteArray& ABytes) {
    AOut += char(AKind);
    PackRaw<qint32>(AOut, qint32(ABytes.size()));
    AOut += ABytes;
}

// A value as PackValue packed it. A searched column's text held among the searched texts is read by the
// caller.
QVariant UnpackValue(const char*& AAt, const QList<QString>& AShared) {
    const auto kind = TPackedKind(*AAt++);
    switch (kind) {
        case TPackedKind::Null:
            return {};
        case TPackedKind::Bool:
            return bool(*AAt++);
        case TPackedKind::Int:
            return UnpackRaw<qint32>(AAt);
        case TPackedKind::LongLong:
            return UnpackRaw<qint64>(AAt);
        case TPackedKind::Double:
            return UnpackRaw<double>(AAt);
        case TPackedKind::DateTime:
            return VarFromDateTime(UnpackRaw<double>(AAt));
        case TPackedKind::Shared:
            return AShared[UnpackRaw<quint32>(AAt)];
        case TPackedKind::InTexts:  // read from the searched texts by the caller
            return {};
        case TPackedKind::Text:
        case TPackedKind::Bytes:
            break;
    }
    const auto size = UnpackRaw<qint32>(AAt);
    const QByteArrayView bytes(AAt, size);
    AAt += size;
    return kind == TPackedKind::Text ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes.toByteArray());
}

}  // namespace

// The number of AText among the shared texts of AField, taken in when the column may share more; none when
// not.
std::optional<quint32> TMemberSearchIndex::SharedNumber(int AField, const QString& AText) {
    QHash<QString, quint32>& numbers = FSharedNumbers[AField];
    auto shared = numbers.constFind(AText);
    if (shared == numbers.cend()) {
        if (numbers.size() >= MostSharedOfAColumn) return std::nullopt;
        shared = numbers.insert(AText, quint32(FSharedTexts.size()));
        FSharedTexts << AText;
    }
    return *shared;
}

void TMemberSearchIndex::PackText(int AField, QByteArray& AOut, const QString& AText, bool AInTexts) {
    if (const std::optional<quint32> number = SharedNumber(AField, AText)) {
        AOut += char(TPackedKind::Shared);
        PackRaw<quint32>(AOut, *number);
    } else if (AInTexts) {
        AOut += char(TPackedKind::InTexts);
    } else {
        PackBytes(AOut, TPackedKind::Text, AText.toUtf8());
    }
}

void TMemberSearchIndex::PackValue(int AField, QByteArray& AOut, const QVariant& AValue) {
    if (AValue.isNull()) {
        AOut += char(TPackedKind::Null);
        return;
    }
    if (VarIsDateTime(AValue)) {
        AOut += char(TPackedKind::DateTime);
        PackRaw<double>(AOut, VarToDateTime(AValue));
        return;
    }
    switch (AValue.typeId()) {
        case QMetaType::Bool:
            AOut += char(TPackedKind::Bool);
            AOut += char(AValue.toBool());
            return;
        case QMetaType::Int:
            AOut += char(TPackedKind::Int);
            PackRaw<qint32>(AOut, AValue.toInt());
            return;
        case QMetaType::LongLong:
            AOut += char(TPackedKind::LongLong);
            PackRaw<qint64>(AOut, AValue.toLongLong());
            return;
        case QMetaType::Double:
            AOut += char(TPackedKind::Double);
            PackRaw<double>(AOut, AValue.toDouble());
            return;
        case QMetaType::QByteArray:
            PackBytes(AOut, TPackedKind::Bytes, AValue.toByteArray());
            return;
        default:
            PackText(AField, AOut, AValue.toString(), false);
            return;
    }
}

namespace {

// What the database counts of the writes to members, read before anything else: a commit counted after it is
// noticed by the next search. Unknown, every count differs from the last.
struct TMemberWrites {
    std::optional<qint64> Commits;  // of transactions that wrote members
    std::optional<qint64> Deletes;  // of those that deleted some
    bool OwnWriting = true;         // this till's transaction has written members
    bool OwnDeleting = true;        // and deleted some

    static TMemberWrites Probe(TAnyDB& ADB) {
        const std::unique_ptr<TDataSet> probe =
            ADB.InTransaction() ? ProbeInTransaction(ADB) : ProbeCounts(ADB);
        TMemberWrites writes;
        if (!probe->Active() || probe->RecordCount() != 1) return writes;
        writes.Commits = probe->RowValue(0, 0).toLongLong();
        writes.Deletes = probe->RowValue(0, 1).toLongLong();
        writes.OwnWriting = probe->FieldCount() > 2 && !probe->RowValue(0, 2).isNull();
        writes.OwnDeleting = probe->FieldCount() > 3 && !probe->RowValue(0, 3).isNull();
        return writes;
    }

private:
    static std::unique_ptr<TDataSet> ProbeInTransaction(TAnyDB& ADB) {
        ADB.ClearParamsAndSqlText();
        return ADB.DoSelect_DataSet(
            u"select gen_id(g_Member_Commits, 0), gen_id(g_Member_Deletes, 0),"
            " rdb$get_context('USER_TRANSACTION', 'MEMBERS_WRITTEN'),"
            " rdb$get_context('USER_TRANSACTION', 'MEMBERS_DELETED') from rdb$database"_s);
    }

    // With no transaction of this till's running, it has written nothing uncommitted: the counts are all
    // there is to ask, and asking them starts no transaction, which would cost a write to the disk.
    static std::unique_ptr<TDataSet> ProbeCounts(TAnyDB& ADB) {
        return ADB.SelectOutsideTransaction(
            u"select gen_id(g_Member_Commits, 0), gen_id(g_Member_Deletes, 0) from rdb$database"_s);
    }
};

}  // namespace

bool TMemberSearchIndex::Refresh(TAnyDB& ADB) {
    const TMemberWrites writes = TMemberWrites::Probe(ADB);
    // A deletion of this till's own, rolled back, brings the member back without anything counted.
    const bool mayHaveDeleted =
        !writes.Deletes || writes.Deletes != FDeletesSeen || writes.OwnDeleting || FOwnDeleted;
    const bool current = FLayout && writes.Commits && writes.Commits == FCommitsSeen && !mayHaveDeleted &&
                         !FOthersWriting && !writes.OwnWriting && !FOwnWrote && FOwnUncommitted.isEmpty();
    if (current) return true;
    if (!RefreshFromStamps(ADB, mayHaveDeleted)) return false;
    FCommitsSeen = writes.Commits;
    FDeletesSeen = writes.Deletes;
    FOwnWrote = writes.OwnWriting;
    FOwnDeleted = writes.OwnDeleting;
    return true;
}

bool TMemberSearchIndex::RefreshFromStamps(TAnyDB& ADB, bool AMayHaveDeleted) {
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
    const bool read = !FLayout ? ReadMembersWrittenSince(ADB)  // the first time every member
                               : FindWritten(ADB, written) && ReadMembersOf(ADB, ownBefore) &&
                                     (written.size() > MostReadOneByOne ? ReadMembersWrittenSince(ADB)
                                                                        : ReadMembersOf(ADB, written)) &&
                                     (!AMayHaveDeleted || DropDeleted(ADB));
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
        const auto slot = FSlots.constFind(recordKey);
        if (slot == FSlots.cend() || FEntries[*slot].Version != stamps->RowValue(row, 1).toLongLong())
            AWritten << recordKey;
    }
    return true;
}

// A deletion leaves no stamp to find: the members the database still holds are looked up by key, and the
// rest dropped. A member that came back (a deletion of this till's own rolled back) is read again.
bool TMemberSearchIndex::DropDeleted(TAnyDB& ADB) {
    ADB.ClearParamsAndSqlText();
    const std::unique_ptr<TDataSet> keys =
        ADB.DoSelect_DataSet(u"select rdb$db_key, rdb$record_version from t_Member"_s);
    if (!keys->Active()) return false;
    QHash<QByteArray, qsizetype> gone = FSlots;
    QList<QByteArray> unread;
    for (int row = 0; row < keys->RecordCount(); ++row) {
        const QByteArray recordKey = keys->RowValue(row, 0).toByteArray();
        const auto slot = gone.constFind(recordKey);
        if (slot == gone.cend() || FEntries[*slot].Version != keys->RowValue(row, 1).toLongLong())
            unread << recordKey;
        gone.remove(recordKey);
    }
    for (auto slot = gone.cbegin(); slot != gone.cend(); ++slot) Drop(slot.key());
    return ReadMembersOf(ADB, unread);
}

bool TMemberSearchIndex::ReadMembersOf(TAnyDB& ADB, const QList<QByteArray>& ARecordKeys) {
    const QString sql = SelectMembers + u" where m.rdb$db_key=:RecordKey"_s;
    for (const QByteArray& recordKey : ARecordKeys) {
        ADB.ClearParamsAndSqlText();
        ADB.SetSqlText(sql);
        ADB.AddInParam(u"RecordKey"_s, recordKey);
        const std::unique_ptr<TDataSet> read = ADB.DoSelect_DataSet();
        if (!read->Active()) return false;
        // A member deleted since its key was seen is dropped once the deletion is counted.
        Store(*read);
    }
    return true;
}

// In pages by member ID: the rows of every member read at once would take several times the memory the
// copy keeps of them. A member written between two pages is read again by the next refresh.
bool TMemberSearchIndex::ReadMembersWrittenSince(TAnyDB& ADB) {
    const QString sql = SelectMembers +
                        u" where m.rdb$record_version>=:UnreadFrom and m.MemberID>:After order by m.MemberID"
                        " rows %1"_s.arg(MembersReadAtOnce);
    std::optional<int> after = std::numeric_limits<int>::min();
    while (after) {
        ADB.ClearParamsAndSqlText();
        ADB.SetSqlText(sql);
        ADB.AddInParam(u"UnreadFrom"_s, FUnreadFrom);
        ADB.AddInParam(u"After"_s, *after);
        const std::unique_ptr<TDataSet> read = ADB.DoSelect_DataSet();
        if (!read->Active()) return false;
        if (!FLayout) TakeLayout(*read);
        Store(*read);
        after = read->RecordCount() < MembersReadAtOnce
                    ? std::nullopt
                    : std::optional(read->RowValue(read->RecordCount() - 1, FMemberIDField).toInt());
    }
    return true;
}

void TMemberSearchIndex::TakeLayout(const TDataSet& ARead) {
    QList<TFieldLayout::TFieldDef> fields;
    for (const TField* field : ARead.Fields().sliced(FirstMemberColumn))
        fields << TFieldLayout::TFieldDef{field->FieldName(), field->DataType(), field->Size()};
    FLayout = std::make_shared<const TFieldLayout>(std::move(fields));
    FMemberIDField = FirstMemberColumn + FLayout->IndexOf(u"MemberID"_s);
    FSearched.clear();
    for (const TFieldLayout::TFieldDef& field : FLayout->Fields()) {
        if (field.Name.compare(u"CardNo"_s, Qt::CaseInsensitive) == 0)
            FCardNoText = int(FSearched.count(true));
        FSearched << SearchedColumns().contains(field.Name, Qt::CaseInsensitive);
    }
    FSharedNumbers.resize(FSearched.size());
}

// No searched column holds a NUL, so a key never matches across two of them.
// In UTF-8, where a key's bytes can only match at the start of a character, and most of what is searched
// (card and phone numbers) takes a byte a character.
void TMemberSearchIndex::Store(const TDataSet& ARead) {
    for (int row = 0; row < ARead.RecordCount(); ++row) {
        const QByteArray recordKey = ARead.RowValue(row, 0).toByteArray();
        auto held = FSlots.constFind(recordKey);
        if (held == FSlots.cend()) {
            held = FSlots.insert(recordKey, FEntries.size());
            FEntries.emplace_back();
        }
        const qsizetype slot = *held;
        TEntry& entry = FEntries[slot];
        BlankOut(entry);
        entry.Version = ARead.RowValue(row, 1).toLongLong();
        entry.Values.clear();
        QByteArray texts;
        for (int field = 0; field < FSearched.size(); ++field) {
            const QVariant value = ARead.RowValue(row, FirstMemberColumn + field);
            if (!FSearched[field]) {
                PackValue(field, entry.Values, value);
                continue;
            }
            const QString text = value.toString();
            texts += text.toUtf8();
            texts += '\0';
            if (value.isNull())
                entry.Values += char(TPackedKind::Null);
            else
                PackText(field, entry.Values, text, true);
        }
        AppendTexts(slot, texts);
        // A write of this till's own transaction is read before it commits; rolled back, the member goes
        // back to a stamp older than where the next refresh looks, so it is read again by its key.
        if (entry.Version == FOwnTransaction) FOwnUncommitted << recordKey;
    }
}

void TMemberSearchIndex::Drop(const QByteArray& ARecordKey) {
    const qsizetype slot = FSlots.take(ARecordKey);
    BlankOut(FEntries[slot]);
    FEntries[slot] = {};
}

void TMemberSearchIndex::BlankOut(TEntry& AEntry) {
    if (AEntry.Length == 0) return;
    std::fill_n(FTexts.begin() + AEntry.Start, AEntry.Length, '\0');
    FBlanked += std::exchange(AEntry.Length, 0);
}

void TMemberSearchIndex::AppendTexts(qsizetype ASlot, const QByteArray& ATexts) {
    // Once most of the string is blanked out, the texts still held are packed together again.
    if (FBlanked > FTexts.size() / 2 && FBlanked > 0) Pack();
    TEntry& entry = FEntries[ASlot];
    entry.Start = FTexts.size();
    entry.Length = ATexts.size();
    FTexts += ATexts;
    FTextStarts << entry.Start;
    FTextSlots << ASlot;
}

void TMemberSearchIndex::Pack() {
    QByteArray texts;
    texts.reserve(FTexts.size() - FBlanked);
    FTextStarts.clear();
    FTextSlots.clear();
    for (qsizetype slot = 0; slot < FEntries.size(); ++slot) {
        TEntry& entry = FEntries[slot];
        if (entry.Length == 0) continue;
        const qsizetype start = texts.size();
        texts += QByteArrayView(FTexts).sliced(entry.Start, entry.Length);
        entry.Start = start;
        FTextStarts << start;
        FTextSlots << slot;
    }
    FTexts = std::move(texts);
    FBlanked = 0;
}

QVariantList TMemberSearchIndex::RowOf(const TEntry& AEntry) const {
    QVariantList row(FSearched.size());
    QVariant* value = row.data();
    const char* packed = AEntry.Values.constData();
    const char* text = FTexts.constData() + AEntry.Start;
    for (const bool isSearched : FSearched) {
        if (!isSearched) {
            *value++ = UnpackValue(packed, FSharedTexts);
            continue;
        }
        const auto length = qsizetype(std::strlen(text));
        *value++ = TPackedKind(*packed) == TPackedKind::InTexts ? (++packed, QString::fromUtf8(text, length))
                                                                : UnpackValue(packed, FSharedTexts);
        text += length + 1;
    }
    return row;
}

// The member whose texts hold the byte at AAt, looking from AFirst on, which holds it or an earlier one.
// The places a search finds come in order and seldom far apart: a gallop from AFirst keeps a search that
// finds many members from a binary search of every member for each.
qsizetype TMemberSearchIndex::HolderOf(qsizetype AAt, qsizetype AFirst) const {
    qsizetype low = AFirst;
    qsizetype high = AFirst + 1;
    for (qsizetype step = 1; high < FTextStarts.size() && FTextStarts[high] <= AAt; step *= 2) {
        low = high;
        high += step;
    }
    const auto end = FTextStarts.cbegin() + std::min(high, FTextStarts.size());
    return std::upper_bound(FTextStarts.cbegin() + low, end, AAt) - FTextStarts.cbegin() - 1;
}

// The card number of a member found, as the database orders it: by its bytes in the shop's code page, which
// are its UTF-8 bytes when it is plain ASCII, as card numbers are.
QByteArray TMemberSearchIndex::CardNoOrder(const TEntry& AEntry) const {
    const char* text = FTexts.constData() + AEntry.Start;
    for (int searched = 0; searched < FCardNoText; ++searched) text += std::strlen(text) + 1;
    const QByteArrayView cardNo(text, qsizetype(std::strlen(text)));
    const bool ascii = std::all_of(cardNo.begin(), cardNo.end(), [](char c) { return uchar(c) < 0x80; });
    return ascii ? QByteArray::fromRawData(cardNo.data(), cardNo.size())
                 : Ansi::Encode(QString::fromUtf8(cardNo));
}

QList<QVariantList> TMemberSearchIndex::MembersHolding(const QString& AKey) const {
    // The texts are parted by NULs, so a key that holds one could match across two members.
    if (AKey.isEmpty() || AKey.contains(QChar(0))) return {};
    const QByteArray key = AKey.toUtf8();
    std::vector<std::pair<QByteArray, qsizetype>> holders;  // their card numbers' order, and their slots
    qsizetype from = 0;
    qsizetype holder = 0;
    while (true) {
        const qsizetype found = FindBytes(FTexts, key, from);
        if (found < 0) break;
        // The texts holding it, and on after them: a member is found once however often it holds the key.
        holder = HolderOf(found, holder);
        const TEntry& entry = FEntries[FTextSlots[holder]];
        holders.emplace_back(CardNoOrder(entry), FTextSlots[holder]);
        if (++holder >= FTextStarts.size()) break;
        from = FTextStarts[holder];
    }
    std::stable_sort(holders.begin(), holders.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
    QList<QVariantList> members;
    members.reserve(qsizetype(holders.size()));
    for (const auto& [cardNo, slot] : holders) members << RowOf(FEntries[slot]);
    return members;
}
