#include <gtest/gtest.h>

#include <QThread>

#include "data/dataset/dataset.h"
#include "data/paramsizelist.h"
#include "members/memberlookup.h"
#include "members/membersearchindex.h"
#include "support/firebirdserver.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

class MemberLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitParamSizeList();
        Member(1, u"0000012345"_s, u"A1"_s, u"王小美"_s, u"金卡"_s, u"打折50%"_s);
        Member(2, u"0000000002"_s, u"0000012345"_s, u"李丽"_s, u"银卡"_s, u"喜欢法式，盎平"_s);
        Member(3, u"0000000003"_s, u"C3"_s, u"O'Neil_x"_s, u"金卡"_s, u"打折500"_s);
        ASSERT_TRUE(FDatabase.DB().CommitTrans());
    }

    void Member(int AID, const QString& ACardNo, const QString& ACode, const QString& AName,
                const QString& ALevel, const QString& ARemarks) {
        TAnyDB& db = FDatabase.DB();
        db.ClearParamsAndSqlText();
        db.AddInParam(u"MemberID"_s, AID);
        db.AddInParam(u"CardNo"_s, ACardNo);
        db.AddInParam(u"CardCode"_s, ACode);
        db.AddInParam(u"MemberName"_s, AName);
        db.AddInParam(u"MemberLevelName"_s, ALevel);
        db.AddInParam_Memo(u"MemberRemarks"_s, ARemarks);
        ASSERT_TRUE(db.DoInsert(u"t_Member"_s)) << db.LastError().toStdString();
    }

    QList<int> Found(bool AOpened) {
        EXPECT_TRUE(AOpened) << FDatabase.DB().LastError().toStdString();
        QList<int> ids;
        for (FQuery.First(); !FQuery.Eof(); FQuery.Next())
            ids << FQuery.FieldByName(u"MemberID"_s)->AsInteger();
        return ids;
    }

    TTestDatabase FDatabase;
    TDataSet FQuery;
};

}  // namespace

TEST_F(MemberLookupTest, ByCardFindsTheNumberOrTheCode) {
    const struct {
        QString CardCode;
        QList<int> Members;
    } cases[] = {
        {u"0000012345"_s, {1, 2}},  // one by its number, one by its code
        {u"A1"_s, {1}},
        {u"0000000003"_s, {3}},
        {u"9999"_s, {}},
        {QString(40, u'9'), {}},  // longer than both columns: cut, never refused
    };
    for (const auto& c : cases) {
        QList<int> found = Found(TMemberLookup::OpenByCard(FDatabase.DB(), FQuery, c.CardCode));
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.Members) << c.CardCode.toStdString();
    }
}

TEST_F(MemberLookupTest, ByKeywordSearchesEveryColumnAndTakesTheKeyLiterally) {
    const struct {
        QString Key;
        QList<int> Members;  // in card-number order
    } cases[] = {
        {u"金"_s, {3, 1}},         // the level
        {u"法式"_s, {2}},          // the remarks
        {u"50%"_s, {1}},           // "%" stands for itself
        {u"_x"_s, {3}},            // so does "_"
        {u"O'Neil"_s, {3}},        // a quote breaks nothing
        {u"12345"_s, {2, 1}},      // number and code
        {QString(30, u'美'), {}},  // longer than every column: cut, never refused
        {u"黄"_s, {}},  // its code-page bytes stand across the two characters of "盎平", member 2's remark
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(FDatabase.DB(), FQuery, c.Key)), c.Members)
            << c.Key.toStdString();
}

TEST_F(MemberLookupTest, ByMemberID) {
    EXPECT_EQ(Found(TMemberLookup::OpenByMemberID(FDatabase.DB(), FQuery, 2)), QList<int>{2});
    EXPECT_EQ(Found(TMemberLookup::OpenByMemberID(FDatabase.DB(), FQuery, 9)), QList<int>{});
}

// The search keeps an index of the searched texts for the connection; what another till writes, including
// in a transaction that was still running when the index was last brought up to date, is found after it
// commits, and a deleted member is no longer found.
TEST_F(MemberLookupTest, ByKeywordFindsWhatAnotherTillWrote) {
    TTillSession other(FDatabase.Path());
    ASSERT_TRUE(other.Connected()) << other.DB().LastError().toStdString();
    TAnyDB& db = FDatabase.DB();
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"钱"_s)), QList<int>{});

    ASSERT_TRUE(other.DB().DoExecNonQuery(u"update t_Member set MemberName='钱多多' where MemberID=1"_s));
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"钱"_s)), QList<int>{}) << "not committed yet";
    ASSERT_TRUE(other.DB().CommitTrans());
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"钱"_s)), QList<int>{1});

    ASSERT_TRUE(other.DB().DoExecNonQuery(u"delete from t_Member where MemberID=3"_s));
    ASSERT_TRUE(other.DB().DoExecNonQuery(
        u"insert into t_Member (MemberID, CardNo, MemberName) values (4, '0000000004', '钱小钱')"_s));
    ASSERT_TRUE(other.DB().CommitTrans());
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"钱"_s)), (QList<int>{4, 1}));
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"O'Neil"_s)), QList<int>{});
}

// A member changed in this till's own transaction is found as changed; rolled back, as it was again.
TEST_F(MemberLookupTest, ByKeywordFollowsAnOwnChangeRolledBack) {
    TAnyDB& db = FDatabase.DB();
    ASSERT_TRUE(db.DoExecNonQuery(u"update t_Member set MemberName='孙小美' where MemberID=1"_s));
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"孙"_s)), QList<int>{1});
    ASSERT_TRUE(db.RollbackTrans());
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"孙"_s)), QList<int>{});
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"王小美"_s)), QList<int>{1});
}

// Prepared in the background, the search finds the same members whether or not the index is ready, and
// follows what is written after it was built.
TEST_F(MemberLookupTest, ByKeywordPreparedInTheBackground) {
    TAnyDB& db = FDatabase.DB();
    TMemberLookup::PrepareKeywordSearch(db);
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"金"_s)), (QList<int>{3, 1}));
    QThread::msleep(500);
    ASSERT_TRUE(db.DoExecNonQuery(u"update t_Member set MemberLevelName='金卡' where MemberID=2"_s));
    ASSERT_TRUE(db.CommitTrans());
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"金"_s)), (QList<int>{2, 3, 1}));
}

// Found by the index or by the database comparing every member: the same members in the same order, however
// many hold the key.
TEST_F(MemberLookupTest, ByKeywordFindsWhatAFullSearchFinds) {
    for (int id = 10; id < 2110; ++id)
        Member(id, u"%1"_s.arg(id, 10, 10, QChar(u'0')), u"K%1"_s.arg(id), u"顾客%1"_s.arg(id), u"金卡"_s,
               {});
    ASSERT_TRUE(FDatabase.DB().CommitTrans());
    for (const QString& key : {u"顾客20"_s, u"金卡"_s, u"12345"_s, u"无此人"_s}) {
        const QList<int> indexed = Found(TMemberLookup::OpenByKeyword(FDatabase.DB(), FQuery, key));
        const QList<int> searched =
            Found(TMemberLookup::OpenBySearchingEveryMember(FDatabase.DB(), FQuery, key));
        EXPECT_EQ(indexed, searched) << key.toStdString();
    }
}

// The database counts the commits of transactions that wrote members, once each, so that the search knows
// from one look-up whether it may have something to read; rolled back or writing elsewhere, nothing counts.
TEST_F(MemberLookupTest, TheCommitsOfMemberWritesAreCounted) {
    TAnyDB& db = FDatabase.DB();
    const auto commits = [&db] {
        return db.DoSelect_Scalar(u"select gen_id(g_Member_Commits, 0) from rdb$database"_s).toLongLong();
    };
    const qint64 before = commits();
    ASSERT_TRUE(db.DoExecNonQuery(u"update t_Member set MemberName='甲' where MemberID=1"_s));
    ASSERT_TRUE(db.DoExecNonQuery(u"update t_Member set MemberName='乙' where MemberID=2"_s));
    EXPECT_EQ(commits(), before) << "counted at the commit";
    ASSERT_TRUE(db.CommitTrans());
    EXPECT_EQ(commits(), before + 1);
    ASSERT_TRUE(db.DoExecNonQuery(u"delete from t_Member where MemberID=3"_s));
    ASSERT_TRUE(db.RollbackTrans());
    ASSERT_TRUE(db.DoExecNonQuery(u"insert into t_Order (OrderID) values (77)"_s));
    ASSERT_TRUE(db.CommitTrans());
    EXPECT_EQ(commits(), before + 1);
}

// A member written again and again leaves its old texts blanked in the index, which packs them away in
// time: each search still finds each member once, by its texts as they are now.
TEST_F(MemberLookupTest, TheIndexFollowsMembersWrittenOverAndOver) {
    TAnyDB& db = FDatabase.DB();
    TMemberSearchIndex index;
    ASSERT_TRUE(index.Refresh(db));
    for (int round = 0; round < 30; ++round) {
        for (int id = 1; id <= 3; ++id) {
            ASSERT_TRUE(db.DoExecNonQuery(
                u"update t_Member set MemberName='轮%1人%2' where MemberID=%2"_s.arg(round).arg(id)));
        }
        ASSERT_TRUE(db.CommitTrans());
        ASSERT_TRUE(index.Refresh(db)) << db.LastError().toStdString();
        QList<int> found = index.MembersHolding(u"轮%1人"_s.arg(round));
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, (QList<int>{1, 2, 3})) << round;
        EXPECT_TRUE(index.MembersHolding(u"轮%1人"_s.arg(round - 1)).isEmpty()) << round;
        EXPECT_EQ(index.MembersHolding(u"人2"_s), QList<int>{2}) << round;
    }
    EXPECT_TRUE(index.MembersHolding(QString(QChar(0))).isEmpty());
}
