/*
 * Tests TMemberListQuery against a fresh TTestDatabase per test: rows are written through Insert,
 * committed, then read back after SelectGuide, SelectCard or SelectKeyword followed by Open. The
 * paging tests then widen the loaded rows with FetchMore, FetchEarlier, ReopenAt and OpenAtEnd,
 * and check HasMore and HasEarlier. CardNos and MemberIDs flatten the loaded rows in row order, so
 * each comparison checks both which members came and in what order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/clock.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "members/memberlistquery.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// The field number is looked up once, and each loaded row is read by index, so only rows already
// fetched into the dataset are listed.
QStringList CardNos(const TDataSet& AQuery) {
    QStringList cardNos;
    const int fieldNo = AQuery.FieldByName(u"CardNo"_s)->FieldNo();
    for (int row = 0; row < AQuery.RecordCount(); ++row) cardNos << AQuery.RowValue(row, fieldNo).toString();
    return cardNos;
}

// Each call clears the previous parameters first, so nothing from the member written before
// reaches this row; ABirth must be an ISO date-time text. ASSERT_TRUE only leaves this helper on
// failure, so the test goes on with one member missing.
void Insert(TAnyDB& ADB, int AMemberID, const QString& ACardNo, const QString& ABirth, int AIsLost = 0,
            const QString& ALevel = u"普通会员"_s) {
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"MemberID"_s, AMemberID);
    ADB.AddInParam(u"CardNo"_s, ACardNo);
    ADB.AddInParam(u"MemberName"_s, u"会员%1"_s.arg(AMemberID));
    ADB.AddInParam(u"MemberLevelName"_s, ALevel);
    ADB.AddInParam(u"MemberBirth"_s,
                   VarFromDateTime(QDateTimeToDateTime(QDateTime::fromString(ABirth, Qt::ISODate))));
    ADB.AddInParam(u"IsLost"_s, AIsLost);
    ASSERT_TRUE(ADB.DoInsert(u"t_Member"_s)) << ADB.LastError().toStdString();
}

}  // namespace

TEST(MemberListQuery, GuideNodesSelectTheirMembers) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    // Card numbers run opposite to the IDs, so an order by card number is told apart from
    // insertion order. Member 2 is born on 29 February, member 4 on 2 March, and member 3 is the
    // one lost gold card with the unknown birth date.
    Insert(db, 1, u"004"_s, u"1990-03-01T00:00:00"_s);
    Insert(db, 2, u"003"_s, u"1992-02-29T00:00:00"_s);
    Insert(db, 3, u"002"_s, u"1900-01-01T00:00:00"_s, 1, u"金卡"_s);
    Insert(db, 4, u"001"_s, u"1985-03-02T08:30:00"_s);
    // Time-limited cards by their last day; a card without the limit never expires, whatever its date.
    const std::pair<QString, int> lastDays[] = {{u"2023-03-01"_s, 1},
                                                {u"2023-03-31"_s, 1},
                                                {u"2023-04-01"_s, 1},
                                                {u"2023-02-28"_s, 1},
                                                {u"2023-02-01"_s, 0}};
    // Members 5 to 9 get cards 100 to 104. Taken from 1 March, 100 ends that day and 101 ends 30
    // days later, so both are expiring. 102 ends a day too late to count, 103 ended the day
    // before, and 104 is not time-limited, so it is in neither list.
    for (int i = 0; i < 5; ++i) {
        Insert(db, 5 + i, u"10%1"_s.arg(i), u"1900-01-01T00:00:00"_s);
        ASSERT_TRUE(
            db.DoExecNonQuery(u"update t_Member set IsTimeLimited = %1, BeginDateTime = '2023-01-01', "
                              "DeadDateTime = '%2' where MemberID = %3"_s.arg(lastDays[i].second)
                                  .arg(lastDays[i].first)
                                  .arg(5 + i)));
    }
    ASSERT_TRUE(db.CommitTrans());
    // The late hour checks that card 100, whose last day is 1 March, still counts as expiring and
    // not as expired on that day.
    const TDateTime firstOfMarch = EncodeDateTime(2023, 3, 1, 23, 59, 0);
    // Guide holds the selection kind, a level name for gtMemberLevelName, and a day offset that is
    // 1 for tomorrow's birthdays. CardNos lists the expected cards in the expected order.
    const struct {
        const char* Name;
        TMemberGuideData Guide;
        QStringList CardNos;
    } cases[] = {
        {"all, by card number",
         {TMemberGuideType::gtMemberAll, {}, 0},
         {u"001"_s, u"002"_s, u"003"_s, u"004"_s, u"100"_s, u"101"_s, u"102"_s, u"103"_s, u"104"_s}},
        {"a level", {TMemberGuideType::gtMemberLevelName, u"金卡"_s, 0}, {u"002"_s}},
        {"lost", {TMemberGuideType::gtLost, {}, 0}, {u"002"_s}},
        {"today: 29 February is not 1 March", {TMemberGuideType::gtBirthday, {}, 0}, {u"004"_s}},
        {"tomorrow", {TMemberGuideType::gtBirthday, {}, 1}, {u"001"_s}},
        {"ending within 30 days, today included",
         {TMemberGuideType::gtExpiring, {}, 0},
         {u"100"_s, u"101"_s}},
        {"expired", {TMemberGuideType::gtExpired, {}, 0}, {u"103"_s}},
    };
    // Each case starts from a new list and dataset, so no selection or paging state carries over
    // between cases.
    for (const auto& c : cases) {
        TMemberListQuery list;
        TDataSet query;
        list.SelectGuide(c.Guide, firstOfMarch);
        ASSERT_TRUE(list.Open(db, query)) << c.Name << db.LastError().toStdString();
        EXPECT_EQ(CardNos(query), c.CardNos) << c.Name;
    }
    {
        // The manual clock is installed only for this block and stands at the same moment as the
        // guide. The dataset's current row is the only expired member, card 103, whose text gives
        // its dates.
        TManualClock clock;
        clock.NowValue = firstOfMarch;
        TScopedClock scoped(clock);
        TMemberListQuery list;
        TDataSet query;
        list.SelectGuide({TMemberGuideType::gtExpired, {}, 0}, firstOfMarch);
        ASSERT_TRUE(list.Open(db, query));
        EXPECT_EQ(query.FieldByName(u"Calc_IsLost"_s)->AsString(), u"已过期（2023-01-01 至 2023-02-28）"_s);
    }

    TMemberListQuery list;
    TDataSet query;
    // On 1 January 2024, members 3 and 5 to 9, all born 1900-01-01, must not come up as birthdays.
    list.SelectGuide({TMemberGuideType::gtBirthday, {}, 0}, EncodeDateTime(2024, 1, 1));
    ASSERT_TRUE(list.Open(db, query));
    EXPECT_EQ(CardNos(query), QStringList()) << "an unknown birthday (1900-01-01) is on no day";
}

// Like CardNos, but reads MemberID as an integer.
QList<int> MemberIDs(const TDataSet& AQuery) {
    QList<int> ids;
    const int fieldNo = AQuery.FieldByName(u"MemberID"_s)->FieldNo();
    for (int row = 0; row < AQuery.RecordCount(); ++row) ids << AQuery.RowValue(row, fieldNo).toInt();
    return ids;
}

TEST(MemberListQuery, ReadsPageByPageAndReopensOnTheMembersPagesOnly) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    // Five full pages plus ten rows, so the last page is short. Card numbers are padded to six
    // digits, so their text order is the ID order and `all` is the expected list.
    const int count = TMemberListQuery::PageSize * 5 + 10;
    for (int id = 1; id <= count; ++id)
        Insert(db, id, QString::number(id).rightJustified(6, u'0'), u"1990-05-05T00:00:00"_s);
    ASSERT_TRUE(db.CommitTrans());
    QList<int> all;
    for (int id = 1; id <= count; ++id) all << id;

    TMemberListQuery list;
    TDataSet query;
    list.SelectGuide({}, EncodeDateTime(2024, 1, 1));
    ASSERT_TRUE(list.Open(db, query));
    // Open loads just the first page, so more rows are still waiting and nothing comes before
    // them.
    EXPECT_EQ(query.RecordCount(), TMemberListQuery::PageSize);
    EXPECT_TRUE(list.HasMore());
    EXPECT_FALSE(list.HasEarlier());
    // The current row is set before FetchMore, so the check after it shows that appending rows
    // does not move it.
    query.SetRecNo(5);
    ASSERT_TRUE(list.FetchMore(db, query));
    EXPECT_EQ(query.RecordCount(), TMemberListQuery::PageSize * 2);
    EXPECT_EQ(query.RecNo(), 5) << "more rows leave the current row";
    // FetchMore returns false once nothing more is read; by then each member has been loaded
    // exactly once.
    while (list.FetchMore(db, query)) {
    }
    EXPECT_EQ(MemberIDs(query), all);

    // Reopening on the last member loads its page and at most the page before it, so nothing
    // follows, while earlier rows remain.
    ASSERT_TRUE(list.ReopenAt(db, query, count));
    EXPECT_EQ(query.FieldByName(u"MemberID"_s)->AsInteger(), count);
    EXPECT_LE(query.RecordCount(), TMemberListQuery::PageSize + 1) << "the page before and the member's";
    EXPECT_FALSE(list.HasMore());
    ASSERT_TRUE(list.HasEarlier());
    const int before = query.RecordCount();
    // FetchEarlier puts one full page in front of the rows already loaded, and the current row
    // stays on the member it was on.
    ASSERT_TRUE(list.FetchEarlier(db, query));
    EXPECT_EQ(query.RecordCount(), before + TMemberListQuery::PageSize);
    EXPECT_EQ(query.FieldByName(u"MemberID"_s)->AsInteger(), count) << "the current row stays on the member";
    while (list.FetchEarlier(db, query)) {
    }
    EXPECT_FALSE(list.HasEarlier());
    EXPECT_EQ(MemberIDs(query), all) << "every earlier member once, in card number order";

    // OpenAtEnd loads the last PageSize members and makes the last one current.
    ASSERT_TRUE(list.OpenAtEnd(db, query));
    EXPECT_EQ(query.FieldByName(u"MemberID"_s)->AsInteger(), count);
    EXPECT_EQ(MemberIDs(query), all.mid(count - TMemberListQuery::PageSize));
    EXPECT_FALSE(list.HasMore());
    EXPECT_TRUE(list.HasEarlier());

    // For a member in the middle, rows remain on both sides and at most two pages are loaded.
    ASSERT_TRUE(list.ReopenAt(db, query, count / 2));
    EXPECT_EQ(query.FieldByName(u"MemberID"_s)->AsInteger(), count / 2);
    EXPECT_LE(query.RecordCount(), TMemberListQuery::PageSize * 2);
    EXPECT_TRUE(list.HasMore());
    EXPECT_TRUE(list.HasEarlier());

    // SelectGuide replaces the selection without reopening. ReopenAt on a member outside the new
    // selection returns false and leaves the dataset empty.
    list.SelectGuide({TMemberGuideType::gtLost, {}, 0}, EncodeDateTime(2024, 1, 1));
    EXPECT_FALSE(list.ReopenAt(db, query, 3)) << "not a lost card";
    EXPECT_EQ(query.RecordCount(), 0);
}

// Pages follow on from the card numbers at their ends: cards sharing a number where a page ends, and cards
// without a number, must neither be lost nor come twice, whichever way the cashier scrolls.
TEST(MemberListQuery, CardsSharingANumberOrWithoutOneComeOnceEitherWay) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    const int count = TMemberListQuery::PageSize * 3;
    // With shared = PageSize - 2, the six members PageSize - 2 to PageSize + 3 all get one card
    // number, so that number runs over a page boundary.
    const int shared = TMemberListQuery::PageSize - 2;  // members shared..shared+5 hold one number
    for (int id = 1; id <= count; ++id) {
        const int number = id >= shared && id < shared + 6 ? shared : id;
        Insert(db, id, QString::number(number).rightJustified(6, u'0'), u"1990-05-05T00:00:00"_s);
    }
    ASSERT_TRUE(db.DoExecNonQuery(u"update t_Member set CardNo = null where MemberID in (10, 20, 30)"_s));
    ASSERT_TRUE(db.CommitTrans());
    QList<int> expected{10, 20, 30};
    for (int id = 1; id <= count; ++id)
        if (!expected.contains(id)) expected << id;
    // Sorting both sides compares which members came while ignoring their order within one card
    // number.
    const auto sorted = [](QList<int> AIDs) {
        std::sort(AIDs.begin(), AIDs.end());
        return AIDs;
    };

    TMemberListQuery list;
    TDataSet query;
    list.SelectGuide({}, EncodeDateTime(2024, 1, 1));
    ASSERT_TRUE(list.Open(db, query));
    while (list.FetchMore(db, query)) {
    }
    // The order among cards sharing a number is the database's own.
    EXPECT_EQ(sorted(MemberIDs(query)), sorted(expected)) << "down from the first page";
    EXPECT_EQ(MemberIDs(query).mid(0, 3), expected.mid(0, 3)) << "cards without a number first";

    // The start points are the last member, one inside the shared run, and one without a number.
    // From each, the list is scrolled fully up and then fully down, and the current row must still
    // be on the starting member afterwards.
    for (const int memberID : {count, shared + 3, 20}) {
        ASSERT_TRUE(list.ReopenAt(db, query, memberID)) << memberID;
        EXPECT_EQ(query.FieldByName(u"MemberID"_s)->AsInteger(), memberID);
        while (list.FetchEarlier(db, query)) {
        }
        while (list.FetchMore(db, query)) {
        }
        EXPECT_EQ(sorted(MemberIDs(query)), sorted(expected)) << "both ways from " << memberID;
        EXPECT_EQ(query.FieldByName(u"MemberID"_s)->AsInteger(), memberID);
    }
    // OpenAtEnd, then only FetchEarlier: reading upward from the last page must also give each
    // member once.
    ASSERT_TRUE(list.OpenAtEnd(db, query));
    while (list.FetchEarlier(db, query)) {
    }
    EXPECT_EQ(sorted(MemberIDs(query)), sorted(expected)) << "up from the last page";
}

TEST(MemberListQuery, CardAndKeywordSearches) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    Insert(db, 1, u"123"_s, u"1990-05-05T00:00:00"_s);
    Insert(db, 2, u"456"_s, u"1990-05-05T00:00:00"_s);
    // Member 2's code equals member 1's number, so a card search for "123" finds member 1 by
    // number and member 2 by code.
    ASSERT_TRUE(
        db.DoExecNonQuery(u"update t_Member set CardCode='123', MemberName='黄小美' where MemberID=2"_s));
    ASSERT_TRUE(db.CommitTrans());
    TMemberListQuery list;
    TDataSet query;
    list.SelectCard(u"123"_s);
    ASSERT_TRUE(list.Open(db, query));
    EXPECT_EQ(CardNos(query), (QStringList{u"123"_s, u"456"_s})) << "one by number, one by code";
    list.SelectKeyword(u"小美"_s);
    ASSERT_TRUE(list.Open(db, query));
    EXPECT_EQ(CardNos(query), QStringList{u"456"_s});
    // ReopenAt accepts member 2 because the keyword selection holds it.
    EXPECT_TRUE(list.ReopenAt(db, query, 2));
}

// The connection compares code-page bytes, so "一七" holds the bytes of "黄" across its two characters: the
// search drops such rows after reading them, and its next pages must go on past them, not read again.
TEST(MemberListQuery, AKeywordSearchReadsOnPastTheRowsItDrops) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    const int count = TMemberListQuery::PageSize * 2;
    for (int id = 1; id <= count; ++id)
        Insert(db, id, QString::number(id).rightJustified(6, u'0'), u"1990-05-05T00:00:00"_s);
    // Every third member gets a name holding the key; the other names hold the key's bytes only as
    // the database compares them. Most rows read are therefore dropped, yet FetchMore must still
    // reach the end.
    ASSERT_TRUE(db.DoExecNonQuery(
        u"update t_Member set MemberName = case when mod(MemberID, 3) = 0 then '黄丽' else '一七' end "
        u"where MemberID > 0"_s));
    ASSERT_TRUE(db.CommitTrans());
    QList<int> holding;
    // With 2 * PageSize members, the expected IDs are 3, 6, 9 and so on up to count, in card
    // order.
    for (int id = 3; id <= count; id += 3) holding << id;

    TMemberListQuery list;
    TDataSet query;
    list.SelectKeyword(u"黄"_s);
    ASSERT_TRUE(list.Open(db, query));
    while (list.FetchMore(db, query)) {
    }
    EXPECT_EQ(MemberIDs(query), holding);
}
