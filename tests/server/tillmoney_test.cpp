// Money to the fen on a till served by a Firebird server, as on the embedded file.

#include <gtest/gtest.h>

#include "checkout/paidorders.h"
#include "core/datetime.h"
#include "data/dataset/dataset.h"
#include "reports/businessreport.h"
#include "support/firebirdserver.h"
#include "support/issuedmember.h"
#include "support/till.h"

using namespace Qt::StringLiterals;

TEST(TillMoney, AServedTillKeepsTheFenListsItsPaidOrdersAndTotalsItsDeductions) {
    TFirebirdServer server;
    if (!server.Available()) GTEST_SKIP() << server.Problem().toStdString();
    TTill till(server.Location());
    ASSERT_TRUE(till.Connected()) << till.DB().LastError().toStdString();
    // A balance beyond the fen, as an older file may hold it, is used as it is shown: 100.01.
    IssueMember(till.DB(), {.MemberID = TillMemberID, .CardNo = u"000007"_s, .Balance = 100.005});

    ASSERT_EQ(till.CheckOutNewOrder(1), TCheckOutResult::Committed) << till.DB().LastError().toStdString();
    ASSERT_TRUE(till.UntilDone([&](const TMember& ACard) { return till.Deduct(ACard); }));
    EXPECT_EQ(till.DB().DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble(), 83.76)
        << "100.01 less 12.50 at checkout and 3.75 deducted";

    const QDate today = DateTimeToQDateTime(TClock::Now()).date();
    TDataSet orders;
    ASSERT_TRUE(TPaidOrders::Open(till.DB(), orders, today)) << till.DB().LastError().toStdString();
    ASSERT_EQ(orders.RecordCount(), 1);
    EXPECT_EQ(orders.FieldByName(u"Calc_OrderNo"_s)->AsString(), u"000001"_s);
    EXPECT_TRUE(TPaidOrders::StoredBill(till.DB(), 1).contains(u"会员卡支付：  ￥12.50"_s));

    TBusinessReport report;
    ASSERT_TRUE(report.Load(till.DB(), {today, today}));
    EXPECT_EQ(report.Totals().DeductionCount, 1);
    EXPECT_EQ(report.Totals().Deducted, DeductAmount);
}
