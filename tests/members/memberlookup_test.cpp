#include <gtest/gtest.h>

#include <QThread>

#include "data/dataset/dataset.h"
#include "data/paramsizelist.h"
#include "data/schemaadditions.h"
#include "members/memberlookup.h"
#include "members/membersearchindex.h"
#include "support/firebirdserver.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

void InsertMember(TAnyDB& ADB, int AID, const QString& ACardNo, const QString& ACode, const QString& AName,
                  const QString& ALevel, const QString& ARemarks) {
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"MemberID"_s, AID);
    ADB.AddInParam(u"CardNo"_s, ACardNo);
    ADB.AddInParam(u"CardCode"_s, ACode);
    ADB.AddInParam(u"MemberName"_s, AName);
    ADB.AddInParam(u"MemberLevelName"_s, ALevel);
    ADB.AddInParam_Memo(u"MemberRemarks"_s, ARemarks);
    ASSERT_TRUE(ADB.DoInsert(u"t_Member"_s)) << ADB.LastError().toStdString();
}

void InsertThreeMembers(TAnyDB& ADB) {
    InsertMember(ADB, 1, u"0000012345"_s, u"A1"_s, u"王小美"_s, u"金卡"_s, u"打折50%"_s);
    InsertMember(ADB, 2, u"0000000002"_s, u"0000012345"_s, u"李丽"_s, u"银卡"_s, u"喜欢法式，盎平"_s);
    InsertMember(ADB, 3, u"0000000003"_s, u"C3"_s, u"O'Neil_x"_s, u"金卡"_s, u"打折500"_s);
    ASSERT_TRUE(ADB.CommitTrans());
}

QList<int> FoundByKeyword(TAnyDB& ADB, const QString& AKey) {
    TDataSet found;
    EXPECT_TRUE(TMemberLookup::OpenByKeyword(ADB, found, AKey)) << ADB.LastError().toStdString();
    QList<int> ids;
    for (found.First(); !found.Eof(); found.Next()) ids << found.FieldByName(u"MemberID"_s)->AsInteger();
    return ids;
}

// The search keeps a copy of the members for the connection; what another till writes, including in a
// transaction that was still running when the copy was last brought up to date, is found after it commits,
// and a deleted member is no longer found.
void ExpectFoundWhatAnotherTillWrote(TAnyDB& ADB, TAnyDB& AOther) {
    EXPECT_EQ(FoundByKeyword(ADB, u"钱"_s), QList<int>{});

    ASSERT_TRUE(AOther.DoExecNonQuery(u"update t_Member set MemberName='钱多多' where MemberID=1"_s));
    EXPECT_EQ(FoundByKeyword(ADB, u"钱"_s), QList<int>{}) << "not committed yet";
    ASSERT_TRUE(AOther.CommitTrans());
    EXPECT_EQ(FoundByKeyword(ADB, u"钱"_s), QList<int>{1});
    TDataSet changed;
    ASSERT_TRUE(TMemberLookup::OpenByKeyword(ADB, changed, u"钱多多"_s));
    EXPECT_EQ(changed.FieldByName(u"MemberName"_s)->AsString(), u"钱多多"_s);

    ASSERT_TRUE(AOther.DoExecNonQuery(u"update t_Member set MobileNumber='13900001111' where MemberID=2"_s));
    ASSERT_TRUE(AOther.CommitTrans());
    ASSERT_TRUE(TMemberLookup::OpenByKeyword(ADB, changed, u"李丽"_s));
    EXPECT_EQ(changed.FieldByName(u"MobileNumber"_s)->AsString(), u"13900001111"_s);

    ASSERT_TRUE(AOther.DoExecNonQuery(u"delete from t_Member where MemberID=3"_s));
    ASSERT_TRUE(AOther.DoExecNonQuery(
        u"insert into t_Member (MemberID, CardNo, MemberName) values (4, '0000000004', '钱小钱')"_s));
    ASSERT_TRUE(AOther.CommitTrans());
    EXPECT_EQ(FoundByKeyword(ADB, u"钱"_s), (QList<int>{4, 1}));
    EXPECT_EQ(FoundByKeyword(ADB, u"O'Neil"_s), QList<int>{});
}

class MemberLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitParamSizeList();
        InsertThreeMembers(FDatabase.DB());
    }

    void Member(int AID, const QString& ACardNo, const QString& ACode, const QString& AName,
                const QString& ALevel, const QString& ARemarks) {
        InsertMember(FDatabase.DB(), AID, ACardNo, ACode, AName, ALevel, ARemarks);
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

// The remarks come with the row where they are short and as the blob where not: either way the rows are
// those of "select *", every column in its place.
TEST_F(MemberLookupTest, ByCardGivesEveryColumnAsTheTableHoldsIt) {
    TAnyDB& db = FDatabase.DB();
    Member(4, u"0000000004"_s, u"D4"_s, u"长备注"_s, u"金卡"_s, QString(5000, u'长'));
    ASSERT_TRUE(
        db.DoExecNonQuery(u"update t_Member set SysRemarks='由旧卡转入', Balance=12.5 where MemberID<3"_s));
    ASSERT_TRUE(db.CommitTrans());
    for (const QString& card : {u"0000012345"_s, u"0000000003"_s, u"D4"_s}) {
        ASSERT_TRUE(TMemberLookup::OpenByCard(db, FQuery, card)) << db.LastError().toStdString();
        const QList<QVariantList> found = FQuery.AllRowValues();
        TDataSet everyColumn;
        db.ClearParamsAndSqlText();
        db.AddSqlText(u"select * from t_Member where CardNo=:Card or CardCode=:Card"_s);
        db.AddInParam(u"Card"_s, card);
        ASSERT_TRUE(db.DoOpen_DataSet(everyColumn));
        EXPECT_EQ(found, everyColumn.AllRowValues()) << card.toStdString();
        ASSERT_EQ(FQuery.FieldCount(), everyColumn.FieldCount());
        for (int field = 0; field < FQuery.FieldCount(); ++field) {
            EXPECT_EQ(FQuery.Fields()[field]->FieldName(), everyColumn.Fields()[field]->FieldName());
            EXPECT_EQ(FQuery.Fields()[field]->DataType(), everyColumn.Fields()[field]->DataType());
        }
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

TEST_F(MemberLookupTest, ByKeywordFindsWhatAnotherTillWrote) {
    TTillSession other(FDatabase.Path());
    ASSERT_TRUE(other.Connected()) << other.DB().LastError().toStdString();
    ExpectFoundWhatAnotherTillWrote(FDatabase.DB(), other.DB());
}

TEST(MemberLookupServed, FindsByCardAndByKeywordWhatAnotherTillWrote) {
    InitParamSizeList();
    TFirebirdServer server;
    if (!server.Available()) GTEST_SKIP() << server.Problem().toStdString();
    TTillSession till(server.Location());
    TTillSession other(server.Location());
    ASSERT_TRUE(till.Connected() && other.Connected()) << till.DB().LastError().toStdString();
    InsertThreeMembers(other.DB());
    TDataSet found;
    ASSERT_TRUE(TMemberLookup::OpenByCard(till.DB(), found, u"A1"_s)) << till.DB().LastError().toStdString();
    ASSERT_EQ(found.RecordCount(), 1);
    EXPECT_EQ(found.FieldByName(u"MemberRemarks"_s)->AsString(), u"打折50%"_s) << "read with the row";
    ExpectFoundWhatAnotherTillWrote(till.DB(), other.DB());
}

// A member changed or deleted in this till's own transaction is found as changed; rolled back, as it was
// again.
TEST_F(MemberLookupTest, ByKeywordFollowsAnOwnChangeRolledBack) {
    TAnyDB& db = FDatabase.DB();
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"孙"_s)), QList<int>{});
    ASSERT_TRUE(db.DoExecNonQuery(u"update t_Member set MemberName='孙小美' where MemberID=1"_s));
    ASSERT_TRUE(db.DoExecNonQuery(u"delete from t_Member where MemberID=3"_s));
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"孙"_s)), QList<int>{1});
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"金卡"_s)), QList<int>{1});
    ASSERT_TRUE(db.RollbackTrans());
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"孙"_s)), QList<int>{});
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"王小美"_s)), QList<int>{1});
    EXPECT_EQ(Found(TMemberLookup::OpenByKeyword(db, FQuery, u"金卡"_s)), (QList<int>{3, 1}));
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

// Found in the connection's copy of the members or by the database comparing every member: the same rows,
// every column as the database holds it (NULL or empty, dates, money, flags, blobs), in the same order, with
// more members than the copy reads at once.
TEST_F(MemberLookupTest, ByKeywordFindsWhatAFullSearchFinds) {
    TAnyDB& db = FDatabase.DB();
    for (int id = 10; id < 5110; ++id)
        Member(id, u"%1"_s.arg(id, 10, 10, QChar(u'0')), u"K%1"_s.arg(id), u"顾客%1"_s.arg(id), u"金卡"_s,
               {});
    // Card numbers that are not plain ASCII sort by their code-page bytes.
    Member(6000, u"乙12"_s, u"K6000"_s, u"顾客6000"_s, u"金卡"_s, {});
    Member(6001, u"甲12"_s, u"K6001"_s, u"顾客6001"_s, u"金卡"_s, {});
    ASSERT_TRUE(db.DoExecNonQuery(
        u"update t_Member set Balance=MemberID/4.0, Point=MemberID, MemberBirth='1990-05-06 07:08:09',"
        " IsLost=mod(MemberID, 2), MobileNumber='', SysRemarks='转入' where mod(MemberID, 3)=0"_s));
    ASSERT_TRUE(db.CommitTrans());
    for (const QString& key : {u"顾客20"_s, u"金卡"_s, u"12345"_s, u"无此人"_s}) {
        ASSERT_TRUE(TMemberLookup::OpenByKeyword(db, FQuery, key)) << db.LastError().toStdString();
        const QList<QVariantList> fromCopy = FQuery.AllRowValues();
        ASSERT_TRUE(TMemberLookup::OpenBySearchingEveryMember(db, FQuery, key));
        EXPECT_EQ(fromCopy, FQuery.AllRowValues()) << key.toStdString();
    }
}

// The database counts the commits of transactions that wrote members, and of those that deleted some, once
// each, so that the search knows from one look-up whether it may have something to read; rolled back or
// writing elsewhere, nothing counts. A file made before the count of deletions gets it when opened.
TEST_F(MemberLookupTest, TheCommitsOfMemberWritesAreCounted) {
    TAnyDB& db = FDatabase.DB();
    for (const QString& drop :
         {u"drop trigger Counts_Member_Deletes"_s, u"drop trigger t_Member_Marks_Deletes"_s,
          u"drop sequence g_Member_Deletes"_s}) {
        db.DoExecNonQuery(drop);
        ASSERT_TRUE(db.LastError().isEmpty() && db.CommitTrans()) << db.LastError().toStdString();
    }
    QString failure;
    ASSERT_TRUE(TSchemaAdditions::AddMissing(db, &failure)) << failure.toStdString();
    const auto counts = [&db] {
        const std::unique_ptr<TDataSet> read = db.DoSelect_DataSet(
            u"select gen_id(g_Member_Commits, 0), gen_id(g_Member_Deletes, 0) from rdb$database"_s);
        return std::pair(read->RowValue(0, 0).toLongLong(), read->RowValue(0, 1).toLongLong());
    };
    const auto [commits, deletes] = counts();
    ASSERT_TRUE(db.DoExecNonQuery(u"update t_Member set MemberName='甲' where MemberID=1"_s));
    ASSERT_TRUE(db.DoExecNonQuery(u"update t_Member set MemberName='乙' where MemberID=2"_s));
    EXPECT_EQ(counts(), std::pair(commits, deletes)) << "counted at the commit";
    ASSERT_TRUE(db.CommitTrans());
    EXPECT_EQ(counts(), std::pair(commits + 1, deletes));
    ASSERT_TRUE(db.DoExecNonQuery(u"delete from t_Member where MemberID=3"_s));
    ASSERT_TRUE(db.RollbackTrans());
    ASSERT_TRUE(db.DoExecNonQuery(u"insert into t_Order (OrderID) values (77)"_s));
    ASSERT_TRUE(db.CommitTrans());
    EXPECT_EQ(counts(), std::pair(commits + 1, deletes));
    ASSERT_TRUE(db.DoExecNonQuery(u"delete from t_Member where MemberID>1"_s));
    ASSERT_TRUE(db.CommitTrans());
    EXPECT_EQ(counts(), std::pair(commits + 2, deletes + 1));
}

// A member written again and again leaves its old texts blanked in the index, which packs them away in
// time: each search still finds each member once, by its texts as they are now.
TEST_F(MemberLookupTest, TheIndexFollowsMembersWrittenOverAndOver) {
    TAnyDB& db = FDatabase.DB();
    TMemberSearchIndex index;
    ASSERT_TRUE(index.Refresh(db));
    const int memberID = index.Layout()->IndexOf(u"MemberID"_s);
    const auto holding = [&](const QString& AKey) {
        QList<int> ids;
        for (const QVariantList& member : index.MembersHolding(AKey)) ids << member.value(memberID).toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    for (int round = 0; round < 30; ++round) {
        for (int id = 1; id <= 3; ++id) {
            ASSERT_TRUE(db.DoExecNonQuery(
                u"update t_Member set MemberName='轮%1人%2' where MemberID=%2"_s.arg(round).arg(id)));
        }
        ASSERT_TRUE(db.CommitTrans());
        ASSERT_TRUE(index.Refresh(db)) << db.LastError().toStdString();
        ASSERT_EQ(holding(u"轮%1人"_s.arg(round)), (QList<int>{1, 2, 3})) << round;
        EXPECT_TRUE(holding(u"轮%1人"_s.arg(round - 1)).isEmpty()) << round;
        EXPECT_EQ(holding(u"人2"_s), QList<int>{2}) << round;
    }
    EXPECT_TRUE(index.MembersHolding(QString(QChar(0))).isEmpty());
}
