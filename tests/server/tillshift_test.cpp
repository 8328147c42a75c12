// Payment methods and shifts on tills served by one Firebird server.

#include <gtest/gtest.h>

#include "payments/paymethods.h"
#include "payments/shift.h"
#include "payments/shifthandover.h"
#include "support/firebirdserver.h"
#include "support/issuedmember.h"
#include "support/till.h"

using namespace Qt::StringLiterals;

// Till A's shift takes a sale split between cash and WeChat; the owner hides WeChat at till B, and till A's
// next sale by WeChat is refused; till A's drawer is counted against its own shift only.
TEST(TillShift, ServedTillsShareTheMethodsAndKeepTheirOwnShifts) {
    TFirebirdServer server;
    if (!server.Available()) GTEST_SKIP() << server.Problem().toStdString();
    TTill tillA(server.Location()), tillB(server.Location());
    ASSERT_TRUE(tillA.Connected() && tillB.Connected()) << tillA.DB().LastError().toStdString();
    IssueMember(tillA.DB(), {.MemberID = TillMemberID, .CardNo = u"000007"_s});
    TShift shiftA, shiftB;
    ASSERT_TRUE(TShiftBook::Open(tillA.DB(), u"TILL-A"_s, u"收银员001"_s, 100, TClock::Now(), shiftA));
    ASSERT_TRUE(TShiftBook::Open(tillB.DB(), u"TILL-B"_s, u"收银员002"_s, 50, TClock::Now(), shiftB));
    tillA.Settings().ShiftID = shiftA.ShiftID;
    tillB.Settings().ShiftID = shiftB.ShiftID;

    tillA.PayChoice = {TPayMethodList::CashID, 2, u"2.50"_s, u"42"_s};
    ASSERT_EQ(tillA.CheckOutNewOrder(1), TCheckOutResult::Committed) << tillA.DB().LastError().toStdString();
    ASSERT_EQ(tillB.CheckOutNewOrder(2), TCheckOutResult::Committed);
    TPayMethodList owner;
    ASSERT_EQ(owner.SetHidden(tillB.DB(), 2, true), QString());
    tillA.PayChoice = {2};
    EXPECT_EQ(tillA.CheckOutNewOrder(3), TCheckOutResult::PaymentRefused);

    TShiftHandover handover(tillA.DB(), shiftA, u"收银员001"_s, false, QString(), 32);
    QString refusal;
    ASSERT_EQ(handover.Close(u"110"_s, refusal), TShiftHandover::TResult::Closed) << refusal.toStdString();
    EXPECT_EQ(handover.Summary().SaleCount, 1);
    EXPECT_DOUBLE_EQ(handover.Shift().ExpectedCash, 110);
    std::optional<TShift> openB;
    ASSERT_TRUE(TShiftBook::FindOpen(tillA.DB(), u"TILL-B"_s, openB));
    EXPECT_TRUE(openB && openB->ShiftID == shiftB.ShiftID);
    EXPECT_EQ(LedgerFindings(tillA.DB()), QString());
}
