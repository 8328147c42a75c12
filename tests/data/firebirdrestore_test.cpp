#include <gtest/gtest.h>

#include "core/datetime.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbtransaction.h"
#include "data/firebird/firebirdrestore.h"
#include "data/firebird/xfirebird.h"
#include "support/damageddatabase.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

void Execute(TTestDatabase& ADatabase, const QStringList& AStatements) {
    TFbTransaction& transaction = ADatabase.Dm().IBTransaction1;
    if (!transaction.Active()) transaction.StartTransaction();
    for (const QString& sql : AStatements) {
        transaction.ExecuteImmediate(sql);
        transaction.Commit();
        transaction.StartTransaction();
    }
}

// A backup of an older structure: its t_Member lacks a number, a flag and a text column, its service
// lines lack a column added since, it has a table the program no longer knows and lacks one the target has,
// and its waiters' remarks may be longer than the current ones.
class FirebirdRestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Execute(FBackup, {u"alter table t_Member drop Point, drop IsLost, drop MobileNumber"_s,
                          u"alter table t_Service_Out drop UnitCommission"_s,
                          u"insert into t_Service_Out (OutID, OrderID, OutQty) values (1, 1, 1)"_s,
                          u"alter table t_Waiter alter Remarks type varchar(400)"_s,
                          u"create table t_Old (x integer)"_s, u"insert into t_Old values (1)"_s,
                          u"update t_Sys set Club_Name = '旧店名'"_s,
                          u"insert into t_Waiter (WaiterName) values ('amy')"_s,
                          u"insert into t_Waiter values ('cat', rpad('x', 300, 'x'))"_s,
                          u"insert into t_Waiter (WaiterName) values ('bob')"_s});
        TAnyDB& db = FBackup.DB();
        for (int id = 1; id <= 3; ++id) {
            db.ClearParamsAndSqlText();
            db.AddInParam(u"MemberID"_s, id);
            db.AddInParam(u"MemberName"_s, u"会员%1"_s.arg(id));
            db.AddInParam(u"Balance"_s, 100.5 * id);
            db.AddInParam_Memo(u"MemberRemarks"_s, u"备注"_s + QString(20000, u'长'));
            db.AddInParam(u"MemberBirth"_s, VarFromDateTime(EncodeDateTime(1990, 2, id, 13, 45)));
            ASSERT_TRUE(db.DoInsert(u"t_Member"_s)) << db.LastError().toStdString();
        }
        ASSERT_TRUE(db.CommitTrans());
        FBackup.DB().CloseConnection();
        // The target is a delivered database with rows of its own, which the restore replaces.
        ASSERT_TRUE(FTarget.Dm().IBDatabase1.ForcedWrites());
        Execute(FTarget, {u"update t_Sys set Club_Name = '新店名'"_s,
                          u"insert into t_Waiter (WaiterName) values ('zoe')"_s,
                          u"create table t_New (x integer)"_s, u"insert into t_New values (2)"_s});
        FTarget.DB().CloseConnection();
    }

    TTestDatabase FBackup;
    TTestDatabase FTarget;
};

// Every row of a query as one text, its values joined.
QStringList Rows(TAnyDB& ADb, const QString& ASql) {
    QStringList rows;
    const auto data = ADb.DoSelect_DataSet(ASql);
    for (data->First(); !data->Eof(); data->Next()) {
        QStringList values;
        for (const TField* field : data->Fields())
            values << (field->IsNull() ? u"<null>"_s : field->AsString());
        rows << values.join(u'|');
    }
    return rows;
}

TEST_F(FirebirdRestoreTest, FillsTheCurrentStructureFromAnOlderBackup) {
    QList<TRestoreProgress> progress;
    QStringList errors;
    {
        TFirebirdRestore restore(FTarget.Path(), FBackup.Path());
        restore.OnProgress = [&](const TRestoreProgress& AProgress) { progress << AProgress; };
        ASSERT_TRUE(restore.OpenDatabase());
        EXPECT_TRUE(restore.CopyRecords_AllTables());
        errors = restore.ErrorList();
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(u"恢复 T_WAITER 时出现异常，"_s)) << errors[0].toStdString();

    ASSERT_TRUE(FTarget.DB().OpenConnection());
    // The target was filled without waiting for the disk, and got its own setting back.
    EXPECT_TRUE(FTarget.Dm().IBDatabase1.ForcedWrites());
    TAnyDB& db = FTarget.DB();
    EXPECT_EQ(db.DoSelect_StringList(u"select WaiterName from t_Waiter order by WaiterName"_s),
              (QStringList{u"amy"_s, u"bob"_s}));
    EXPECT_EQ(db.DoSelect_ScalarStr(u"select Club_Name from t_Sys"_s), u"旧店名"_s);
    EXPECT_FALSE(TablesExist(FTarget.Dm().IBDatabase1, u"t_Old"_s));
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_New"_s), 0);
    const auto members = db.DoSelect_DataSet(u"select * from t_Member order by MemberID"_s);
    ASSERT_EQ(members->RecordCount(), 3);
    members->Last();
    EXPECT_EQ(members->FieldByName(u"MemberName"_s)->AsString(), u"会员3"_s);
    // The indexes switched off for the copy are on again.
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from rdb$indices where rdb$index_inactive = 1"_s), 0);
    EXPECT_DOUBLE_EQ(members->FieldByName(u"Balance"_s)->AsFloat(), 301.5);
    EXPECT_EQ(members->FieldByName(u"MemberRemarks"_s)->AsString(), u"备注"_s + QString(20000, u'长'));
    EXPECT_EQ(members->FieldByName(u"MemberBirth"_s)->AsDateTime(), EncodeDateTime(1990, 2, 3, 13, 45));
    // Missing in the backup: numbers and flags 0, text NULL.
    EXPECT_EQ(members->FieldByName(u"Point"_s)->Value(), QVariant(0));
    EXPECT_EQ(members->FieldByName(u"IsLost"_s)->Value(), QVariant(0));
    EXPECT_TRUE(members->FieldByName(u"MobileNumber"_s)->IsNull());
    EXPECT_TRUE(members->FieldByName(u"IdentityCardNumber"_s)->IsNull());
    // A column added since, which older rows never had, is unknown rather than 0.
    EXPECT_EQ(Rows(db, u"select OutQty, UnitCommission from t_Service_Out"_s), QStringList{u"1|<null>"_s});

    ASSERT_FALSE(progress.isEmpty());
    bool memberDone = false;
    for (const TRestoreProgress& p : progress) memberDone |= p.Text == u"正在恢复T_MEMBER...  (3/3)"_s;
    EXPECT_TRUE(memberDone);
}

// Members 4 to 1500 beside the fixture's three: NULL and non-NULL texts and blobs, and two blobs of 4 MB
// in a row.
const QString FillMembersSql =
    uR"(execute block as
declare i integer = 4;
declare big blob sub_type text;
begin
  big = rpad('', 16000, '大');
  while (i <= 10) do
  begin
    big = big || big;
    i = i + 1;
  end
  i = 4;
  while (i <= 1500) do
  begin
    insert into t_Member (MemberID, CardCode, MemberName, Balance, MemberBirth, MemberRemarks, SysRemarks)
    values (:i, iif(mod(:i, 5) = 0, null, 'C' || :i), '会员' || :i, :i * 0.25,
      dateadd(:i minute to timestamp '2001-02-03 04:05:06'), iif(mod(:i, 3) = 0, null, '备注' || :i),
      iif(:i in (101, 102), :big || :i, null));
    i = i + 1;
  end
end)"_s;

const QString MembersSql =
    u"select MemberID, CardCode, MemberName, Balance, MemberBirth, MemberRemarks, SysRemarks "
    "from t_Member order by MemberID"_s;

// The keys of the member table with their index and its direction.
const QString MemberKeysSql =
    u"select c.rdb$constraint_name, c.rdb$constraint_type, c.rdb$index_name, i.rdb$index_type "
    "from rdb$relation_constraints c join rdb$indices i on i.rdb$index_name = c.rdb$index_name "
    "where c.rdb$relation_name = 'T_MEMBER' order by 1"_s;

QStringList RestoreInto(TTestDatabase& ATarget, TTestDatabase& ABackup) {
    ABackup.DB().CloseConnection();
    ATarget.DB().CloseConnection();
    TFirebirdRestore restore(ATarget.Path(), ABackup.Path());
    if (!restore.OpenDatabase()) return {u"not opened"_s};
    restore.CopyRecords_AllTables();
    return restore.ErrorList();
}

}  // namespace

// Rows travel from the backup in blocks bounded by their count and their blobs' size, and a large table
// goes in with its keys built afterwards: every value arrives unchanged, and the keys are back as they were.
TEST_F(FirebirdRestoreTest, CopiesEveryValueOfALargeTable) {
    ASSERT_TRUE(FBackup.DB().OpenConnection());
    Execute(FBackup, {FillMembersSql});
    const QStringList backedUp = Rows(FBackup.DB(), MembersSql);
    ASSERT_EQ(backedUp.size(), 1500);
    ASSERT_GE(backedUp.size(), TFirebirdRestore::DeferKeysFromRows);
    ASSERT_TRUE(FTarget.DB().OpenConnection());
    const QStringList keys = Rows(FTarget.DB(), MemberKeysSql);
    ASSERT_FALSE(keys.isEmpty());

    EXPECT_EQ(RestoreInto(FTarget, FBackup).size(), 1);  // the long waiter's remark, as above

    ASSERT_TRUE(FTarget.DB().OpenConnection());
    EXPECT_TRUE(Rows(FTarget.DB(), MembersSql) == backedUp);
    EXPECT_EQ(Rows(FTarget.DB(), MemberKeysSql), keys);
}

// A backup whose members break the key (it had none): the second row of a member number is refused on its
// own, the others arrive, and the key is in place.
TEST_F(FirebirdRestoreTest, ARowThatBreaksAKeyIsRefusedAlone) {
    ASSERT_TRUE(FBackup.DB().OpenConnection());
    Execute(FBackup, {uR"(execute block as
declare c varchar(63);
begin
  select trim(rdb$constraint_name) from rdb$relation_constraints
  where rdb$relation_name = 'T_MEMBER' and rdb$constraint_type = 'PRIMARY KEY' into :c;
  execute statement 'alter table t_Member drop constraint ' || c;
end)"_s,
                      FillMembersSql, u"insert into t_Member (MemberID, MemberName) values (10, '重复')"_s});
    const QStringList backedUp = Rows(FBackup.DB(), MembersSql);
    ASSERT_TRUE(FTarget.DB().OpenConnection());
    const QStringList keys = Rows(FTarget.DB(), MemberKeysSql);

    const QStringList errors = RestoreInto(FTarget, FBackup);
    ASSERT_EQ(errors.size(), 2) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(errors.filter(u"T_MEMBER"_s).size() == 1) << errors.join(u'\n').toStdString();

    ASSERT_TRUE(FTarget.DB().OpenConnection());
    QStringList withoutSecond = backedUp;
    withoutSecond.removeIf([](const QString& ARow) { return ARow.startsWith(u"10|<null>|重复"_s); });
    EXPECT_EQ(withoutSecond.size(), backedUp.size() - 1);
    EXPECT_TRUE(Rows(FTarget.DB(), MembersSql) == withoutSecond);
    EXPECT_EQ(Rows(FTarget.DB(), MemberKeysSql), keys);
}

TEST_F(FirebirdRestoreTest, AFileThatIsNoDatabaseDoesNotOpen) {
    TFirebirdRestore restore(FTarget.Path(), FTarget.Path() + u".missing"_s);
    EXPECT_FALSE(restore.OpenDatabase());
    EXPECT_FALSE(restore.FailureReason().isEmpty());
}

// Rows whose long texts lie on damaged pages can be counted but not read: the restore stops at their table
// instead of leaving it short.
TEST_F(FirebirdRestoreTest, ATableThatCannotBeReadStopsTheRestore) {
    BreakBlobPages(FBackup.Path());
    TFirebirdRestore restore(FTarget.Path(), FBackup.Path());
    ASSERT_TRUE(restore.OpenDatabase());
    EXPECT_FALSE(restore.CopyRecords_AllTables());
    EXPECT_EQ(restore.FailedTable(), u"T_MEMBER"_s);
    EXPECT_FALSE(restore.FailureReason().isEmpty());
    // The tables after it were not copied.
    restore.CloseDatabases();
    ASSERT_TRUE(FTarget.DB().OpenConnection());
    EXPECT_EQ(FTarget.DB().DoSelect_StringList(u"select WaiterName from t_Waiter"_s), QStringList{u"zoe"_s});
}
