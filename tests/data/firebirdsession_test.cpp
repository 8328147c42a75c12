/*
 * Tests the Firebird-backed session against real database files made by TTestDatabase: values and
 * Chinese text going in and out, how failures show up, transaction handling, key and dated-number
 * generation, connection names, the cached-edit TLiveDataSet and the TxFirebird file helpers. Most
 * tests follow the session's calling order: ClearParamsAndSqlText, then AddInParam, AddWhereParam
 * or AddSqlText, then one Do* call, and then a check through a select on the same session. Two
 * helpers in the middle hold expectations that run once on a local file and once on a server, and
 * the server run is skipped when no server is available.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "core/ansi.h"
#include "core/datetime.h"
#include "data/dataset/datasetutils.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbtransaction.h"
#include "data/firebird/xfirebird.h"
#include "data/livedataset.h"
#include "model/entities.h"
#include "support/firebirdserver.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// Clears whatever a previous statement left, so only WaiterName goes in. DoInsert's result comes
// back as an int; callers read it as success when it is nonzero, or compare it with 0.
int InsertWaiter(TAnyDB& db, const QString& name) {
    db.ClearParamsAndSqlText();
    db.AddInParam(u"WaiterName"_s, name);
    return db.DoInsert(u"t_Waiter"_s);
}

// A failing ASSERT_TRUE here returns only from this void helper, as gtest's fatal assertions do,
// and the calling test goes on to its next line.
void InsertMember(TAnyDB& db, int id, double balance) {
    db.ClearParamsAndSqlText();
    db.AddInParam(u"MemberID"_s, id);
    db.AddInParam(u"Balance"_s, balance);
    ASSERT_TRUE(db.DoInsert(u"t_Member"_s)) << db.LastError().toStdString();
}

}  // namespace

TEST(FirebirdSession, EveryColumnTypeRoundTripsWithChineseText) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    const QString name = u"张三丰"_s;
    // The remark mixes CR LF, full-width punctuation and 3000 more characters, so it holds far
    // more than a short text value and has to travel as a memo.
    const QString remarks = u"老顾客，喜欢法式美甲。\r\n第二行：￥100"_s + QString(3000, u'长');
    // The 250 milliseconds check that the fractional part of the day survives storage.
    const TDateTime birth = EncodeDateTime(1990, 2, 28, 13, 45, 30, 250);
    db.ClearParamsAndSqlText();
    db.AddInParam(u"MemberID"_s, 1);
    db.AddInParam(u"MemberName"_s, name);
    db.AddInParam(u"Balance"_s, 1234.56);
    db.AddInParam(u"Point"_s, 42);
    db.AddInParam(u"IsLost"_s, true);
    db.AddInParam(u"MemberBirth"_s, VarFromDateTime(birth));
    db.AddInParam_Memo(u"MemberRemarks"_s, remarks);
    // An empty QVariant is stored as NULL, as the IsNull check below confirms.
    db.AddInParam(u"CardCode"_s, QVariant());
    ASSERT_TRUE(db.DoInsert(u"t_Member"_s)) << db.LastError().toStdString();
    ASSERT_TRUE(db.CommitTrans());

    const auto row =
        db.DoSelect_DataSet(u"select * from t_Member where MemberID=:MemberID"_s, u"MemberID"_s, 1);
    ASSERT_TRUE(row->Active());
    ASSERT_EQ(row->RecordCount(), 1);
    EXPECT_EQ(row->FieldByName(u"MemberName"_s)->AsString(), name);
    EXPECT_EQ(row->FieldByName(u"MemberRemarks"_s)->AsString(), remarks);
    EXPECT_DOUBLE_EQ(row->FieldByName(u"Balance"_s)->AsFloat(), 1234.56);
    EXPECT_EQ(row->FieldByName(u"Point"_s)->AsInteger(), 42);
    EXPECT_EQ(row->FieldByName(u"IsLost"_s)->AsInteger(), 1);
    // A tolerance of 1e-9 of a day is about 86 microseconds (1e-9 × 86400 s), far finer than the
    // 250 ms being checked.
    EXPECT_NEAR(row->FieldByName(u"MemberBirth"_s)->AsDateTime(), birth, 1e-9);
    EXPECT_TRUE(row->FieldByName(u"CardCode"_s)->IsNull());
    // A varchar column comes back as ftString and a text blob as ftMemo, so callers can tell short
    // text from long text by the field type.
    EXPECT_EQ(row->FieldByName(u"MemberName"_s)->DataType(), TFieldType::ftString);
    EXPECT_EQ(row->FieldByName(u"MemberRemarks"_s)->DataType(), TFieldType::ftMemo);

    // The bytes on disk are the code page's, not UTF-8: two per Chinese character.
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select octet_length(MemberName) from t_Member"_s), 6);
    // The blob holds exactly as many bytes as Ansi::ByteLength counts for the whole remark, CR LF
    // included, so nothing is lost or added on the way in.
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select octet_length(MemberRemarks) from t_Member"_s),
              Ansi::ByteLength(remarks));
    // A parameter in a where clause is converted the same way as an inserted value, so the Chinese
    // name finds its own stored row.
    EXPECT_EQ(db.DoSelect_ScalarStr(u"select MemberName from t_Member where MemberName=:MemberName"_s,
                                    u"MemberName"_s, name),
              name);
}

TEST(FirebirdSession, ParameterTypesFollowTheFieldNames) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    const double when = EncodeDateTime(2012, 10, 24, 12, 0, 0);
    db.ClearParamsAndSqlText();
    db.AddInParam(u"MemberID"_s, 1);
    db.AddInParam(u"AppendDateTime"_s, when);  // a plain double, stored as a date-time by its name
    db.AddInParam(u"Balance"_s, when);         // the same double stays a number
    // An empty memo is stored as NULL rather than as an empty text, which the count at the end
    // checks.
    db.AddInParam_Memo(u"SysRemarks"_s, QString());
    ASSERT_TRUE(db.DoInsert(u"t_Member"_s)) << db.LastError().toStdString();

    const auto row = db.DoSelect_DataSet(u"select * from t_Member"_s);
    // The field type read back confirms that the column really holds a date-time.
    EXPECT_EQ(row->FieldByName(u"AppendDateTime"_s)->DataType(), TFieldType::ftDateTime);
    EXPECT_DOUBLE_EQ(row->FieldByName(u"AppendDateTime"_s)->AsDateTime(), when);
    EXPECT_DOUBLE_EQ(row->FieldByName(u"Balance"_s)->AsFloat(), when);
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Member where SysRemarks is null"_s), 1);
}

TEST(FirebirdSession, PlainTextParameterFillsATextBlob) {
    // Entity records write their long-text members as ordinary text values.
    TTestDatabase t;
    TAnyDB& db = t.DB();
    const QString remarks = QString(40000, u'备');  // 80 000 bytes: more than any text value can hold
    db.ClearParamsAndSqlText();
    db.AddInParam(u"MemberID"_s, 1);
    // Plain AddInParam, not AddInParam_Memo, yet the whole 40000-character value is stored and
    // read back unchanged.
    db.AddInParam(u"SysRemarks"_s, remarks);
    ASSERT_TRUE(db.DoInsert(u"t_Member"_s)) << db.LastError().toStdString();
    EXPECT_EQ(db.DoSelect_ScalarStr(u"select SysRemarks from t_Member"_s), remarks);
}

TEST(FirebirdSession, FailuresAreZeroRowsInactiveDataSetsAndZeroScalars) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    EXPECT_FALSE(InsertWaiter(db, u"一二三四五六七八"_s));  // 16 bytes into a 15-byte column
    EXPECT_FALSE(db.LastError().isEmpty());
    // The count of 0 shows that the refused insert left no row behind.
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Waiter"_s), 0);
    // Seven characters make 14 bytes, which fit the 15-byte column, so the session accepts work
    // again right after a failure.
    EXPECT_TRUE(InsertWaiter(db, u"一二三四五六七"_s));

    // An unknown table still yields a dataset object, only an inactive one, so callers may
    // dereference the result without a null check.
    EXPECT_FALSE(db.DoSelect_DataSet(u"select * from t_NoSuchTable"_s)->Active());
    // A failed scalar read gives 0, and its string form gives "0", so a caller cannot tell it from
    // a real zero without checking LastError.
    EXPECT_EQ(db.DoSelect_Scalar(u"select nothing from t_Waiter"_s), QVariant(0));
    EXPECT_EQ(db.DoSelect_ScalarStr(u"select nothing from t_Waiter"_s), u"0"_s);
    // The only row was inserted without Remarks, and that NULL comes back as an empty string,
    // unlike the "0" a failed query gives.
    EXPECT_EQ(db.DoSelect_ScalarStr(u"select Remarks from t_Waiter"_s), QString());
    // The failed statements left nothing behind for the next caller.
    EXPECT_EQ(db.SqlText(), QString());
    // Both the SQL text and the parameters are empty after the failures, so a later call never
    // picks up half-built state.
    EXPECT_EQ(db.Params().Count(), 0);
}

TEST(FirebirdSession, GeneratedWhereClauseFiltersSelects) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    for (const QString& name : {u"小李"_s, u"小王"_s, u"小张"_s}) ASSERT_TRUE(InsertWaiter(db, name));
    db.ClearParamsAndSqlText();
    // A where parameter on a plain select is turned into a condition on WaiterName=小王, which
    // narrows the three rows down to one.
    db.AddWhereParam(u"WaiterName"_s, u"小王"_s);
    const auto filtered = db.DoSelect_DataSet(u"select * from t_Waiter"_s);
    ASSERT_EQ(filtered->RecordCount(), 1);
    // The lower-case name still finds the field, so field look-up ignores case.
    EXPECT_EQ(filtered->FieldByName(u"waitername"_s)->AsString(), u"小王"_s);

    EXPECT_TRUE(db.DoSelect_ExistRecord(u"t_Waiter"_s, u"WaiterName"_s, u"小张"_s));
    EXPECT_FALSE(db.DoSelect_ExistRecord(u"t_Waiter"_s, u"WaiterName"_s, u"小赵"_s));
    EXPECT_EQ(db.DoSelect_StringList(u"select WaiterName from t_Waiter order by WaiterName"_s).size(), 3);
    // Each row of a two-column result becomes one "name=value" string.
    EXPECT_EQ(db.DoSelect_ValueList(u"select WaiterName, 1 from t_Waiter where WaiterName='小李'"_s),
              QStringList{u"小李=1"_s});
}

// A look-up by key reads its row and leaves the rest unfetched, on reopening too.
TEST(FirebirdSession, AFirstRowLookUpReadsOneRow) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    for (int id : {1, 2, 3}) InsertMember(db, id, 10);
    // All three members have a balance of 10, yet only the first row is read.
    const auto first = db.DoSelect_FirstRow(u"select * from t_Member"_s, u"Balance"_s, 10);
    ASSERT_EQ(first->RecordCount(), 1);
    EXPECT_EQ(first->FieldByName(u"Balance"_s)->AsFloat(), 10);
    // Closing and reopening runs the query again, and it still reads a single row.
    first->Close();
    ASSERT_TRUE(first->Open());
    EXPECT_EQ(first->RecordCount(), 1);

    // No member 4 exists: the result is an active dataset with no rows, not a failure.
    const auto none = db.DoSelect_FirstRow(u"select * from t_Member"_s, u"MemberID"_s, 4);
    EXPECT_TRUE(none->Active());
    EXPECT_EQ(none->RecordCount(), 0);
}

TEST(FirebirdSession, OldValueGuardLeavesAChangedBalanceAlone) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    InsertMember(db, 7, 100.0);
    auto update = [&](double oldBalance, double newBalance) {
        db.ClearParamsAndSqlText();
        db.AddInParam(u"Balance"_s, newBalance);
        db.AddWhereParam(u"MemberID"_s, 7);
        // The three-argument form gives the condition its own parameter name, AOldBalance, so its
        // value does not clash with the Balance being set.
        db.AddWhereParam(u"Balance"_s, u"AOldBalance"_s, oldBalance);
        return db.DoUpdate(u"t_Member"_s);
    };
    // The stored 100 matches the old value, so the balance becomes 80 and DoUpdate reports
    // success.
    EXPECT_TRUE(update(100.0, 80.0));
    // The row now holds 80, the condition on 100 matches no row, and DoUpdate returns false.
    EXPECT_FALSE(update(100.0, 60.0));  // read before the first update: stale
    EXPECT_EQ(db.DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble(), 80.0);

    // A stored NULL is read as 0, and the guard takes it for 0.
    ASSERT_TRUE(db.DoExecNonQuery(u"update t_Member set Balance=null where MemberID=7"_s));
    EXPECT_FALSE(update(80.0, 10.0));
    // Passing 0 as the old value matches the NULL balance, and it becomes 50.
    EXPECT_TRUE(update(0.0, 50.0));
    EXPECT_EQ(db.DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble(), 50.0);
}

TEST(FirebirdSession, ErrorsAreExplainedInChineseAboveTheDatabasesOwnText) {
    TTestDatabase t;
    TAnyDBFirebird& db = t.DB();
    ASSERT_TRUE(InsertWaiter(db, u"张三"_s));
    InsertMember(db, 1, 10.0);
    ASSERT_TRUE(db.CommitTrans());
    // Another workstation holds an uncommitted change of member 1.
    auto other = TxFirebird::CreateIBDatabaseWithTrans(t.Path());
    other->Open();
    // The other attachment's transaction stays open until FreeIBDatabaseWithTrans at the end, so
    // member 1 remains locked through every case below.
    other->DefaultTransaction->StartTransaction();
    other->DefaultTransaction->ExecuteImmediate(u"update t_Member set Balance=20 where MemberID=1"_s);

    // Each case pairs an action that must fail with the error kind it must be classified as, the
    // Chinese sentence shown to the user and a fragment that must appear in the server's own
    // message.
    const struct {
        const char* Name;
        std::function<bool()> Run;
        TFbErrorKind Kind;
        QString Sentence;
        QString InDatabaseText;
    } cases[] = {
        {"duplicate key", [&] { return InsertWaiter(db, u"张三"_s) > 0; }, TFbErrorKind::DuplicateKey,
         u"已经有一条相同编号的记录，这次保存没有完成。"_s, u"张三"_s},
        {"text too long", [&] { return InsertWaiter(db, u"一二三四五六七八"_s) > 0; },
         TFbErrorKind::TextTooLong, u"有一段文字超过了数据库允许的长度，这次保存没有完成。"_s,
         u"truncation"_s},
        {"text beyond what a value carries", [&] { return InsertWaiter(db, QString(65536, u'x')) > 0; },
         TFbErrorKind::TextTooLong, u"有一段文字超过了数据库允许的长度，这次保存没有完成。"_s,
         u"65536 bytes"_s},
        {"row changed elsewhere",
         [&] { return db.DoExecNonQuery(u"update t_Member set Balance=30 where MemberID=1"_s); },
         TFbErrorKind::ChangedElsewhere, u"这条记录刚被另一台电脑修改或占用，请刷新后再试。"_s,
         u"conflict"_s},
        {"connection closed",
         [&] {
             // The connection is closed inside this case, so it must stay the last one; any case
             // after it would fail only because the connection is gone.
             db.CloseConnection();
             return InsertWaiter(db, u"李四"_s) > 0;
         },
         TFbErrorKind::ConnectionLost, u"与数据库的连接已断开，请检查网络或重新启动本软件。"_s,
         u"not connected"_s},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.Run()) << c.Name;
        EXPECT_EQ(db.LastErrorKind(), c.Kind) << c.Name;
        // The explained error is the Chinese sentence, a newline, and then the unchanged server
        // text.
        EXPECT_EQ(db.LastErrorExplained(), c.Sentence + u'\n' + db.LastError()) << c.Name;
        EXPECT_TRUE(db.LastError().contains(c.InDatabaseText, Qt::CaseInsensitive))
            << c.Name << ": " << db.LastError().toStdString();
        // Rolling back ends whatever the failed case left open before the next case runs.
        db.RollbackTrans();
    }
    TxFirebird::FreeIBDatabaseWithTrans(other);
}

// Each unit of work ends its transaction, so the oldest snapshot follows the work instead of staying at
// the session's start, and the server can collect old record versions while the program runs.
TEST(FirebirdSession, OldestSnapshotAdvancesWithCommittedWork) {
    TTestDatabase t;
    TAnyDBFirebird& db = t.DB();
    InsertMember(db, 1, 0.0);
    ASSERT_TRUE(db.CommitTrans());
    // The header counters are read after the first commit, so the 50 cycles below are measured
    // from this point.
    const TFbHeaderCounters before = db.IBDatabase()->HeaderCounters();
    for (int i = 1; i <= 50; ++i) {
        // Each pass is one update and one commit, followed by a select that starts a fresh unit of
        // work.
        ASSERT_TRUE(db.DoExecNonQuery(u"update t_Member set Balance=%1 where MemberID=1"_s.arg(i)));
        ASSERT_TRUE(db.CommitTrans());
        EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Member"_s), 1);
    }
    const TFbHeaderCounters after = db.IBDatabase()->HeaderCounters();
    // At least one new transaction number per commit, so 50 commits move NextTransaction on by 50
    // or more.
    EXPECT_GE(after.NextTransaction, before.NextTransaction + 50);
    // Both the oldest snapshot and the oldest active transaction may trail the next one by at most
    // 3; for example, if NextTransaction is 120, both must be at least 117.
    EXPECT_GE(after.OldestSnapshot, after.NextTransaction - 3);
    EXPECT_GE(after.OldestActive, after.NextTransaction - 3);
}

namespace {

// What belongs to no snapshot is read without starting the session's transaction, which costs a write to
// the disk, and sees what other sessions committed since; the transaction kept for it holds back nothing
// the server collects.
void ExpectReadOutsideTheSessionsTransaction(TAnyDBFirebird& ATill, TAnyDBFirebird& AOther,
                                             const std::function<qint64()>& AOldestSnapshot,
                                             const std::function<qint64()>& ANextTransaction) {
    // Returns -1 when the read fails, so the count comparisons fail visibly instead of reading a
    // dataset that never opened.
    const auto countMembers = [&] {
        const std::unique_ptr<TDataSet> read =
            ATill.SelectOutsideTransaction(u"select count(*) from t_Member"_s);
        EXPECT_TRUE(read->Active()) << ATill.LastError().toStdString();
        return read->Active() ? read->RowValue(0, 0).toInt() : -1;
    };
    // Committing first leaves the till with no transaction, which the outside read must not start.
    ASSERT_TRUE(ATill.CommitTrans());
    EXPECT_FALSE(ATill.InTransaction());
    // The counts below assume an empty member table at the start.
    EXPECT_EQ(countMembers(), 0);
    for (int id = 1; id <= 5; ++id) {
        InsertMember(AOther, id, 0.0);
        ASSERT_TRUE(AOther.CommitTrans());
        // Each read sees the other session's newest commit at once: it does not keep a snapshot
        // taken before that commit.
        EXPECT_EQ(countMembers(), id);
    }
    EXPECT_FALSE(ATill.InTransaction());
    // The reads outside the transaction held nothing back: the oldest snapshot stays within 3 of
    // the next transaction number.
    EXPECT_GE(AOldestSnapshot(), ANextTransaction() - 3);
    // An ordinary select, by contrast, starts the session's transaction, as the next line
    // confirms.
    EXPECT_EQ(ATill.DoSelect_ScalarInt(u"select count(*) from t_Member"_s), 5);
    EXPECT_TRUE(ATill.InTransaction());
}

// A look-up by a key reads its row with the execution; one that finds none or several gives what any select
// gives.
void ExpectLookUpsGiveNoneOneOrSeveralRows(TAnyDBFirebird& ADB) {
    // Members 1, 2 and 3 get balances of 10, 20 and 30.
    for (int id = 1; id <= 3; ++id) InsertMember(ADB, id, id * 10.0);
    // The conditions cover exactly one match, no match and two matches, with the expected member
    // numbers in key order.
    const struct {
        const char* Condition;
        QList<int> Members;
    } cases[] = {
        {"MemberID=2", {2}},
        {"MemberID=9", {}},
        {"MemberID>1", {2, 3}},
    };
    for (const auto& c : cases) {
        ADB.ClearParamsAndSqlText();
        ADB.AddSqlText(u"select MemberID, Balance from t_Member where "_s + QLatin1StringView(c.Condition) +
                       u" order by MemberID"_s);
        const std::unique_ptr<TDataSet> read = ADB.ExecuteMostlyOneRow(true);
        ASSERT_TRUE(read->Active()) << c.Condition << ": " << ADB.LastError().toStdString();
        QList<int> members;
        // Collects the first column of every row, so both the number of rows and their order are
        // compared.
        for (int row = 0; row < read->RecordCount(); ++row) members << read->RowValue(row, 0).toInt();
        EXPECT_EQ(members, c.Members) << c.Condition;
    }
    ADB.ClearParamsAndSqlText();
    // The division by zero is an error raised while the statement runs, not while it is built.
    ADB.AddSqlText(u"select MemberID from t_Member where MemberID=1/0"_s);
    // Such an error gives an inactive dataset and leaves the server's message, which mentions
    // division, in LastError.
    EXPECT_FALSE(ADB.ExecuteMostlyOneRow(true)->Active());
    EXPECT_TRUE(ADB.LastError().contains(u"divide"_s, Qt::CaseInsensitive)) << ADB.LastError().toStdString();
}

}  // namespace

TEST(FirebirdSession, ALookUpByAKeyGivesNoneOneOrSeveralRows) {
    TTestDatabase t;
    ExpectLookUpsGiveNoneOneOrSeveralRows(t.DB());
}

TEST(FirebirdSession, WhatBelongsToNoSnapshotIsReadWithoutStartingATransaction) {
    TTestDatabase t;
    // A second session on the same file plays the other workstation that commits members.
    TTillSession other(t.Path());
    ASSERT_TRUE(other.Connected());
    // The header counters are read through the first session's database object, because the helper
    // reads them as numbers.
    TFbDatabase& file = *t.DB().IBDatabase();
    ExpectReadOutsideTheSessionsTransaction(
        t.DB(), other.DB(), [&] { return file.HeaderCounters().OldestSnapshot; },
        [&] { return file.HeaderCounters().NextTransaction; });
}

TEST(FirebirdSession, OnAServerReadsOutsideTheTransactionAndLooksUpByKeysAlike) {
    TFirebirdServer server;
    // The test needs a running server; without one it is skipped and reports why.
    if (!server.Available()) GTEST_SKIP() << server.Problem().toStdString();
    TTillSession till(server.Location());
    TTillSession other(server.Location());
    ASSERT_TRUE(till.Connected() && other.Connected());
    ExpectReadOutsideTheSessionsTransaction(
        till.DB(), other.DB(), [&] { return server.Header().OldestSnapshot; },
        [&] { return server.Header().NextTransaction; });
    // Deletes the five members the first helper inserted, so the look-up helper can insert members
    // 1 to 3 without key collisions.
    ASSERT_TRUE(other.DB().DoExecNonQuery(u"delete from t_Member where MemberID>0"_s));
    ASSERT_TRUE(other.DB().CommitTrans());
    // The till's last ordinary select started its transaction; committing ends it before the
    // look-ups.
    ASSERT_TRUE(till.DB().CommitTrans());
    ExpectLookUpsGiveNoneOneOrSeveralRows(till.DB());
}

TEST(FirebirdSession, UnitOfWorkCommitsOrRollsBackTogether) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    // && stops at the first failure; here the second insert collides with the first.
    const bool ok = InsertWaiter(db, u"甲"_s) && InsertWaiter(db, u"甲"_s);  // duplicate key
    EXPECT_FALSE(ok);
    // EndTrans(false) rolls back, which undoes the first insert as well, and reports that the
    // rollback worked.
    EXPECT_TRUE(db.EndTrans(ok));
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Waiter"_s), 0);

    EXPECT_TRUE(InsertWaiter(db, u"乙"_s));
    // EndTrans(true) commits, so the rollback after it has nothing to undo and the count stays at
    // 1.
    EXPECT_TRUE(db.EndTrans(true));
    EXPECT_TRUE(db.RollbackTrans());
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Waiter"_s), 1);
}

TEST(FirebirdSession, NewKeysAreMaximumPlusOne) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    // An empty table starts at key 1.
    EXPECT_EQ(db.GetNextKeyID(u"t_Order"_s, u"OrderID"_s), 1);
    db.ClearParamsAndSqlText();
    db.AddInParam(u"OrderID"_s, 41);
    ASSERT_TRUE(db.DoInsert(u"t_Order"_s));
    EXPECT_EQ(db.GetNextKeyID(u"t_Order"_s, u"OrderID"_s), 42);
    db.ClearParamsAndSqlText();
    db.AddInParam(u"MemberID"_s, 3);
    // The insert takes the next key, 42, and returns it.
    EXPECT_EQ(db.DoInsert_ReturnNewNextID(u"t_Order"_s, u"OrderID"_s), 42);
    ASSERT_TRUE(db.DoDelete(u"t_Order"_s, u"OrderID"_s, 42));
    // After 42 is deleted, the maximum is 41 again, so 42 is handed out once more: keys come from
    // the stored maximum, not from a sequence.
    EXPECT_EQ(db.GetNextKeyID(u"t_Order"_s, u"OrderID"_s), 42);
    // A table that cannot be read starts at 1, like an empty one.
    EXPECT_EQ(db.GetNextKeyID(u"t_NoSuchTable"_s, u"ID"_s), 1);

    // The last key is taken: no key wraps to a negative number, nothing is inserted.
    ASSERT_TRUE(db.DoExecNonQuery(u"insert into t_Order (OrderID) values (2147483647)"_s));
    // The maximum is 2147483647, so adding 1 would overflow a 32-bit int; 0 is returned instead,
    // and the error names the value.
    EXPECT_EQ(db.GetNextKeyID(u"t_Order"_s, u"OrderID"_s), 0);
    EXPECT_TRUE(db.LastError().contains(u"2147483647"_s)) << db.LastError().toStdString();
    db.ClearParamsAndSqlText();
    db.AddInParam(u"MemberID"_s, 3);
    EXPECT_EQ(db.DoInsert_ReturnNewNextID(u"t_Order"_s, u"OrderID"_s), 0);
    // No row with a key of 0 or below was created by the refused insert.
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Order where OrderID<=0"_s), 0);
}

namespace {

// Hands out keys that another writer has taken already, a set number of times.
class TCollidingDB : public TAnyDBFirebird {
public:
    // How many more calls hand out a stale key before the real look-up takes over.
    int StaleKeys = 0;
    // While StaleKeys is positive, each call returns 1, which the first row already holds, and
    // counts down by one.
    int GetNextKeyID(const QString& ATableName, const QString& AKeyFieldName) override {
        if (StaleKeys > 0) {
            --StaleKeys;
            return 1;
        }
        return TAnyDBFirebird::GetNextKeyID(ATableName, AKeyFieldName);
    }
};

}  // namespace

// The session is built by hand so that the overriding class is the one that performs the inserts.
TEST(FirebirdSession, InsertRetriesWithTheNextKeyAfterACollision) {
    const QString path = TTestDatabase::NewDatabaseFile();
    TDmFirebird dm;
    TCollidingDB db;
    db.BindIBDatabase(&dm.IBDatabase1, &dm.IBTransaction1);
    db.SetConnectionParams(TFirebirdConnectionParams::ForFile(path));
    ASSERT_TRUE(db.OpenConnection());
    db.AddInParam(u"TransID"_s, 1);
    db.AddInParam(u"MemberID"_s, 1);
    // This first row takes TransID 1, so every stale key collides with it.
    ASSERT_TRUE(db.DoInsert(u"t_Member_Trans"_s)) << db.LastError().toStdString();

    const struct {
        int StaleKeys;
        int ExpectedKey;
    } cases[] = {{1, 2}, {2, 3}, {3, 0}};
    for (const auto& c : cases) {
        db.StaleKeys = c.StaleKeys;
        db.ClearParamsAndSqlText();
        db.AddInParam(u"MemberID"_s, 1);
        EXPECT_EQ(db.DoInsert_ReturnNewNextID(u"t_Member_Trans"_s, u"TransID"_s), c.ExpectedKey);
        // The parameters are cleared after success and after failure alike.
        EXPECT_EQ(db.Params().Count(), 0);
    }
    db.CloseConnection();
    QFile::remove(path);
}

TEST(FirebirdSession, DatedNumbers) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    // The column names follow the pattern the numbering calls use: the key column BillNo, and
    // No_Date and No_ID for the prefix "No".
    db.DoExecNonQuery(u"create table t_No (BillNo varchar(20), No_Date varchar(8), No_ID integer)"_s);
    ASSERT_TRUE(db.LastError().isEmpty()) << db.LastError().toStdString();
    // Commits the new table before any row goes into it.
    db.CommitTrans();
    const TDateTime day = EncodeDateTime(2012, 10, 24);
    // An empty table gives prefix, then the date as yyyymmdd, then 0001.
    EXPECT_EQ(db.GetNextKeyNo(u"t_No"_s, u"BillNo"_s, u"A"_s, day), u"A201210240001"_s);
    EXPECT_EQ(db.GetNextNo(u"t_No"_s, u"No"_s, day), u"201210240001"_s);

    const auto insert = [&](const QString& billNo, const QString& date, int id) {
        db.ClearParamsAndSqlText();
        db.AddInParam(u"BillNo"_s, billNo);
        db.AddInParam(u"No_Date"_s, date);
        db.AddInParam(u"No_ID"_s, id);
        ASSERT_TRUE(db.DoInsert(u"t_No"_s)) << db.LastError().toStdString();
    };
    insert(u"A201210240009"_s, u"20121024"_s, 9999);
    insert(u"B201210240050"_s, u"20121023"_s, 50);
    // A201210240009 is the highest A number of that day, so 0010 follows; the B row has another
    // prefix and is ignored.
    EXPECT_EQ(db.GetNextKeyNo(u"t_No"_s, u"BillNo"_s, u"A"_s, day), u"A201210240010"_s);
    // No_ID 9999 on 20121024 gives 10000, and the number widens to five digits rather than
    // wrapping; the row dated 20121023 does not count.
    EXPECT_EQ(db.GetNextNo(u"t_No"_s, u"No"_s, day), u"2012102410000"_s);
    insert(u"A20121024X"_s, u"x"_s, 0);
    // With a stored number whose ending is not numeric, the count for prefix A restarts at 0001,
    // even though A201210240009 is still stored.
    EXPECT_EQ(db.GetNextKeyNo(u"t_No"_s, u"BillNo"_s, u"A"_s, day), u"A201210240001"_s);
}

TEST(FirebirdSession, ServerClockAndConnectionNames) {
    TTestDatabase t;
    EXPECT_GT(t.DB().GetServerDateTime(), EncodeDateTime(2020, 1, 1));

    TFirebirdConnectionParams params = TFirebirdConnectionParams::ForFile(u"/data/db.dat"_s);
    EXPECT_EQ(params.DatabaseName(), u"/data/db.dat"_s);
    params.ServerIP = u"shop-pc"_s;
    params.ServerPort = 3051;
    // The name is the server and the path joined by a colon; the port set above does not appear in
    // it.
    EXPECT_EQ(params.DatabaseName(), u"shop-pc:/data/db.dat"_s);

    // Local paths, a Windows drive letter whose colon is not read as a server separator, a host
    // name, and an address with a port after a slash.
    const struct {
        QString Location, Server, Path;
    } locations[] = {
        {u"/data/db.dat"_s, QString(), u"/data/db.dat"_s},
        {u"C:\\salon\\db.dat"_s, QString(), u"C:\\salon\\db.dat"_s},
        {u"shop-pc:/data/db.dat"_s, u"shop-pc"_s, u"/data/db.dat"_s},
        {u"192.168.1.10/3051:D:\\salon\\db.dat"_s, u"192.168.1.10/3051"_s, u"D:\\salon\\db.dat"_s},
    };
    for (const auto& l : locations) {
        const TFirebirdConnectionParams located = TFirebirdConnectionParams::ForLocation(l.Location);
        EXPECT_EQ(located.ServerIP, l.Server) << l.Location.toStdString();
        EXPECT_EQ(located.AliasName, l.Path) << l.Location.toStdString();
        // Splitting the location and joining it again gives back exactly the text that was given.
        EXPECT_EQ(located.DatabaseName(), l.Location);
        EXPECT_EQ(located.ConnectTimeoutSeconds > 0, !l.Server.isEmpty())
            << "only a server can keep us waiting";
    }
}

TEST(FirebirdSession, MissingFileDoesNotConnect) {
    TDmFirebird dm;
    TAnyDBFirebird db;
    db.BindIBDatabase(&dm.IBDatabase1, &dm.IBTransaction1);
    db.SetConnectionParams(TFirebirdConnectionParams::ForFile(u"/nonexistent/db.dat"_s));
    // A missing file makes OpenConnection fail; the calls after it fail quietly instead of
    // throwing.
    EXPECT_FALSE(db.OpenConnection());
    EXPECT_FALSE(db.IsConnected());
    EXPECT_FALSE(db.LastError().isEmpty());
    EXPECT_FALSE(db.DoExecNonQuery(u"insert into t_Waiter(WaiterName) values('a')"_s));
    EXPECT_FALSE(db.DoSelect_DataSet(u"select * from t_Waiter"_s)->Active());
}

TEST(FirebirdSession, ReopenAndLocateReturnsToTheSameRow) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    for (int id : {1, 2, 3}) InsertMember(db, id, id * 10.0);
    auto members = db.DoSelect_DataSet(u"select * from t_Member order by MemberID"_s);
    // Record 1 holds MemberID 2, because after the reopen the same member is found again; record
    // numbers therefore count from 0.
    members->SetRecNo(1);
    InsertMember(db, 0, 0);  // sorts first: the row we were on moves down
    // Member 0 now sorts first, so the row is found by its MemberID value, not by its old
    // position.
    ReopenAndLocate(*members, u"MemberID"_s);
    EXPECT_EQ(members->RecordCount(), 4);
    EXPECT_EQ(members->FieldByName(u"MemberID"_s)->AsInteger(), 2);
}

// Statements are prepared once and their column layouts kept: a record class read from statements that
// give its columns in other orders takes each value from the right column every time.
TEST(FirebirdSession, ARecordClassReadsEachStatementByItsOwnColumns) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    db.ClearParamsAndSqlText();
    db.AddInParam(u"WaiterName"_s, u"甲"_s);
    db.AddInParam(u"Remarks"_s, u"早班"_s);
    ASSERT_TRUE(db.DoInsert(u"t_Waiter"_s)) << db.LastError().toStdString();
    const QString straight = u"select WaiterName, Remarks from t_Waiter"_s;
    // The aliases swap the columns, so the names the record class reads now point to the other
    // values.
    const QString swapped = u"select Remarks as WaiterName, WaiterName as Remarks from t_Waiter"_s;
    // The second pass runs both statements again, after their column layouts have been kept.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& sql : {straight, swapped}) {
            TEntity_Waiter waiter;
            // ReadFromDataset returns the names of the fields it filled.
            ASSERT_EQ(waiter.ReadFromDataset(*db.DoSelect_DataSet(sql)), u"WaiterName,Remarks"_s);
            const bool isSwapped = sql == swapped;
            EXPECT_EQ(waiter.WaiterName, isSwapped ? u"早班"_s : u"甲"_s) << sql.toStdString();
            EXPECT_EQ(waiter.Remarks, isSwapped ? u"甲"_s : u"早班"_s) << sql.toStdString();
        }
    }
}

TEST(LiveDataSet, CachedEditsReachTheDatabaseOnlyWhenApplied) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    for (const QString& name : {u"甲"_s, u"乙"_s, u"丙"_s}) ASSERT_TRUE(InsertWaiter(db, name));
    TLiveDataSet lines;
    lines.CachedUpdates = true;
    lines.InsertSQL = u"insert into t_Waiter(WaiterName, Remarks) values(:WaiterName, :Remarks)"_s;
    // OLD_WaiterName stands for the value the row had when it was read, so a renamed row is still
    // found by its stored name.
    lines.ModifySQL =
        u"update t_Waiter set WaiterName=:WaiterName, Remarks=:Remarks where WaiterName=:OLD_WaiterName"_s;
    lines.DeleteSQL = u"delete from t_Waiter where WaiterName=:OLD_WaiterName"_s;
    db.ClearParamsAndSqlText();
    db.AddSqlText(u"select * from t_Waiter order by WaiterName"_s);
    ASSERT_TRUE(db.OpenLiveDataSet(lines));
    ASSERT_EQ(lines.RecordCount(), 3);

    ASSERT_TRUE(lines.Locate(u"WaiterName"_s, u"乙"_s));
    lines.FieldByName(u"WaiterName"_s)->SetValue(u"乙二"_s);
    ASSERT_TRUE(lines.Post());
    ASSERT_TRUE(lines.Locate(u"WaiterName"_s, u"丙"_s));
    ASSERT_TRUE(lines.Delete());
    lines.Append();
    lines.FieldByName(u"WaiterName"_s)->SetValue(u"丁"_s);
    lines.Append();  // posts 丁, then a row that is dropped again before it is ever written
    lines.FieldByName(u"WaiterName"_s)->SetValue(u"戊"_s);
    ASSERT_TRUE(lines.Delete());
    EXPECT_TRUE(lines.UpdatesPending());
    // Until ApplyUpdates runs, the database still holds the three original rows.
    EXPECT_EQ(db.DoSelect_StringList(u"select WaiterName from t_Waiter order by WaiterName"_s),
              (QStringList{u"丙"_s, u"甲"_s, u"乙"_s}));

    // ApplyUpdates writes the cached edits inside the session's transaction, CommitTrans makes
    // them permanent, and CommitUpdates then clears the cache.
    ASSERT_TRUE(lines.ApplyUpdates()) << db.LastError().toStdString();
    ASSERT_TRUE(db.CommitTrans());
    lines.CommitUpdates();
    EXPECT_FALSE(lines.UpdatesPending());
    EXPECT_EQ(db.DoSelect_StringList(u"select WaiterName from t_Waiter order by WaiterName"_s),
              (QStringList{u"丁"_s, u"甲"_s, u"乙二"_s}));
}

TEST(LiveDataSet, FailedApplyKeepsTheEditsForAnotherTry) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    ASSERT_TRUE(InsertWaiter(db, u"甲"_s));
    ASSERT_TRUE(db.CommitTrans());
    TLiveDataSet waiters;
    waiters.CachedUpdates = true;
    waiters.InsertSQL = u"insert into t_Waiter(WaiterName) values(:WaiterName)"_s;
    db.ClearParamsAndSqlText();
    db.AddSqlText(u"select * from t_Waiter"_s);
    ASSERT_TRUE(db.OpenLiveDataSet(waiters));
    // 乙 is new, while 甲 collides with the row already stored.
    for (const QString& name : {u"乙"_s, u"甲"_s}) {  // the second collides with the stored row
        waiters.Append();
        waiters.FieldByName(u"WaiterName"_s)->SetValue(name);
    }
    EXPECT_FALSE(waiters.ApplyUpdates());
    // The rollback also undoes 乙, which went in before the collision, and the count of 1 confirms
    // it.
    EXPECT_TRUE(db.RollbackTrans());
    // The failed apply keeps every cached edit for another try.
    EXPECT_TRUE(waiters.UpdatesPending());
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Waiter"_s), 1);

    waiters.Last();
    // The last appended row, the colliding 甲, becomes 丙, so the second apply inserts 乙 and 丙.
    waiters.FieldByName(u"WaiterName"_s)->SetValue(u"丙"_s);
    EXPECT_TRUE(waiters.ApplyUpdates());
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Waiter"_s), 3);

    waiters.CancelUpdates();
    // Cancelling drops the cached rows, and the dataset is back to the one stored row it was
    // opened with.
    EXPECT_EQ(waiters.RecordCount(), 1);
}

TEST(TxFirebird, OtherDatabaseFiles) {
    TTestDatabase t;
    ASSERT_TRUE(InsertWaiter(t.DB(), u"甲"_s));
    ASSERT_TRUE(t.DB().CommitTrans());
    t.DB().CloseConnection();  // one process may hold a file; our own attachments share it

    const QString other = TTestDatabase::NewDatabaseFile();
    EXPECT_TRUE(TxFirebird::IsValidFdb(other));
    EXPECT_FALSE(TxFirebird::IsValidFdb(other + u".missing"_s));
    // Spaces around the names in the list are ignored, and every listed table has to exist.
    EXPECT_TRUE(TxFirebird::IsExistTables(other, u" t_Member , t_Order,t_Sys"_s));
    EXPECT_FALSE(TxFirebird::IsExistTables(other, u"t_Member,t_Nothing"_s));

    auto first = TxFirebird::CreateIBDatabaseWithTrans(t.Path());
    auto second = TxFirebird::CreateIBDatabaseWithTrans(other);
    first->Open();
    second->Open();
    EXPECT_TRUE(TxFirebird::IsSameTable(*first, *second, u"t_Member"_s));
    EXPECT_EQ(CountRecords(*first, u"t_Waiter"_s), 1);
    // CountRecords on an unknown table throws TFbError instead of returning a count.
    EXPECT_THROW(CountRecords(*first, u"t_Nothing"_s), TFbError);
    TxFirebird::FreeIBDatabaseWithTrans(first);
    // FreeIBDatabaseWithTrans also sets the caller's pointer to null.
    EXPECT_EQ(first, nullptr);

    // Every table of the file is emptied, t_Sys included, while the other open file keeps its row.
    EXPECT_TRUE(TxFirebird::DeleteAllTableRecords(t.Path()));
    EXPECT_EQ(CountRecords(*second, u"t_Sys"_s), 1);
    auto emptied = TxFirebird::CreateIBDatabaseWithTrans(t.Path());
    emptied->Open();
    EXPECT_EQ(CountRecords(*emptied, u"t_Sys"_s), 0);
    EXPECT_EQ(CountRecords(*emptied, u"t_Waiter"_s), 0);
    QFile::remove(other);
}
