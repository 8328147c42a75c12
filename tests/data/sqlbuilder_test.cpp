/*
 * Tests TAnyDB's SQL building and checks without a server: parameters turned into where, insert
 * and update texts, detection of an existing where clause, and refusal of update or delete with no
 * where. It also covers removing parameters by name, rewriting named placeholders to ? for the
 * Firebird client, and cutting values to per-name length limits. TRecordingDB overrides
 * ExecuteNonQuery so the final text is captured instead of run.
 */
#include <gtest/gtest.h>

#include "core/messagesink.h"
#include "data/anydb.h"
#include "data/firebird/sqlplaceholders.h"
#include "data/paramsizelist.h"

using namespace Qt::StringLiterals;

namespace {

// A session that records what it would run instead of running it.
class TRecordingDB : public TAnyDB {
public:
    // Each text that passed the where check, in the order it was run.
    QStringList Executed;
    int ExecuteNonQuery(bool AClearSqlImmediately) override {
        // Only text that passes CheckSQL_UpdateDeleteExistWhere is recorded and reports one row;
        // refused text is not recorded and reports 0.
        const int rows = CheckSQL_UpdateDeleteExistWhere(true) ? (Executed << SqlText(), 1) : 0;
        // The clear comes after the check and the recording, so the text is still there to record.
        if (AClearSqlImmediately) ClearParamsAndSqlText();
        return rows;
    }
};

}  // namespace

TEST(SqlBuilder, GeneratedTexts) {
    TAnyDB db;
    db.AddInParam(u"Balance"_s, 10.0);
    db.AddInParam(u"Point"_s, 3);
    db.AddWhereParam(u"A"_s, 1);
    db.AddWhereParam(u"B"_s, 2);
    // Where parameters are joined with " and " behind a leading space, and in parameters give
    // insert columns and update Set pairs in the order they were added.
    EXPECT_EQ(db.Params().GetWhereSqlText(), u" where A=:A and B=:B"_s);
    EXPECT_EQ(db.Params().GetInsertSqlText(u"t_Member"_s),
              u"Insert Into t_Member(Balance,Point) Values(:Balance,:Point)"_s);
    EXPECT_EQ(db.Params().GetUpdateSqlText(u"t_Member"_s),
              u"Update t_Member Set Balance=:Balance,Point=:Point "_s);

    TAnyDB none;
    none.AddWhereParam(u"MemberID"_s, 1);
    // With only where parameters, the insert and update texts are empty, and an empty list gives
    // an empty where text.
    EXPECT_EQ(none.Params().GetInsertSqlText(u"t_Member"_s), QString());
    EXPECT_EQ(none.Params().GetUpdateSqlText(u"t_Member"_s), QString());
    EXPECT_EQ(TAnyDB().Params().GetWhereSqlText(), QString());
}

TEST(SqlBuilder, GuardedUpdateText) {
    TRecordingDB db;
    db.AddInParam(u"Balance"_s, 80.0);
    db.AddWhereParam(u"MemberID"_s, 7);
    // The three-argument form names the column, the placeholder and the old value; the column is
    // wrapped in coalesce(…, 0), so a null balance compares equal to an old value of zero.
    db.AddWhereParam(u"Balance"_s, u"AOldBalance"_s, 100.0);
    EXPECT_TRUE(db.DoUpdate(u"t_Member"_s));
    ASSERT_EQ(db.Executed.size(), 1);
    // DoUpdate joins the Set text and the where text with CRLF and ends the statement with CRLF.
    EXPECT_EQ(
        db.Executed[0],
        u"Update t_Member Set Balance=:Balance \r\n where MemberID=:MemberID and coalesce(Balance, 0)=:AOldBalance\r\n"_s);
}

TEST(SqlBuilder, WhereDetection) {
    // "where" counts in any letter case after a space or a line break, but not inside a longer
    // identifier such as t_Memberwhere or wherever.
    const struct {
        const char16_t* Text;
        bool HasWhere;
    } cases[] = {
        {u"select * from t_Member where CardNo=:CardNo", true},
        {u"select * from t_Member WHERE CardNo=:CardNo", true},
        {u"select * from t_Member\r\nwhere CardNo=:CardNo", true},
        {u"select * from t_Member\r\nWhere CardNo=:CardNo", true},
        {u"select * from t_Memberwhere", false},
        {u"select wherever from t_Member", false},
        {u"select * from t_Member", false},
    };
    for (const auto& c : cases) {
        TAnyDB db;
        db.SetSqlText(QString::fromUtf16(c.Text));
        EXPECT_EQ(db.ExistWhereSQL(), c.HasWhere) << QString::fromUtf16(c.Text).toStdString();
    }
}

TEST(SqlBuilder, UpdateTextThatAlreadyBeginsWithUpdate) {
    TRecordingDB db;
    db.SetSqlText(u"update t_Order set CashDateTime=null"_s);
    // Text that already starts with update is kept, and the where built from the key name and
    // value is appended.
    EXPECT_TRUE(db.DoUpdate(u"t_Order"_s, u"OrderID"_s, 5));
    EXPECT_EQ(db.Executed.last(), u"update t_Order set CashDateTime=null\r\n where OrderID=:OrderID\r\n"_s);

    // When the text already holds a where, only the trailing CRLF is added.
    db.SetSqlText(u"update t_Order set CashDateTime=null where OrderID=:OrderID"_s);
    EXPECT_TRUE(db.DoUpdate(u"t_Order"_s, u"OrderID"_s, 5));
    EXPECT_EQ(db.Executed.last(), u"update t_Order set CashDateTime=null where OrderID=:OrderID\r\n"_s);
}

TEST(SqlBuilder, DeleteTexts) {
    TRecordingDB db;
    // With a bare table name as the SQL text, DoDelete prefixes "delete from" and adds the where
    // from the parameters.
    db.AddSqlText(u"t_Goods_Out"_s);
    db.AddWhereParam(u"OutID"_s, 3);
    EXPECT_TRUE(db.DoDelete());
    EXPECT_EQ(db.Executed.last(), u"delete from t_Goods_Out \r\n where OutID=:OutID\r\n"_s);

    EXPECT_TRUE(db.DoDelete(u"t_Waiter"_s, u"WaiterName"_s, u"小李"_s));
    EXPECT_EQ(db.Executed.last(), u"delete from t_Waiter \r\n where WaiterName=:WaiterName\r\n"_s);

    // A full delete statement passed as the first argument is used as it is.
    EXPECT_TRUE(db.DoDelete(u"delete from t_Order where OrderID=:OrderID"_s, u"OrderID"_s, 1));
    EXPECT_EQ(db.Executed.last(), u"delete from t_Order where OrderID=:OrderID\r\n"_s);
}

TEST(SqlBuilder, UpdateOrDeleteWithoutWhereIsRefusedWithABox) {
    QStringList boxes;
    // The handler takes the place of the message box: it records each text, checks for an empty
    // caption and the error icon, and returns IDOK as the box's answer.
    MessageSink::SetHandler([&](const QString& text, const QString& caption, int flags) {
        boxes << text;
        EXPECT_TRUE(caption.isEmpty());
        EXPECT_EQ(flags, MB_ICONERROR);
        return IDOK;
    });
    TRecordingDB db;
    // The update and the delete without where each raise one box and are never recorded; only the
    // insert reaches Executed.
    EXPECT_FALSE(db.DoExecNonQuery(u"Update t_Member set Balance=0"_s));
    EXPECT_FALSE(db.DoExecNonQuery(u"delete from t_Member"_s));
    EXPECT_TRUE(db.DoExecNonQuery(u"insert into t_Waiter(WaiterName) values('a')"_s));
    // The lambda captures boxes by reference, and boxes ends with this test.
    MessageSink::SetHandler(nullptr);
    EXPECT_EQ(boxes, (QStringList{u"Update语句中Where条件不能为空"_s, u"Delete语句中Where条件不能为空"_s}));
    EXPECT_EQ(db.Executed.size(), 1);
}

TEST(SqlBuilder, DeleteParamRemovesTheLastOfThatName) {
    TAnyDB db;
    db.AddInParam(u"OutID"_s, 1);
    db.AddInParam(u"OrderID"_s, 2);
    db.AddInParam(u"OutID"_s, 3);
    // The name matches regardless of case and the last OutID (value 3) is removed, so the first
    // OutID with value 1 stays at index 0.
    EXPECT_TRUE(db.DeleteParam(u"outid"_s));
    ASSERT_EQ(db.Params().Count(), 2);
    EXPECT_EQ(db.Params()[0].VariantValue.toInt(), 1);
    // A name that is not in the list gives false.
    EXPECT_FALSE(db.DeleteParam(u"Missing"_s));
}

TEST(SqlPlaceholders, NamesOutsideQuotesAndComments) {
    // Names inside single or double quotes, line comments or block comments are left alone; every
    // other placeholder becomes ? and its name is listed in order, repeats included.
    const auto parsed = TSqlPlaceholders::Parse(
        u"select ':Not', \":Nor\" from t where A=:A -- :Comment\n and B=:B_2 /* :X */ or C=:A"_s);
    EXPECT_EQ(parsed.Names, (QStringList{u"A"_s, u"B_2"_s, u"A"_s}));
    EXPECT_EQ(parsed.ServerSql,
              u"select ':Not', \":Nor\" from t where A=? -- :Comment\n and B=? /* :X */ or C=?"_s);
}

TEST(ParamSizeList, CutsSearchValuesInCodePageBytes) {
    // Loads the size limits that SetParamString_Limited reads below.
    InitParamSizeList();
    // Limits apply by parameter name, also with an A or A_ prefix, and are counted in code page
    // bytes, so ASCII and Chinese characters count differently: ten Chinese characters fit
    // MemberName, but "a" plus ten does not. A cut never splits a character, a trailing % survives
    // it, and a name without a limit such as Remarks keeps the whole value.
    const struct {
        const char16_t* Name;
        const char16_t* Value;
        const char16_t* Expected;
    } cases[] = {
        {u"MemberName", u"一二三四五六七八九十壹", u"一二三四五六七八九十"},
        {u"AMemberName", u"一二三四五六七八九十壹", u"一二三四五六七八九十"},
        {u"A_CardNo", u"12345678901", u"1234567890"},
        {u"CardCode", u"123456789012345678901234%", u"1234567890123456789%"},
        {u"CardCode", u"一二三四五六七八九十%", u"一二三四五六七八九%"},
        {u"MemberName", u"a一二三四五六七八九十", u"a一二三四五六七八九"},
        {u"CardNo", u"12345", u"12345"},
        {u"Remarks", u"一二三四五六七八九十壹贰叁", u"一二三四五六七八九十壹贰叁"},
    };
    for (const auto& c : cases) {
        TAnyFieldParam param;
        param.ParamName = QString::fromUtf16(c.Name);
        SetParamString_Limited(param, QString::fromUtf16(c.Value));
        EXPECT_EQ(param.VariantValue.toString(), QString::fromUtf16(c.Expected))
            << param.ParamName.toStdString();
    }
}
