/*
 * Covers the shift handover: opening a shift for a till, summarizing what was taken during it, and
 * closing it against a counted cash figure. OpenShift records the shift through TShiftBook and
 * sets the shop's ShiftID, so later TPaymentShop operations carry it and the summary picks them
 * up. A TShiftHandover is built over the shift, and each test calls Summarize before Close. The
 * closed shift and its report are then read back through TShiftBook::Closed.
 */
#include <gtest/gtest.h>

#include "audit/ledgercheck.h"
#include "payments/paymentshop.h"
#include "payments/shift.h"
#include "payments/shifthandover.h"

using namespace Qt::StringLiterals;

namespace {

// Shifts are looked up by till, so FindOpen for any other name finds nothing here.
const QString Till = u"FRONT-DESK"_s;

TShift OpenShift(TPaymentShop& AShop, double AFloat) {
    TShift shift;
    EXPECT_TRUE(
        TShiftBook::Open(AShop.DB(), Till, AShop.Settings().CashierName, AFloat, TClock::Now(), shift));
    // Operations made before this assignment keep the earlier ShiftID and stay out of this shift's
    // summary.
    AShop.Settings().ShiftID = shift.ShiftID;
    return shift;
}

}  // namespace

// A shift opened with 200.00 that sells by WeChat, in cash, by card and cash, recharges by Alipay and in
// cash, deducts from the card and sells packages in cash, by WeChat and by card: the drawer should hold
// the float and the cash only.
TEST(Shift, TheHandoverCountsTheDrawerAgainstTheCashOfTheShift) {
    TPaymentShop shop;
    ASSERT_EQ(shop.Sell(1, false, {}), TCheckOutResult::Committed);  // before the shift: not counted
    const TShift shift = OpenShift(shop, 200);
    // A WeChat sale of 100 followed by a cash sale of 100.
    ASSERT_EQ(shop.Sell(1, false, {TPaymentShop::WeChat}), TCheckOutResult::Committed);
    ASSERT_EQ(shop.Sell(1, false, {}), TCheckOutResult::Committed);
    ASSERT_TRUE(shop.Recharge(300, {{TPaymentShop::Alipay, 300, {}}}));
    ASSERT_TRUE(shop.Recharge(50));
    // The card holds 300 + 50 = 350 from the two recharges, so 4 × 100 = 400 leaves 50 for cash
    // and WeChat.
    ASSERT_EQ(shop.Sell(4, true, {TPayMethodList::CashID, TPaymentShop::WeChat, u"0.5"_s}),
              TCheckOutResult::Committed);  // 350.00 by card, 49.50 cash, 0.50 WeChat
    ASSERT_TRUE(shop.Recharge(20));
    ASSERT_TRUE(shop.Deduct(12.3));
    // Without shares the 60 package is paid in cash.
    ASSERT_TRUE(shop.SellPackage(60, TPackageSale::pyMethods));
    ASSERT_TRUE(shop.SellPackage(80, TPackageSale::pyMethods, {{TPaymentShop::WeChat, 80, u"W1"_s}}));
    ASSERT_TRUE(shop.SellPackage(5, TPackageSale::pyCard));

    // This test passes false here; the left-open test passes true, and its closed shift then reads
    // LeftOpen.
    TShiftHandover handover(shop.DB(), shift, shift.CashierName, false, u"Nail Bar"_s, 32);
    ASSERT_TRUE(handover.Summarize());
    const TShiftSummary& summary = handover.Summary();
    EXPECT_EQ(summary.SaleCount, 3);
    EXPECT_EQ(summary.RechargeCount, 3);
    EXPECT_EQ(summary.PackageSaleCount, 3);
    EXPECT_EQ(summary.DeductionCount, 1);
    EXPECT_DOUBLE_EQ(summary.CardSales, 350 + 5);
    EXPECT_DOUBLE_EQ(summary.Deducted, 12.3);
    // Cash taken is the 100 cash sale, the 50 and 20 cash recharges, the 49.50 from the member
    // sale and the 60 package; WeChat, Alipay and card money are left out.
    EXPECT_DOUBLE_EQ(summary.CashTaken(), 100 + 50 + 49.5 + 20 + 60);
    // Expected cash is the 200 float plus 279.50 taken, which is 479.50.
    EXPECT_DOUBLE_EQ(handover.Shift().ExpectedCash, 479.5);
    // 477 − 479.50 = −2.50; a count that is not a number gives an empty string.
    EXPECT_EQ(handover.DifferenceText(u"477"_s), u"-2.50"_s);
    EXPECT_EQ(handover.DifferenceText(u"abc"_s), QString());

    QString refusal;
    EXPECT_EQ(handover.Close(u"abc"_s, refusal), TShiftHandover::TResult::Refused);
    EXPECT_EQ(refusal, u"“清点现金”必须是一个数字！"_s);
    // With the false flag, the shift's own cashier must type a count, so an empty one is refused;
    // the left-open test closes with an empty count.
    EXPECT_EQ(handover.Close(QString(), refusal), TShiftHandover::TResult::Refused)
        << "its own cashier counts";
    EXPECT_EQ(handover.Close(u"-1"_s, refusal), TShiftHandover::TResult::Refused);
    ASSERT_EQ(handover.Close(u"479.50"_s, refusal), TShiftHandover::TResult::Closed) << refusal.toStdString();
    QStringList slip;
    // Report lines are split on CRLF and simplified, so the padding between columns collapses to
    // single spaces.
    for (const QString& line : handover.Shift().Report.split(u"\r\n"_s)) slip << line.simplified();
    // Cash consumption is 100 + 49.50 + 60 = 209.50 and cash recharge is 50 + 20 = 70. WeChat is
    // 100 + 0.50 + 80 = 180.50, and the card line is 350 + 5 = 355.
    for (const QString& line :
         {u"收款方式 消费 充值"_s, u"现金 209.50 70.00"_s, u"微信 180.50 0.00"_s, u"支付宝 0.00 300.00"_s,
          u"会员卡 355.00"_s, u"结账单数 3"_s, u"充值笔数 3"_s, u"次卡销售笔数 3"_s, u"临时扣款1笔 12.30"_s,
          u"备用金 200.00"_s, u"现金收入 279.50"_s, u"应有现金 479.50"_s, u"清点现金 479.50"_s,
          u"差额 0.00"_s})
        EXPECT_TRUE(slip.contains(line)) << line.toStdString() << "\n" << slip.join(u'\n').toStdString();

    std::optional<TShift> open;
    ASSERT_TRUE(TShiftBook::FindOpen(shop.DB(), Till, open));
    EXPECT_FALSE(open);
    const QList<TShift> closed = TShiftBook::Closed(shop.DB(), 10);
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed[0].CountedCash, 479.5);
    EXPECT_EQ(closed[0].Report, handover.Shift().Report);
    // A second close of the same shift fails rather than being refused.
    EXPECT_EQ(handover.Close(u"479.50"_s, refusal), TShiftHandover::TResult::Failed) << "closed once only";
    EXPECT_TRUE(TLedgerCheck::Run(shop.DB()).Sound());
}

// The power went while a shift was open: the next cashier finds it and closes it, counted or not, and it
// says who closed it.
TEST(Shift, AShiftLeftOpenIsClosedByTheNextCashier) {
    TPaymentShop shop;
    // A float of 100 and one cash sale of 100 give the expected 200 below.
    const TShift left = OpenShift(shop, 100);
    ASSERT_EQ(shop.Sell(1, false, {}), TCheckOutResult::Committed);
    std::optional<TShift> open;
    ASSERT_TRUE(TShiftBook::FindOpen(shop.DB(), u"OTHER-TILL"_s, open));
    EXPECT_FALSE(open) << "another till's shift is its own";
    ASSERT_TRUE(TShiftBook::FindOpen(shop.DB(), Till, open));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->ShiftID, left.ShiftID);

    // Taken over by another cashier with the flag set to true, so the empty count below is
    // accepted.
    TShiftHandover handover(shop.DB(), *open, u"收银员002"_s, true, QString(), 32);
    ASSERT_TRUE(handover.Summarize());
    QString refusal;
    ASSERT_EQ(handover.Close(QString(), refusal), TShiftHandover::TResult::Closed);
    const TShift closed = TShiftBook::Closed(shop.DB(), 1).value(0);
    EXPECT_TRUE(closed.LeftOpen);
    EXPECT_EQ(closed.ClosedBy, u"收银员002"_s);
    // No count is stored, and the report says the cash was not counted.
    EXPECT_FALSE(closed.CountedCash);
    EXPECT_DOUBLE_EQ(closed.ExpectedCash, 200);
    EXPECT_TRUE(closed.Report.contains(u"未交班，由收银员002代为交班"_s));
    EXPECT_TRUE(closed.Report.simplified().contains(u"清点现金 未清点"_s)) << closed.Report.toStdString();
}
