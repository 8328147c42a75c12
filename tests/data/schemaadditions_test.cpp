/*
 * Tests schema additions on Firebird: every addition statement maps to a tagged object name, a
 * script splits into statements while honouring "set term", and AddMissing restores dropped
 * objects on a live test database. It keeps the data already there and succeeds again when nothing
 * is missing.
 */
#include "data/schemaadditions.h"

#include <gtest/gtest.h>

#include "data/firebird/databasefile.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

TEST(SchemaAdditionsTest, EveryStatementNamesTheObjectItMakes) {
    const QStringList statements = TDatabaseFile::AdditionStatements();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(statements.isEmpty());
    for (const QString& statement : statements)
        EXPECT_FALSE(TDatabaseFile::ObjectMadeBy(statement).isEmpty()) << statement.toStdString();

    const QList<std::pair<QString, QString>> forms = {
        {u"create table t_A (X integer)"_s, u"T:T_A"_s},
        {u"CREATE UNIQUE DESCENDING INDEX ix_A on t_A (X)"_s, u"I:IX_A"_s},
        {u"create sequence g_A"_s, u"S:G_A"_s},
        {u"alter table t_A add Y double precision"_s, u"C:T_A.Y"_s},
        {u"create trigger t_A_Written for t_A after update as begin end"_s, u"R:T_A_WRITTEN"_s},
        {u"alter table t_A add constraint pk_A primary key (X)"_s, QString()},
        {u"insert into t_A values (1)"_s, QString()},
    };
    for (const auto& [statement, object] : forms)
        EXPECT_EQ(TDatabaseFile::ObjectMadeBy(statement), object) << statement.toStdString();
}

TEST(SchemaAdditionsTest, TriggerBodiesEndWhereTheScriptSetsTheTerminator) {
    // Line comments are skipped and statements end at the current terminator. Inside the "set term
    // ^" block, the semicolon in the trigger body does not split it, and the set term lines yield
    // no statement of their own.
    const QString script =
        u"-- a comment; not a statement\ncreate table t_A (X integer);\nset term ^ ;\n"
        "create trigger t_A_Written for t_A after update as\nbegin\n  x = 1;\nend^\nset term ; ^\n"
        "create sequence g_A; create sequence g_B;\n"_s;
    EXPECT_EQ(TDatabaseFile::SplitScript(script),
              (QStringList{u"create table t_A (X integer)"_s,
                           u"create trigger t_A_Written for t_A after update as\nbegin\n  x = 1;\nend"_s,
                           u"create sequence g_A"_s, u"create sequence g_B"_s}));
}

// A database made before the additions (here: one that lost them) gets them back, with what it held kept,
// and a second opening changes nothing.
TEST(SchemaAdditionsTest, AnOlderDatabaseGetsWhatItLacks) {
    TTestDatabase database;
    TAnyDB& db = database.DB();
    // A failed drop shows up as a non-empty LastError, and each drop is committed before the next
    // one.
    for (const QString& drop : {u"drop table t_Sales_Month"_s, u"drop index ix_Sales_MonthSum_Month"_s}) {
        db.DoExecNonQuery(drop);
        ASSERT_TRUE(db.LastError().isEmpty() && db.CommitTrans()) << db.LastError().toStdString();
    }
    // A row in a table that was not dropped, to show that AddMissing leaves existing data in
    // place.
    ASSERT_TRUE(
        db.DoExecNonQuery(u"insert into t_Sales_MonthSum (MonthStart, LineKind) values ('2026-11-01', 1)"_s));
    ASSERT_TRUE(db.CommitTrans());

    QString failure;
    ASSERT_TRUE(TSchemaAdditions::AddMissing(db, &failure)) << failure.toStdString();
    // The dropped table is created again, empty.
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Sales_Month"_s), 0);
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Sales_MonthSum"_s), 1);
    EXPECT_EQ(db.DoSelect_ScalarInt(
                  u"select count(*) from rdb$indices where rdb$index_name = 'IX_SALES_MONTHSUM_MONTH'"_s),
              1);
    // A second run on a database that already has every object must still succeed.
    ASSERT_TRUE(TSchemaAdditions::AddMissing(db, &failure)) << failure.toStdString();
}
