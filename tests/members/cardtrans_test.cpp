/*
 * Tests DB_Insert for money transactions and point transactions. Each insert gives its record a
 * new TransID, and a point row stores the TransID of the money row it came from. The rows are
 * written in one transaction, committed by the test, and read back through DoSelect_DataSet and
 * ReadFromDataset to confirm the stored columns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/datetime.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "members/cardtrans.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

TEST(CardTrans, InsertsTakeNewKeysThatLaterRowsReferTo) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    const TDateTime when = EncodeDateTime(2024, 3, 8, 10, 30, 0);
    TMemberTrans recharge;
    recharge.MemberID = 1;
    recharge.CardNo = u"000001"_s;
    recharge.MemberName = u"张三"_s;
    recharge.TransType = mttRecharge;
    recharge.TransDateTime = when;
    recharge.AcceptMoney = 500;
    recharge.PresentMoney = 50;
    recharge.InMoney = 550;
    recharge.OldMoney = 20;
    recharge.NewMoney = 570;
    recharge.Point = 55;
    recharge.CashierName = u"收银员001"_s;
    // Inserting the same record twice gives TransID 1 and then 2. DB_Insert takes a fresh key on
    // every call rather than reusing the one already in the record.
    ASSERT_TRUE(recharge.DB_Insert(db)) << db.LastError().toStdString();
    EXPECT_EQ(recharge.TransID, 1);
    ASSERT_TRUE(recharge.DB_Insert(db));
    EXPECT_EQ(recharge.TransID, 2);

    TPointTrans points;
    points.MemberID = 1;
    points.TransType = pttPutMoney;
    points.Point_PutMoney = 55;
    points.OldPoint = 10;
    points.NewPoint = 65;
    // This links the point row to the second money row, whose TransID is now 2; the select on
    // t_Point_Trans below must return that 2.
    points.PutMoney_TransID = recharge.TransID;
    ASSERT_TRUE(points.DB_Insert(db)) << db.LastError().toStdString();
    // t_Point_Trans numbers its own keys, so its first row is 1 even though t_Member_Trans already
    // holds keys 1 and 2.
    EXPECT_EQ(points.TransID, 1);
    ASSERT_TRUE(db.CommitTrans());

    const std::unique_ptr<TDataSet> rows =
        db.DoSelect_DataSet(u"select * from t_Member_Trans where TransID=:TransID"_s, u"TransID"_s, 2);
    ASSERT_EQ(rows->RecordCount(), 1);
    TMemberTrans stored;
    stored.ReadFromDataset(*rows);
    EXPECT_EQ(stored.TransType, mttRecharge);
    EXPECT_EQ(stored.MemberName, recharge.MemberName);
    // TDateTime is compared as a double, so the stored moment must round-trip to the same value.
    EXPECT_DOUBLE_EQ(stored.TransDateTime, when);
    EXPECT_DOUBLE_EQ(stored.NewMoney, 570);
    EXPECT_EQ(stored.Point, 55);
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select PutMoney_TransID from t_Point_Trans where TransID=1"_s), 2);
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select TransType from t_Point_Trans where TransID=1"_s), pttPutMoney);
}

TEST(CardTrans, FailedInsertKeepsTheRecordsKey) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    // This seeds a row whose TransID is 2147483647, the largest 32-bit signed value, before the
    // insert under test.
    ASSERT_TRUE(
        db.DoExecNonQuery(u"insert into t_Member_Trans (TransID, MemberID) values (2147483647, 1)"_s));
    TMemberTrans usedUp;
    usedUp.TransID = -5;
    // The insert is expected to fail here. The record must then keep the TransID of -5 it had
    // before, not a key taken during the failed attempt.
    EXPECT_FALSE(usedUp.DB_Insert(db));
    EXPECT_EQ(usedUp.TransID, -5);
}
