#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "data/dataset/dataset.h"
#include "packages/heldpackage.h"
#include "packages/packageshop.h"
#include "support/firebirdserver.h"
#include "support/testdatabase.h"
#include "support/till.h"

using namespace Qt::StringLiterals;

namespace {

class PackageUseTest : public ::testing::Test {
protected:
    TTestDatabase FDatabase;
    TPackageShop FShop{FDatabase.DB()};
};

struct TSoldPackage {
    QList<TPackageItem> Items;
    int ValidDays = 0;
    int DaysAgo = 0;  // sold this many days before the checkout
    int SharedUses = 0;
};

}  // namespace

// Each case: the packages member 7 holds, the order's lines, what the card pays and the uses left after.
TEST_F(PackageUseTest, EachServiceUnitACoveringPackageHoldsTakesOneUse) {
    const struct {
        const char* Case;
        QList<TSoldPackage> Sold;
        QList<std::pair<QString, double>> Lines;
        double PaidByCard;
        QList<int> UsesLeft;  // those ending first first
        QString ReceiptLine;
    } cases[] = {
        {"covered", {{{{u"手部护理"_s, 10}}}}, {{u"手部护理"_s, 1}}, 0, {9}, u"手部护理：本次1次，剩余9次"_s},
        {"partly covered: the other service is paid from the balance",
         {{{{u"手部护理"_s, 10}}}},
         {{u"手部护理"_s, 1}, {u"法式美甲"_s, 1}},
         50,
         {9},
         u"手部护理：本次1次，剩余9次"_s},
        {"two packages for one service: the one ending first is used",
         {{{{u"手部护理"_s, 5}}, 60}, {{{u"手部护理"_s, 5}}, 30}, {{{u"手部护理"_s, 5}}}},
         {{u"手部护理"_s, 1}},
         0,
         {4, 5, 5},
         u"本次1次，剩余4次"_s},
        {"quantity 2 with one use left",
         {{{{u"手部护理"_s, 1}}}},
         {{u"手部护理"_s, 2}},
         30,
         {0},
         u"剩余0次"_s},
        {"quantity 2 over two packages",
         {{{{u"手部护理"_s, 1}}, 30}, {{{u"手部护理"_s, 3}}}},
         {{u"手部护理"_s, 2}},
         0,
         {0, 2},
         u"本次1次，剩余2次"_s},
        {"half a unit is no use", {{{{u"手部护理"_s, 10}}}}, {{u"手部护理"_s, 1.5}}, 15, {9}, u"剩余9次"_s},
        {"expired", {{{{u"手部护理"_s, 10}}, 30, 30}}, {{u"手部护理"_s, 1}}, 30, {10}, QString()},
        {"shared uses",
         {{{{u"手部护理"_s, 0}, {u"法式美甲"_s, 0}}, 0, 0, 3}},
         {{u"手部护理"_s, 1}, {u"法式美甲"_s, 1}},
         0,
         {1},
         u"手部护理、法式美甲：本次2次，剩余1次"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TTestDatabase database;
        TPackageShop shop(database.DB());
        const TDateTime checkoutDay = shop.Clock().NowValue;
        for (const TSoldPackage& sold : c.Sold) {
            shop.Clock().NowValue = checkoutDay - sold.DaysAgo;
            const TPackage package = shop.SavedPackage(u"次卡%1"_s.arg(shop.UsesLeft().size()), sold.Items, 0,
                                                       sold.ValidDays, sold.SharedUses);
            ASSERT_TRUE(shop.Sell(package));
        }
        shop.Clock().NowValue = checkoutDay;
        TOrder order;
        const auto checkout = shop.Present(order, shop.SaveOrder(c.Lines));
        EXPECT_EQ(checkout->PayByMemberCard(), c.PaidByCard);
        const QString receipt = checkout->GetBill();
        if (!c.ReceiptLine.isEmpty()) {
            EXPECT_TRUE(receipt.contains(c.ReceiptLine)) << receipt.toStdString();
        }
        ASSERT_EQ(checkout->Confirm(), TCheckOutResult::Committed) << database.DB().LastError().toStdString();
        EXPECT_EQ(shop.UsesLeft(), c.UsesLeft);
        EXPECT_EQ(shop.Card().Balance, 100 - c.PaidByCard);
        EXPECT_EQ(LedgerFindings(database.DB()), QString());
    }
}

// The order is changed after the card was presented, as a cashier going back to the order would: only the
// order as paid takes uses, and only when it is paid.
TEST_F(PackageUseTest, AUseIsTakenOnlyAtPayment) {
    ASSERT_TRUE(FShop.Sell(FShop.SavedPackage(u"10次手部护理"_s, {{u"手部护理"_s, 10}}, 240)));
    TOrder order;
    const int orderID = FShop.SaveOrder({{u"手部护理"_s, 3}});
    auto checkout = FShop.Present(order, orderID);
    EXPECT_EQ(checkout->PackageUses().UsesOf(*order.ServiceOutList()[0]), 3);
    EXPECT_EQ(FShop.UsesLeft(), QList<int>{10}) << "presenting the card takes nothing";
    checkout.reset();

    ASSERT_TRUE(
        FShop.DB().DoExecNonQuery(u"update t_Service_Out set OutQty = 1 where OrderID = %1"_s.arg(orderID)));
    ASSERT_TRUE(FShop.DB().CommitTrans());
    checkout = FShop.Present(order, orderID);
    EXPECT_EQ(FShop.UsesLeft(), QList<int>{10});
    ASSERT_EQ(checkout->Confirm(), TCheckOutResult::Committed);
    EXPECT_EQ(FShop.UsesLeft(), QList<int>{9});
    EXPECT_TRUE(checkout->PaidBill().contains(u"用次卡1次"_s)) << checkout->PaidBill().toStdString();
    EXPECT_EQ(FShop.DB().DoSelect_ScalarInt(
                  u"select PackageUses from t_Service_Out where OrderID = %1"_s.arg(orderID)),
              1);
}

// The books hold each package's uses left to those bought less those its uses took.
TEST_F(PackageUseTest, TheLedgerCheckFindsUsesLeftThatNoUseAccountsFor) {
    ASSERT_TRUE(FShop.Sell(FShop.SavedPackage(u"10次手部护理"_s, {{u"手部护理"_s, 10}}, 240)));
    TOrder order;
    ASSERT_EQ(FShop.Present(order, FShop.SaveOrder({{u"手部护理"_s, 2}}))->Confirm(),
              TCheckOutResult::Committed);
    EXPECT_EQ(LedgerFindings(FShop.DB()), QString());
    ASSERT_TRUE(FShop.DB().DoExecNonQuery(u"update t_Member_Package set UsesLeft = 9 where 1=1"_s));
    ASSERT_TRUE(FShop.DB().CommitTrans());
    const TLedgerCheckResult result = TLedgerCheck::Run(FShop.DB());
    ASSERT_EQ(result.Findings.size(), 1);
    EXPECT_EQ(result.Findings[0].Rule, TLedgerRule::PackageUses);
    EXPECT_EQ(result.Findings[0].Detail, u"剩余 9 次，购买减去已用 8 次"_s);
}

// An expired time-limited card pays nothing, not even with its packages, and the cashier is told its days.
TEST_F(PackageUseTest, AnExpiredCardIsRefusedAtCheckout) {
    ASSERT_TRUE(FShop.Sell(FShop.SavedPackage(u"10次手部护理"_s, {{u"手部护理"_s, 10}}, 240)));
    ASSERT_TRUE(
        FShop.DB().DoExecNonQuery(u"update t_Member set IsTimeLimited = 1, BeginDateTime = '2026-11-01', "
                                  "DeadDateTime = '2026-12-12' where 1=1"_s));
    ASSERT_TRUE(FShop.DB().CommitTrans());
    TOrder order;
    const auto checkout = FShop.Present(order, FShop.SaveOrder({{u"手部护理"_s, 1}}));
    EXPECT_EQ(checkout->Confirm(), TCheckOutResult::CardRefused);
    EXPECT_TRUE(checkout->CardRefusal().contains(u"有效期2026-11-01 至 2026-12-12，今天已过期"_s))
        << checkout->CardRefusal().toStdString();
    EXPECT_EQ(FShop.UsesLeft(), QList<int>{10});
}

namespace {

// Presents the card and pays until the payment goes through, as a cashier told that a package changed or
// that the payment failed does; the uses the payment took.
int PayAsTheCashierDoes(TPackageShop& AShop, int AOrderID) {
    for (int attempt = 0; attempt < TillMaxAttempts; ++attempt) {
        TOrder order;
        const auto checkout = AShop.Present(order, AOrderID);
        const TCheckOutResult result = checkout->Confirm();
        if (result == TCheckOutResult::Committed)
            return AShop.DB().DoSelect_ScalarInt(
                u"select coalesce(sum(PackageUses), 0) from t_Service_Out where OrderID = %1"_s.arg(
                    AOrderID));
        EXPECT_TRUE(result == TCheckOutResult::PackagesUsedElsewhere || result == TCheckOutResult::Failed);
    }
    ADD_FAILURE() << "never paid";
    return 0;
}

// Two tills check out an order each, both having found one use left on the card's package: at the same
// moment, or one after the other with the second still holding what it read before the first paid. One
// takes the use, the other pays from the balance; never are both paid by the use.
void TwoTillsTakeTheLastUse(TAnyDB& ATill1, TAnyDB& ATill2, int ARounds) {
    TPackageShop till1(ATill1);
    TPackageShop till2(ATill2, false);
    const TPackage package = till1.SavedPackage(u"1次手部护理"_s, {{u"手部护理"_s, 1}}, 0);
    for (int round = 0; round < ARounds; ++round) {
        ASSERT_TRUE(till1.Sell(package));
        const int order1 = till1.SaveOrder({{u"手部护理"_s, 1}});
        const int order2 = till2.SaveOrder({{u"手部护理"_s, 1}});
        int uses1 = 0, uses2 = 0;
        if (round % 2 == 0) {
            std::latch start(2);
            std::thread second([&] {
                start.arrive_and_wait();
                uses2 = PayAsTheCashierDoes(till2, order2);
            });
            start.arrive_and_wait();
            uses1 = PayAsTheCashierDoes(till1, order1);
            second.join();
        } else {
            TOrder shown;
            const auto late = till2.Present(shown, order2);
            uses1 = PayAsTheCashierDoes(till1, order1);
            ASSERT_EQ(late->Confirm(), TCheckOutResult::PackagesUsedElsewhere);
            EXPECT_FALSE(late->PackageUses().Any()) << "the package is read again, with no use left";
            uses2 = PayAsTheCashierDoes(till2, order2);
        }
        ASSERT_EQ(uses1 + uses2, 1) << "round " << round;
    }
    EXPECT_EQ(ATill1.DoSelect_ScalarInt(u"select count(*) from t_Member_Package where UsesLeft <> 0"_s), 0);
    EXPECT_EQ(ATill1.DoSelect_ScalarInt(u"select sum(Uses) from t_Package_Use"_s), ARounds);
    EXPECT_EQ(LedgerFindings(ATill1), QString());
}

// A thousand rounds, each a few commits on each till; SALON_LAST_USE_ROUNDS asks for another number.
int LastUseRounds() {
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("SALON_LAST_USE_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : 1000;
}

}  // namespace

TEST(PackageLastUse, TwoTillsOnTheEmbeddedFile) {
    TTestDatabase database;
    TTillSession second(database.Path());
    ASSERT_TRUE(second.Connected()) << second.DB().LastError().toStdString();
    TwoTillsTakeTheLastUse(database.DB(), second.DB(), LastUseRounds());
}

TEST(PackageLastUse, TwoTillsOnAServer) {
    TFirebirdServer server;
    if (!server.Available()) GTEST_SKIP() << server.Problem().toStdString();
    TTillSession till1(server.Location()), till2(server.Location());
    ASSERT_TRUE(till1.Connected() && till2.Connected());
    TwoTillsTakeTheLastUse(till1.DB(), till2.DB(), LastUseRounds());
}
