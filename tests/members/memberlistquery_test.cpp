#include <gtest/gtest.h>

#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "members/memberlistquery.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

QStringList CardNos(const TDataSet& AQuery) {
    QStringList cardNos;
    const int fieldNo = AQuery.FieldByName(u"CardNo"_s)->FieldNo();
    for (int row = 0; row < AQuery.RecordCount(); ++row) cardNos << AQuery.RowValue(row, fieldNo).toString();
    return cardNos;
}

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
    Insert(db, 1, u"004"_s, u"1990-03-01T00:00:00"_s);
    Insert(db, 2, u"003"_s, u"1992-02-29T00:00:00"_s);
    Insert(db, 3, u"002"_s, u"1900-01-01T00:00:00"_s, 1, u"金卡"_s);
    Insert(db, 4, u"001"_s, u"1985-03-02T08:30:00"_s);
    ASSERT_TRUE(db.CommitTrans());
    const TDateTime firstOfMarch = EncodeDateTime(2023, 3, 1, 23, 59, 0);
    const struct {
        const char* Name;
        TMemberGuideData Guide;
        QStringList CardNos;
    } cases[] = {
        {"all, by card number",
         {TMemberGuideType::gtMemberAll, {}, 0},
         {u"001"_s, u"002"_s, u"003"_s, u"004"_s}},
        {"a level", {TMemberGuideType::gtMemberLevelName, u"金卡"_s, 0}, {u"002"_s}},
        {"lost", {TMemberGuideType::gtLost, {}, 0}, {u"002"_s}},
        {"today: 29 February is not 1 March", {TMemberGuideType::gtBirthday, {}, 0}, {u"004"_s}},
        {"tomorrow", {TMemberGuideType::gtBirthday, {}, 1}, {u"001"_s}},
    };
    for (const auto& c : cases) {
        TMemberListQuery list;
        TDataSet query;
        list.SelectGuide(c.Guide, firstOfMarch);
        ASSERT_TRUE(list.Open(db, query)) << c.Name << db.LastError().toStdString();
        EXPECT_EQ(CardNos(query), c.CardNos) << c.Name;
    }

    TMemberListQuery list;
    TDataSet query;
    list.SelectGuide({TMemberGuideType::gtBirthday, {}, 0}, EncodeDateTime(2024, 1, 1));
    ASSERT_TRUE(list.Open(db, query));
    EXPECT_EQ(CardNos(query), QStringList()) << "an unknown birthday (1900-01-01) is on no day";
}

TEST(MemberListQuery, ReadsPageByPageAndReopensAsFarAsTheMember) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    const int count = TMemberListQuery::PageSize * 2 + 10;
    for (int id = 1; id <= count; ++id)
        Insert(db, id, QString::number(id).rightJustified(6, u'0'), u"1990-05-05T00:00:00"_s);
    ASSERT_TRUE(db.CommitTrans());

    TMemberListQuery list;
    TDataSet query;
    list.SelectGuide({}, EncodeDateTime(2024, 1, 1));
    ASSERT_TRUE(list.Open(db, query));
    EXPECT_EQ(query.RecordCount(), TMemberListQuery::PageSize);
    EXPECT_TRUE(list.HasMore());
    query.SetRecNo(5);
    ASSERT_TRUE(list.FetchMore(db, query));
    EXPECT_EQ(query.RecordCount(), TMemberListQuery::PageSize * 2);
    EXPECT_EQ(query.RecNo(), 5) << "more rows leave the current row";
    ASSERT_TRUE(list.FetchMore(db, query));
    EXPECT_EQ(query.RecordCount(), count);
    EXPECT_FALSE(list.FetchMore(db, query));
    EXPECT_EQ(CardNos(query).last(), QString::number(count).rightJustified(6, u'0'));

    ASSERT_TRUE(list.ReopenAt(db, query, count - 1));
    EXPECT_EQ(query.FieldByName(u"MemberID"_s)->AsInteger(), count - 1);
    EXPECT_LT(query.RecordCount(), count + 1);

    list.SelectGuide({TMemberGuideType::gtLost, {}, 0}, EncodeDateTime(2024, 1, 1));
    EXPECT_FALSE(list.ReopenAt(db, query, 3)) << "not a lost card";
    EXPECT_EQ(query.RecordCount(), 0);
}

TEST(MemberListQuery, CardAndKeywordSearches) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    Insert(db, 1, u"123"_s, u"1990-05-05T00:00:00"_s);
    Insert(db, 2, u"456"_s, u"1990-05-05T00:00:00"_s);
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
    EXPECT_TRUE(list.ReopenAt(db, query, 2));
}
