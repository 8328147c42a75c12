/*
 * Checks how package sales and uses appear in the business report, the commission report and the
 * member history, all over one day set up in the fixture's constructor. Each use is counted at its
 * package's price per use: 90 / 10 = 9 for 手部护理 and 80 / 2 = 40 for 法式美甲.
 */
#include <gtest/gtest.h>

#include "data/dataset/dataset.h"
#include "members/memberhistory.h"
#include "packages/packageshop.h"
#include "reports/businessreport.h"
#include "reports/commissionreport.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

// Member 7 buys "10次手部护理" for 90 from the card and "2次法式美甲" for 80 in cash, then has an order of
// 手部护理 and 法式美甲 checked out by the packages, on 2026-12-13.
class PackageReportsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so FShop exists here even though it is declared
    // below; every test starts from these two sales and one paid checkout.
    PackageReportsTest() {
        EXPECT_TRUE(FShop.Sell(FShop.SavedPackage(u"10次手部护理"_s, {{u"手部护理"_s, 10}}, 90),
                               TPackageSale::pyCard));
        EXPECT_TRUE(FShop.Sell(FShop.SavedPackage(u"2次法式美甲"_s, {{u"法式美甲"_s, 2}}, 80)));
        TOrder order;
        const int orderID = FShop.SaveOrder({{u"手部护理"_s, 1}, {u"法式美甲"_s, 1}});
        // The waiter is written to the order's lines and committed before the checkout reads them.
        FShop.DB().DoExecNonQuery(
            u"update t_Service_Out set WaiterName = '小红' where OrderID = %1"_s.arg(orderID));
        FShop.DB().CommitTrans();
        EXPECT_EQ(FShop.Present(order, orderID)->Confirm(), TCheckOutResult::Committed);
    }

    // One day, the clock's day, so the report takes in the recharge, both sales and the checkout.
    const TReportPeriod FDay = TReportPeriod::Between(QDate(2026, 12, 13), QDate(2026, 12, 13));
    TTestDatabase FDatabase;
    TPackageShop FShop{FDatabase.DB()};
};

// The sales are money in; the uses are services given against them, counted apart and not again.
TEST_F(PackageReportsTest, TheBusinessReportCountsSalesAsTakingsAndUsesApart) {
    TBusinessReport report;
    ASSERT_TRUE(report.Load(FShop.DB(), FDay)) << FShop.DB().LastError().toStdString();
    const TBusinessTotals& totals = report.Totals();
    EXPECT_EQ(totals.PackageSaleCount, 2);
    // 90 + 80 was sold, and only the 80 came in cash.
    EXPECT_EQ(totals.PackagesSold, 170);
    EXPECT_EQ(totals.PackageSaleCash, 80);
    EXPECT_EQ(totals.PackageUseCount, 2);
    // One use of each package, counted at 9 and 40.
    EXPECT_EQ(totals.PackageUseMoney, 9 + 40);
    EXPECT_EQ(totals.ServiceMoney, 0) << "the services were paid when the packages were sold";
    EXPECT_EQ(totals.PaidByCard + totals.PaidInCash, 0);
    EXPECT_EQ(totals.CashTakenIn(), 100 + 80) << "the recharge and the package paid in cash";
}

TEST_F(PackageReportsTest, TheTechnicianIsCountedTheServiceAtThePackagesPricePerUse) {
    TServiceList services;
    AddService(services, u"手部护理"_s, u"护理"_s, 30);
    services[0]->Commission = 5;
    TGoodsList goods;
    TCommissionReport report;
    // Only 手部护理 carries a commission, so its line counts 5 and 法式美甲's line counts 0, each at the
    // package's price per use rather than the list price of 30.
    ASSERT_TRUE(report.Load(FShop.DB(), FDay, services, goods)) << FShop.DB().LastError().toStdString();
    QStringList lines;
    for (const TCommissionLine& line : report.ServiceLines())
        lines << u"%1 %2 %3 %4"_s.arg(line.ItemName)
                     .arg(line.Qty)
                     .arg(line.DiscountedMoney)
                     .arg(line.Commission);
    // Sorting keeps the check from depending on the order in which the report gives its lines.
    lines.sort();
    EXPECT_EQ(lines, QStringList({u"手部护理 1 9 5"_s, u"法式美甲 1 40 0"_s}));
}

TEST_F(PackageReportsTest, TheHistoryListsTheSalesAndTheUses) {
    TDataSet history;
    ASSERT_TRUE(TMemberHistory::Open(FShop.DB(), history, TPackageShop::MemberID, FShop.Clock().NowValue));
    QStringList rows;
    for (history.First(); !history.Eof(); history.Next())
        rows << history.FieldByName(u"Calc_InOutDesc"_s)->AsString() + u" | "_s +
                    history.FieldByName(u"Calc_Remark"_s)->AsString();
    EXPECT_EQ(rows, QStringList({u"充值 100元 | 充100送0"_s, u"购买次卡 -90元 | 次卡：10次手部护理"_s,
                                 u"购买次卡（卡外支付） | 次卡：2次法式美甲"_s,
                                 u"消费 0元 | 结账单号000001 用次卡：手部护理1次，法式美甲1次"_s}));
}
