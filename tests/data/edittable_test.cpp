#include <gtest/gtest.h>

#include "data/edittable.h"
#include "data/firebird/fbtransaction.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

// A row the database took but whose commit then failed is not saved: Save says so with the database's
// reason, and nothing of it is left for the next unit of work to commit.
TEST(EditTable, ASaveWhoseCommitFailsIsRefusedAndLeavesNothing) {
    TTestDatabase database;
    TAnyDB& db = database.DB();
    for (const QString& sql : {
             u"create exception commit_refused 'the commit was refused'"_s,
             u"create trigger refuse_commit on transaction commit as begin "
             "if (rdb$get_context('USER_TRANSACTION', 'REFUSE') = '1') then exception commit_refused; end"_s,
         }) {
        TFbTransaction& ddl = database.Dm().IBTransaction1;
        if (!ddl.Active()) ddl.StartTransaction();
        ddl.ExecuteImmediate(sql);  // no rows to count: the session's DoExecNonQuery would call it a failure
        ASSERT_TRUE(db.CommitTrans());
    }
    TEditTable waiters(db, u"t_Waiter"_s, {u"WaiterName"_s}, u"WaiterName"_s);
    ASSERT_TRUE(waiters.Open(u"select * from t_Waiter"_s));
    ASSERT_TRUE(waiters.Append());
    waiters.DataSet.FieldByName(u"WaiterName"_s)->SetValue(u"张三"_s);
    ASSERT_EQ(db.DoSelect_ScalarInt(
                  u"select rdb$set_context('USER_TRANSACTION', 'REFUSE', '1') from rdb$database"_s),
              0);

    EXPECT_FALSE(waiters.Save());
    EXPECT_TRUE(db.LastError().contains(u"the commit was refused"_s)) << db.LastError().toStdString();
    EXPECT_TRUE(db.CommitTrans());
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Waiter"_s), 0);
}
