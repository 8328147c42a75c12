/*
 * Tests TMemberHistory's display texts and its Open query. TransDateTimeText words a time relative
 * to a given now. InOutDesc and Remark build the amount column and the remark column from a
 * transaction type and its numbers. Open fills a TDataSet with one member's money rows, including
 * the computed Calc_ fields.
 */
#include <gtest/gtest.h>

#include "core/datetime.h"
#include "data/anydb.h"
#include "members/memberhistory.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

TEST(MemberHistory, TimesOfTheLastThreeDaysReadAsDayWordsAlsoAcrossAMonthEnd) {
    // 2024 is a leap year, so from 1 March "yesterday" is 29 February and "the day before" is the
    // 28th. The 27th is already shown with its full date.
    const TDateTime now = EncodeDateTime(2024, 3, 1, 10, 0, 0);
    const struct {
        TDateTime When;
        QString Text;
    } cases[] = {
        {EncodeDateTime(2024, 3, 1, 0, 0, 0), u"今天 00:00:00"_s},
        {EncodeDateTime(2024, 2, 29, 23, 59, 58), u"昨天 23:59:58"_s},
        {EncodeDateTime(2024, 2, 28, 8, 5, 9), u"前天 08:05:09"_s},
        {EncodeDateTime(2024, 2, 27, 8, 5, 9), u"2024-02-27 08:05:09"_s},
        {EncodeDateTime(2024, 2, 1, 9, 30, 0), u"2024-02-01 09:30:00"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(TMemberHistory::TransDateTimeText(c.When, now), c.Text);
}

TEST(MemberHistory, EachKindOfTransactionHasItsTexts) {
    const QString newCard = u"原卡号000001，新卡号000009"_s;
    const struct {
        int Type;
        QString Desc;
        double OutMoney;
        QString InOut;
        QString Remark;
    } cases[] = {
        {1, {}, 20, u"充值 100.5元"_s, u"充100送10"_s},
        {2, {}, 20, u"扣款 -20元"_s, u"临时扣款"_s},
        {3, {}, 20, u"消费 -20元"_s, u"结账单号000042"_s},
        {3, u"用次卡：手部护理1次"_s, 20, u"消费 -20元"_s, u"结账单号000042 用次卡：手部护理1次"_s},
        {4, newCard, 20, u"换卡补卡"_s, newCard},
        {5, newCard, 20, {}, {}},
        {11, u"次卡：10次手部护理"_s, 240, u"购买次卡 -240元"_s, u"次卡：10次手部护理"_s},
        {11, u"次卡：10次手部护理"_s, 0, u"购买次卡（卡外支付）"_s, u"次卡：10次手部护理"_s},
    };
    for (const auto& c : cases) {
        // Every case passes 100.5 as money in. Type 1 shows it as received, while types 2, 3 and
        // 11 show the money out with a minus sign. Type 11 with zero out is worded as paid outside
        // the card.
        EXPECT_EQ(TMemberHistory::InOutDesc(c.Type, 100.5, c.OutMoney), c.InOut) << c.Type;
        // Remark receives 100 accepted, 10 given, and order 42. Type 1 joins the first two, and
        // type 3 prints the order as 000042, followed by the description when there is one. Type 5
        // gives empty texts.
        EXPECT_EQ(TMemberHistory::Remark(c.Type, 100, 10, 42, c.Desc), c.Remark) << c.Type;
    }
}

TEST(MemberHistory, OpensTheMembersMoneyTransactionsOnTheNewest) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    // The values follow the insert's column order: TransID, MemberID, TransType, InMoney,
    // OutMoney, AcceptMoney, PresentMoney, OrderID, TransDateTime.
    const char* rows[] = {
        "(1, 1, 1, 100, 0, 100, 10, 0, '2024-02-29 18:00:00')",
        "(2, 1, 3, 0, 50, 0, 0, 42, '2024-03-01 09:00:00')",
        "(3, 2, 1, 10, 0, 10, 0, 0, '2024-03-01 09:00:00')",  // another member
        "(4, 1, 5, 0, 0, 0, 0, 0, '2024-03-01 09:10:00')",    // points, not money
    };
    for (const char* row : rows) {
        ASSERT_TRUE(db.DoExecNonQuery(
            u"insert into t_Member_Trans (TransID, MemberID, TransType, InMoney, OutMoney, AcceptMoney, "
            "PresentMoney, OrderID, TransDateTime) values "_s +
            QString::fromLatin1(row)))
            << db.LastError().toStdString();
    }
    TDataSet query;
    ASSERT_TRUE(TMemberHistory::Open(db, query, 1, EncodeDateTime(2024, 3, 1, 12, 0, 0)));
    // Only rows 1 and 2 remain, because row 3 belongs to member 2 and row 4 is type 5.
    ASSERT_EQ(query.RecordCount(), 2);
    // After Open the cursor is at RecNo 1, which is the order-42 spending row. First then moves to
    // the 29 February recharge, shown as yesterday relative to noon on 1 March.
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_EQ(query.FieldByName(u"Calc_Remark"_s)->AsString(), u"结账单号000042"_s);
    EXPECT_EQ(query.FieldByName(u"Calc_InOutDesc"_s)->AsString(), u"消费 -50元"_s);
    query.First();
    EXPECT_EQ(query.FieldByName(u"Calc_TransDateTime"_s)->AsString(), u"昨天 18:00:00"_s);
    EXPECT_EQ(query.FieldByName(u"Calc_AcceptPresentMoney"_s)->AsString(), u"充100送10"_s);
}
