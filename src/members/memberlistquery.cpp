/*
 * Pages through the member list in card-number order, reading chunks on demand at either end. A
 * Select method records the selection as SQL lines and parameters, or as a keyword. Prepare
 * replays it into the session, and Read wraps it as a derived table with a card-number bound, an
 * order and a row limit. ReadPage and ReadPageBackwards build TPages that never split a group of
 * equal numbers. The open and fetch methods keep FFirstCardNo, FLastCardNo, FHasMore and
 * FHasEarlier as the ends of what the grid holds. A Select must come before any opening.
 */
#include "members/memberlistquery.h"

#include <QSet>
#include <algorithm>

#include "core/clock.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "data/paramsizelist.h"
#include "members/cardstate.h"
#include "members/member.h"
#include "members/memberlookup.h"

using namespace Qt::StringLiterals;

namespace {

const QString SelectMembers = u"select * from t_Member"_s;

// As the database compares card numbers: trailing blanks do not count.
bool SameCardNo(const QVariant& A, const QVariant& B) {
    // One set and one unset value never match. Two unset values compare as two empty texts, so two
    // missing card numbers count as the same group.
    if (A.isValid() != B.isValid()) return false;
    const auto withoutTrailingBlanks = [](const QVariant& AValue) {
        QString text = AValue.toString();
        while (text.endsWith(u' ')) text.chop(1);
        return text;
    };
    return withoutTrailingBlanks(A) == withoutTrailingBlanks(B);
}

// The card's state in words, a time-limited card's days included.
void AddCardStateText(TDataSet& AQuery) {
    // Once the field exists, the handler is in place too, so a second call changes nothing.
    if (AQuery.FindField(u"Calc_IsLost"_s)) return;
    AQuery.AddField(u"Calc_IsLost"_s, TFieldType::ftString, 40, TFieldKind::fkCalculated);
    AQuery.SetOnCalcFields([](TDataSet& ARow) {
        TMember card;
        card.ReadFromDataset(ARow);
        // TClock::Now is read on each recalculation, so the state words follow the clock rather
        // than the time the list was opened.
        ARow.FieldByName(u"Calc_IsLost"_s)->SetValue(TCardState::StateText(card, TClock::Now()));
    });
}

}  // namespace

void TMemberListQuery::SelectGuide(const TMemberGuideData& AGuide, TDateTime ANow) {
    // Clearing the keyword makes Prepare use the SQL lines built here.
    FKeyword.clear();
    FParams.clear();
    FSql = QStringList{SelectMembers};
    switch (AGuide.MemberGuideType) {
        case TMemberGuideType::gtMemberAll:
            break;
        case TMemberGuideType::gtMemberLevelName:
            FSql << u"Where MemberLevelName=:MemberLevelName"_s;
            FParams << TParam{u"MemberLevelName"_s, AGuide.MemberLevelName};
            break;
        case TMemberGuideType::gtLost:
            FSql << u"Where IsLost=1"_s;
            break;
        // The last day of a time-limited card is its DeadDateTime's date.
        case TMemberGuideType::gtExpiring:
            // Matches DeadDateTime from the start of today up to the start of day
            // today+ExpiringDays+1. If ExpiringDays were 7 and today the 10th, the bound would be
            // the 18th, so cards ending from the 10th through the 17th are listed.
            FSql << u"Where IsTimeLimited=1 and DeadDateTime>=:Today and DeadDateTime<:Soon"_s;
            FParams << TParam{u"Today"_s, VarFromDateTime(DateOf(ANow))}
                    << TParam{u"Soon"_s, VarFromDateTime(DateOf(ANow) + ExpiringDays + 1)};
            break;
        case TMemberGuideType::gtExpired:
            // A card whose last day is today is not yet expired.
            FSql << u"Where IsTimeLimited=1 and DeadDateTime<:Today"_s;
            FParams << TParam{u"Today"_s, VarFromDateTime(DateOf(ANow))};
            break;
        case TMemberGuideType::gtBirthday: {
            // Cards issued without a birthday hold 1900-01-01; any birth year matches the day.
            const QDate day = DateTimeToQDateTime(ANow).date().addDays(AGuide.Birthday);
            FSql << u"Where MemberBirth>:MemberBirth"_s << u"and Extract(MONTH from MemberBirth)=:nMonth"_s
                 << u"and Extract(DAY from MemberBirth)=:nDay"_s;
            FParams << TParam{u"MemberBirth"_s, VarFromDateTime(NullDateTime + 1)}
                    << TParam{u"nMonth"_s, day.month()} << TParam{u"nDay"_s, day.day()};
            break;
        }
    }
}

void TMemberListQuery::SelectCard(const QString& ACardCode) {
    FKeyword.clear();
    // The scanned text is tried as both code and number, so a match on either column lists the
    // card.
    FSql = QStringList{u"Select * from t_Member where CardCode=:CardCode or CardNo=:CardNo"_s};
    FParams = {TParam{u"CardCode"_s, ACardCode}, TParam{u"CardNo"_s, ACardCode}};
}

void TMemberListQuery::SelectKeyword(const QString& AKey) {
    // The SQL lines and parameters are dropped, and Prepare builds the keyword query through
    // TMemberLookup instead.
    FKeyword = AKey;
    FSql.clear();
    FParams.clear();
}

void TMemberListQuery::Prepare(TAnyDB& ADB) const {
    if (!FKeyword.isEmpty()) {
        TMemberLookup::InitQueryMemberByKey(ADB, FKeyword);
        return;
    }
    ADB.ClearParamsAndSqlText();
    for (const QString& line : FSql) ADB.AddSqlText(line);
    for (const TParam& param : FParams) {
        TAnyFieldParam* added = ADB.AddInParam(param.Name, param.Value);
        // Only text parameters pass through SetParamString_Limited; other values are bound as they
        // are.
        if (param.Value.typeId() == QMetaType::QString)
            SetParamString_Limited(*added, param.Value.toString());
    }
}

bool TMemberListQuery::IsBackwards(TBound ABound) {
    // These two bounds read in descending card order, and ReadPage reverses their rows back to
    // ascending.
    return ABound == TBound::bdBefore || ABound == TBound::bdEnd;
}

QString TMemberListQuery::WhereOf(TBound ABound) {
    switch (ABound) {
        case TBound::bdAll:
            return {};
        case TBound::bdAfter:
            return u"where CardNo>:APageCardNo"_s;
        case TBound::bdFrom:
            return u"where CardNo>=:APageCardNo"_s;
        case TBound::bdBefore:
            return u"where CardNo<:APageCardNo"_s;
        case TBound::bdEnd:
            // bdEnd has no bound of its own: combined with the descending order, it reads from the
            // highest card number down.
            return {};
        case TBound::bdEqual:
            return u"where CardNo=:APageCardNo"_s;
        case TBound::bdNull:
            return u"where CardNo is null"_s;
        case TBound::bdNotNull:
            return u"where CardNo is not null"_s;
    }
    return {};
}

// The selection stands inside the statement as a derived table: the database takes the bound and the order
// into it and walks the card number index from the bound on (backwards through the descending one).
bool TMemberListQuery::Read(TAnyDB& ADB, TDataSet& ATarget, TBound ABound, const QVariant& ACardNo,
                            int ACount) const {
    Prepare(ADB);
    // An ACount of 0 or less reads every row; ReadPage asks for one row more than a page.
    const QString first = ACount > 0 ? u" first %1"_s.arg(ACount) : QString();
    const QString where = WhereOf(ABound);
    const QString order = IsBackwards(ABound) ? u"order by CardNo desc"_s : u"order by CardNo"_s;
    // The selection's text that Prepare left in the session becomes the inner query, so its
    // parameters still bind.
    ADB.SetSqlText(u"select%1 * from (%2) %3 %4"_s.arg(first, ADB.SqlText(), where, order));
    // The bound value is added only when the WHERE text names it, so bdAll, bdEnd, bdNull and
    // bdNotNull bind no APageCardNo.
    if (where.contains(u":APageCardNo"_s)) ADB.AddInParam(u"APageCardNo"_s, ACardNo);
    return ADB.DoOpen_DataSet(ATarget);
}

// One row more than a page tells whether there are more and whether the page ends inside a group of cards
// sharing a number; only then is the group read whole, so no page ever ends inside one.
std::optional<TMemberListQuery::TPage> TMemberListQuery::ReadPage(TAnyDB& ADB, TDataSet& ATarget,
                                                                  TBound ABound,
                                                                  const QVariant& ACardNo) const {
    if (!Read(ADB, ATarget, ABound, ACardNo, PageSize + 1)) return std::nullopt;
    const int cardNoField = ATarget.FieldByName(u"CardNo"_s)->FieldNo();
    TPage page;
    page.Rows = ATarget.AllRowValues();
    page.Full = page.Rows.size() > PageSize;
    if (page.Full) {
        // The extra row is dropped. If it shares the number of the last kept row, the page would
        // end inside that group. If PageSize were 3, reading 10, 11, 12, 12 would keep 10, 11, 12
        // and then replace that 12 with every card numbered 12.
        const QVariant beyond = page.Rows.takeLast().value(cardNoField);
        const QVariant edge = page.Rows.last().value(cardNoField);
        if (SameCardNo(beyond, edge) &&
            !ReadWholeGroup(ADB, page.Rows, edge, ATarget.FieldByName(u"MemberID"_s)->FieldNo()))
            return std::nullopt;
    }
    // The reversal comes after the group is merged, so a backward page is also in ascending order
    // and its first and last rows are its ends.
    if (IsBackwards(ABound)) std::reverse(page.Rows.begin(), page.Rows.end());
    if (!page.Rows.isEmpty()) {
        page.FirstCardNo = page.Rows.first().value(cardNoField);
        page.LastCardNo = page.Rows.last().value(cardNoField);
    }
    return page;
}

// The cards numbered ACardNo at the end of ARows make way for all of them.
bool TMemberListQuery::ReadWholeGroup(TAnyDB& ADB, QList<QVariantList>& ARows, const QVariant& ACardNo,
                                      int AMemberIDField) const {
    TDataSet group;
    // An unset number means the group is the cards without a number, read with "is null". An
    // ACount of 0 reads the group whole.
    if (!Read(ADB, group, ACardNo.isValid() ? TBound::bdEqual : TBound::bdNull, ACardNo, 0)) return false;
    const QList<QVariantList> groupRows = group.AllRowValues();
    QSet<int> groupIDs;
    for (const QVariantList& row : groupRows) groupIDs << row.value(AMemberIDField).toInt();
    // Group rows already on the page are removed by MemberID before the whole group is appended,
    // so no card appears twice.
    ARows.removeIf(
        [&](const QVariantList& ARow) { return groupIDs.contains(ARow.value(AMemberIDField).toInt()); });
    ARows += groupRows;
    return true;
}

std::optional<TMemberListQuery::TPage> TMemberListQuery::ReadPageBackwards(TAnyDB& ADB, TDataSet& ATarget,
                                                                           TBound ABound,
                                                                           const QVariant& ACardNo) const {
    // With no number to read before, the page is empty, and that stops FetchEarlier.
    if (ABound == TBound::bdBefore && !ACardNo.isValid()) return TPage{};
    std::optional<TPage> page = ReadPage(ADB, ATarget, ABound, ACardNo);
    // A full page still has card numbers before it. Only the last, short backward page reaches the
    // beginning, where the cards without a number go in front, after ReadPage's reversal, so they
    // stay first.
    if (!page || page->Full) return page;
    TDataSet withoutNumber;
    if (!Read(ADB, withoutNumber, TBound::bdNull, {}, 0)) return std::nullopt;
    page->Rows = withoutNumber.AllRowValues() + page->Rows;
    return page;
}

// A keyword search keeps only the rows holding the key; the page's ends stay those of the rows read, since
// the next pages follow on from them.
void TMemberListQuery::LoadKept(TDataSet& ARows, const TPage& APage) const {
    ARows.LoadRows(APage.Rows);
    if (!FKeyword.isEmpty()) TMemberLookup::KeepRowsHolding(ARows, FKeyword);
}

void TMemberListQuery::Show(TDataSet& AQuery, const TPage& APage) {
    AddCardStateText(AQuery);
    LoadKept(AQuery, APage);
    FFirstCardNo = APage.FirstCardNo;
    FLastCardNo = APage.LastCardNo;
}

bool TMemberListQuery::Open(TAnyDB& ADB, TDataSet& AQuery) {
    const std::optional<TPage> page = ReadPage(ADB, AQuery, TBound::bdAll, {});
    // Reading from the start, there is never anything earlier.
    FHasEarlier = false;
    // A failed read leaves FHasMore false, so FetchMore then does nothing.
    FHasMore = page && page->Full;
    if (page) Show(AQuery, *page);
    return page.has_value();
}

bool TMemberListQuery::OpenAtEnd(TAnyDB& ADB, TDataSet& AQuery) {
    const std::optional<TPage> page = ReadPageBackwards(ADB, AQuery, TBound::bdEnd, {});
    FHasEarlier = page && page->Full;
    FHasMore = false;
    if (!page) return false;
    Show(AQuery, *page);
    // Moves to the last row, the one with the highest card number.
    AQuery.Last();
    return true;
}

// A keyword search may keep none of a page's rows: reading goes on until one shows.
bool TMemberListQuery::FetchMore(TAnyDB& ADB, TDataSet& AQuery) {
    while (FHasMore && AQuery.Active()) {
        TDataSet pageSet;
        const std::optional<TPage> page =
            ReadPage(ADB, pageSet, FLastCardNo.isValid() ? TBound::bdAfter : TBound::bdNotNull, FLastCardNo);
        FHasMore = page && page->Full;
        // A failed read also ends fetching, since FHasMore has just been set false.
        if (!page || page->Rows.isEmpty()) break;
        FLastCardNo = page->LastCardNo;
        LoadKept(pageSet, *page);
        // None of the page's rows held the keyword. FLastCardNo has already moved on, so the loop
        // reads the next page while FHasMore holds.
        if (pageSet.IsEmpty()) continue;
        AQuery.AppendRows(pageSet.AllRowValues());
        return true;
    }
    return false;
}

bool TMemberListQuery::FetchEarlier(TAnyDB& ADB, TDataSet& AQuery) {
    while (FHasEarlier && AQuery.Active()) {
        TDataSet pageSet;
        // FFirstCardNo is passed even when unset; ReadPageBackwards then returns an empty page and
        // the loop ends.
        const std::optional<TPage> page = ReadPageBackwards(ADB, pageSet, TBound::bdBefore, FFirstCardNo);
        FHasEarlier = page && page->Full;
        if (!page || page->Rows.isEmpty()) break;
        FFirstCardNo = page->FirstCardNo;
        LoadKept(pageSet, *page);
        if (pageSet.IsEmpty()) continue;
        AQuery.PrependRows(pageSet.AllRowValues());
        return true;
    }
    return false;
}

bool TMemberListQuery::ReopenAt(TAnyDB& ADB, TDataSet& AQuery, int AMemberID) {
    TDataSet member;
    if (AMemberID > 0 && TMemberLookup::OpenByMemberID(ADB, member, AMemberID) && !member.IsEmpty()) {
        const QVariant cardNo = member.FieldByName(u"CardNo"_s)->Value();
        // Cards without a number come first: their page is the first one.
        const std::optional<TPage> from =
            ReadPage(ADB, AQuery, cardNo.isValid() ? TBound::bdFrom : TBound::bdAll, cardNo);
        TDataSet earlierSet;
        // The earlier page is read only when the page from the member's number succeeded. Both
        // reads must succeed, or the grid is closed.
        const std::optional<TPage> earlier =
            from ? ReadPageBackwards(ADB, earlierSet, TBound::bdBefore, cardNo) : std::nullopt;
        if (!earlier) {
            AQuery.Close();
            return false;
        }
        FHasEarlier = earlier->Full;
        FHasMore = from->Full;
        // When nothing lies before the member's number, the first number is that of the page read
        // from it.
        const QVariant firstCardNo = earlier->Rows.isEmpty() ? from->FirstCardNo : earlier->FirstCardNo;
        // The earlier rows come first, so the member's row sits after the context read before its
        // number.
        Show(AQuery, TPage{earlier->Rows + from->Rows, firstCardNo, from->LastCardNo});
        // Locate can fail when the keyword filter dropped the member's row. The list is then
        // reopened from the start.
        if (AQuery.Locate(u"MemberID"_s, AMemberID)) return true;
    }
    // This fallback always returns false, which tells the caller the member was not shown, even
    // when the list itself opened.
    Open(ADB, AQuery);
    return false;
}
