/*
 * Checks TCommissionReport and TSalesSummary over the fixture's sales days and catalogue. Load
 * gathers service and goods lines per waiter and item with their commission. FillDataSets turns
 * those lines into captioned grids for a chosen price. SumPastMonths keeps per-month sums that
 * later Loads read in place of the lines. Several tests compare what Load gives before and after
 * months are summed, which shows that the kept sums stand in for the lines.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "captions/langdatasetman_forres.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "model/goods.h"
#include "model/service.h"
#include "reports/commissionreport.h"
#include "reports/salessummary.h"
#include "support/salesdays.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

class CommissionReportTest : public ::testing::Test {
protected:
    CommissionReportTest() {
        WriteSalesDays(FDatabase.DB());
        AddSalesCatalogue(FServices, FGoods);
        FCaptions.LoadFromRes(u"Lang_DataSet"_s, u"LANG"_s);
    }

    bool Load(const TReportPeriod& APeriod) {
        return FReport.Load(FDatabase.DB(), APeriod, FServices, FGoods);
    }

    // Each line becomes waiter|item|qty|list|discounted|commission|deleted. The two-string arg
    // fills %1 and %2 at once, and each later arg fills the lowest placeholder still left. In the
    // expected strings the deleted flag shows as 0 or 1.
    static QStringList Describe(const QList<TCommissionLine>& ALines) {
        QStringList lines;
        for (const TCommissionLine& line : ALines)
            lines << u"%1|%2|%3|%4|%5|%6|%7"_s.arg(line.WaiterName, line.ItemName)
                         .arg(line.Qty)
                         .arg(line.ListMoney)
                         .arg(line.DiscountedMoney)
                         .arg(line.Commission)
                         .arg(line.ItemDeleted);
        return lines;
    }

    // A 美甲 for 小红 on each of the orders paid on 12-02, 12-03 and 11-30.
    void AddLinesToOrders3To5() {
        // OutIDs 103 to 105 keep the new lines apart from the fixture's own. Each line is one unit
        // listed at 100 and sold at 90 with both flags 0, so it earns the plain commission of 10.
        for (const int order : {3, 4, 5})
            ASSERT_TRUE(FDatabase.DB().DoExecNonQuery(
                u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty, OriginalOutPrice,"
                " DiscountedOutPrice, WaiterName, DianZhong, JiaBang) values (%1, %2, '美甲', 1, 100, 90, '小红', 0, 0)"_s
                    .arg(100 + order)
                    .arg(order)));
    }

    // The report's service and goods lines over APeriod.
    QStringList LinesOver(const TReportPeriod& APeriod) {
        // A failed Load reports the database's last error but still returns the lines, so the
        // comparing test shows both.
        EXPECT_TRUE(Load(APeriod)) << FDatabase.DB().LastError().toStdString();
        return Describe(FReport.ServiceLines()) + Describe(FReport.GoodsLines());
    }

    QStringList SummedMonths() {
        // The month starts come back as sorted yyyy-mm-dd text, ready for direct comparison with
        // string lists.
        return FDatabase.DB().DoSelect_StringList(
            u"select cast(MonthStart as varchar(10)) from t_Sales_Month order by 1"_s);
    }

    TTestDatabase FDatabase;
    TServiceList FServices;
    TGoodsList FGoods;
    TLangDataSetMan_ForRes FCaptions;
    TCommissionReport FReport;
};

}  // namespace

// 美甲 for 小红: two plain lines at 10, one requested at 15, one overtime at 12, one with NULL flags at 10
// and one with both flags, where the request wins (15); the open order's line does not count.
TEST_F(CommissionReportTest, CommissionOfPlainRequestedOvertimeGoodsAndDeletedLines) {
    // The six lines give 2 × 10 + 15 + 12 + 10 + 15 = 72 and are listed at 6 × 100 and sold at 6 ×
    // 90. The deleted item earns 0 and is flagged. The waiter with an empty name sorts first.
    ASSERT_TRUE(Load({QDate(2026, 12, 1), QDate(2026, 12, 1)}));
    EXPECT_EQ(Describe(FReport.ServiceLines()),
              (QStringList{u"|手部护理|1|100|90|5|0"_s, u"小红|美甲|6|600|540|72|0"_s,
                           u"小蓝|旧项目|1|100|90|0|1"_s}));
    EXPECT_EQ(Describe(FReport.GoodsLines()),
              (QStringList{u"小红|护手霜|1|30|24|3|0"_s, u"小蓝|护手霜|2|60|48|6|0"_s}));
    QStringList waiters;
    for (const TWaiterCommission& waiter : FReport.Waiters())
        waiters << u"%1|%2|%3|%4"_s.arg(waiter.WaiterName)
                       .arg(waiter.ServiceCommission)
                       .arg(waiter.GoodsCommission)
                       .arg(waiter.TotalCommission());
    // Each waiter's total is service plus goods commission, for example 72 + 3 = 75. The three
    // totals add up to 86, which the commission dialog test expects.
    EXPECT_EQ(waiters, (QStringList{u"|5|0|5"_s, u"小红|72|3|75"_s, u"小蓝|0|6|6"_s}));
}

TEST_F(CommissionReportTest, GridsTakeThePriceChosenAndMarkDeletedItems) {
    // The deleted item has a single line, listed at 100 and sold at 90, so the chosen price shows
    // directly in SumMoney.
    ASSERT_TRUE(Load(TReportPeriod::Between(QDate(2026, 12, 2), QDate(2026, 12, 1))));
    for (const auto& [price, label, money] :
         {std::tuple{TCommissionPrice::ListPrice, u"原价金额"_s, u"100.00"_s},
          std::tuple{TCommissionPrice::DiscountedPrice, u"折后金额"_s, u"90.00"_s}}) {
        // FillDataSets is called again on the same loaded report for each price. The money
        // column's caption and values must follow the latest call, while its commission stays
        // 0.00.
        FReport.FillDataSets(price, FCaptions);
        TDataSet& services = FReport.ServiceDataSet();
        EXPECT_EQ(services.FieldByName(u"SumMoney"_s)->DisplayLabel, label);
        ASSERT_TRUE(services.Locate(u"WaiterName"_s, u"小蓝"_s));
        EXPECT_EQ(services.FieldByName(u"ServiceName"_s)->AsString(),
                  u"旧项目"_s + TCommissionReport::DeletedMark);
        EXPECT_EQ(services.FieldByName(u"SumMoney"_s)->DisplayText(), money);
        EXPECT_EQ(services.FieldByName(u"SumCommission"_s)->DisplayText(), u"0.00"_s);
    }
    EXPECT_EQ(FReport.WaiterDataSet().RecordCount(), 3);
    EXPECT_EQ(FReport.WaiterDataSet().FieldByName(u"TotalCommission"_s)->DisplayLabel, u"提成合计"_s);
}

TEST_F(CommissionReportTest, PeriodsWithoutSalesGiveEmptyGrids) {
    // A period past the sales lines and a default-built empty period must both load, leave no
    // lines or waiters, and give 0.00 in the document's last figure.
    for (const TReportPeriod& period :
         {TReportPeriod{QDate(2026, 12, 2), QDate(2026, 12, 9)}, TReportPeriod{}}) {
        ASSERT_TRUE(Load(period));
        FReport.FillDataSets(TCommissionPrice::ListPrice, FCaptions);
        EXPECT_TRUE(FReport.ServiceLines().isEmpty());
        EXPECT_TRUE(FReport.Waiters().isEmpty());
        EXPECT_EQ(FReport.WaiterDataSet().RecordCount(), 0);
        EXPECT_EQ(FReport.Document().Figures.back().Value, u"0.00"_s);
    }
}

// From 11-30 to 12-01 the paid orders are 000001, 000002 and 000005; 000003 and 000004, paid later, stand
// between their keys and their lines must not count. Nor must the line of an order removed since.
TEST_F(CommissionReportTest, LinesOfOrdersPaidOutsideThePeriodOrRemovedDoNotCount) {
    TAnyDB& db = FDatabase.DB();
    AddLinesToOrders3To5();
    const QStringList expected{u"|手部护理|1|100|90|5|0"_s, u"小红|美甲|7|700|630|82|0"_s,
                               u"小蓝|旧项目|1|100|90|0|1"_s};
    const TReportPeriod period{QDate(2026, 11, 30), QDate(2026, 12, 1)};
    // With the three added lines, order 000005, paid on 11-30, adds one plain line. The result is
    // quantity 7, money 700 and 630, and commission 72 + 10 = 82.
    ASSERT_TRUE(Load(period));
    EXPECT_EQ(Describe(FReport.ServiceLines()), expected);

    // Order 2 is removed and order 3's line is moved onto it, so the line now points at an order
    // that no longer exists. The result must stay as it was.
    ASSERT_TRUE(db.DoExecNonQuery(u"delete from t_Order where OrderID = 2"_s));
    ASSERT_TRUE(db.DoExecNonQuery(u"update t_Service_Out set OrderID = 2 where OrderID = 3"_s));
    ASSERT_TRUE(Load(period));
    EXPECT_EQ(Describe(FReport.ServiceLines()), expected) << "a line left by a removed order";
}

// Each line earns the commission the catalogue gave when its order was paid, kept with it: a change or a
// deletion in the catalogue since changes nothing, in the lines or in the kept month sums. Lines paid before
// commissions were kept are priced from today's catalogue and marked as estimated.
TEST_F(CommissionReportTest, EachLineEarnsTheCommissionKeptWhenItWasPaid) {
    TAnyDB& db = FDatabase.DB();
    // Each values string fills the first five columns of a line for order 1, including a kept
    // UnitCommission. Two units at 20 give 40 and one unit at 7 gives 7, both for a third waiter.
    for (const QString& values : {u"200, 1, '美甲', 2, 20"_s, u"201, 1, '旧项目', 1, 7"_s})
        ASSERT_TRUE(db.DoExecNonQuery(
            u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty, UnitCommission, "
            u"OriginalOutPrice,"
            " DiscountedOutPrice, WaiterName, DianZhong, JiaBang) values (%1, 100, 90, '小绿', 0, 0)"_s.arg(
                values)));
    // An order paid on 2027-01-02 means December is followed by a later payment. Summing on that
    // day therefore keeps both November and December.
    ASSERT_TRUE(db.DoExecNonQuery(
        u"insert into t_Order (OrderID, CashDateTime) values (7, timestamp '2027-01-02 10:00:00')"_s));
    const TReportPeriod period{QDate(2026, 11, 1), QDate(2026, 12, 31)};
    const auto commissions = [this, &period]() {
        EXPECT_TRUE(Load(period)) << FDatabase.DB().LastError().toStdString();
        QStringList lines;
        for (const TCommissionLine& line : FReport.ServiceLines())
            lines << u"%1|%2|%3|%4|%5"_s.arg(line.WaiterName, line.ItemName)
                         .arg(line.Commission)
                         .arg(line.Estimated)
                         .arg(line.ItemDeleted);
        return lines;
    };
    // Lines with a kept commission show Estimated 0, and their item is not marked deleted even
    // though it has left the catalogue. The older lines show Estimated 1.
    const QStringList expected{u"|手部护理|5|1|0"_s, u"小红|美甲|72|1|0"_s, u"小绿|旧项目|7|0|0"_s,
                               u"小绿|美甲|40|0|0"_s, u"小蓝|旧项目|0|1|1"_s};
    EXPECT_EQ(commissions(), expected);
    const std::atomic<bool> go{false};
    ASSERT_TRUE(TSalesSummary::SumPastMonths(db, QDate(2027, 1, 2), go));
    ASSERT_EQ(SummedMonths().size(), 2);
    EXPECT_EQ(commissions(), expected) << "read from the kept month sums";
}

// A month over for more than a day, with orders paid after it, is summed once and kept; the report then reads
// its sums in place of its lines, and gives for any period, whole months or not, what the lines give.
TEST_F(CommissionReportTest, KeptMonthSumsStandInForTheirLines) {
    AddLinesToOrders3To5();
    const QList<TReportPeriod> periods{{QDate(2026, 11, 1), QDate(2026, 12, 31)},
                                       {QDate(2026, 11, 30), QDate(2026, 12, 1)},
                                       {QDate(2026, 12, 1), QDate(2026, 12, 31)},
                                       {QDate(2026, 11, 15), QDate(2027, 1, 5)},
                                       {QDate(2026, 12, 2), QDate(2026, 12, 3)}};
    QList<QStringList> fromLines;
    for (const TReportPeriod& period : periods) fromLines << LinesOver(period);

    TAnyDB& db = FDatabase.DB();
    const std::atomic<bool> go{false};
    ASSERT_TRUE(TSalesSummary::SumPastMonths(db, QDate(2026, 12, 1), go));
    EXPECT_TRUE(SummedMonths().isEmpty()) << "November is not over for a day on 12-01";
    ASSERT_TRUE(TSalesSummary::SumPastMonths(db, QDate(2027, 1, 2), go));
    EXPECT_EQ(SummedMonths(), QStringList{u"2026-11-01"_s}) << "nothing was paid after December yet";
    // Once this later order exists December is summed too. Running the summing again must add no
    // rows to t_Sales_MonthSum.
    ASSERT_TRUE(db.DoExecNonQuery(
        u"insert into t_Order (OrderID, CashDateTime) values (7, timestamp '2027-01-02 10:00:00')"_s));
    ASSERT_TRUE(TSalesSummary::SumPastMonths(db, QDate(2027, 1, 2), go));
    const int sumRows = db.DoSelect_ScalarInt(u"select count(*) from t_Sales_MonthSum"_s);
    ASSERT_TRUE(TSalesSummary::SumPastMonths(db, QDate(2027, 1, 2), go));
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Sales_MonthSum"_s), sumRows) << "summed twice";
    EXPECT_EQ(SummedMonths(), (QStringList{u"2026-11-01"_s, u"2026-12-01"_s}));
    // Every period must give what its lines gave before summing: whole months, parts of a month,
    // and ranges that spill past the kept months.
    for (qsizetype i = 0; i < periods.size(); ++i)
        EXPECT_EQ(LinesOver(periods[i]), fromLines[i]) << periods[i].Caption().toStdString();

    // With every line deleted, anything that still appears can only come from the kept sums.
    ASSERT_TRUE(db.DoExecNonQuery(u"delete from t_Service_Out where OutID > 0"_s));
    EXPECT_EQ(LinesOver(periods[2]), fromLines[2]) << "December was read from its lines";
    EXPECT_TRUE(LinesOver(periods[4]).isEmpty()) << "days outside whole months are read from their lines";
}

TEST_F(CommissionReportTest, PastMonthsAreSummedInTheBackground) {
    // The check polls every 20 ms, for up to 20 seconds, until a kept month appears. Only November
    // qualifies on 2027-01-02, because nothing here is paid after December.
    TSalesSummary::SumPastMonthsInBackground(FDatabase.DB(), QDate(2027, 1, 2));
    QElapsedTimer waited;
    waited.start();
    while (SummedMonths().isEmpty() && waited.elapsed() < 20000) QThread::msleep(20);
    EXPECT_EQ(SummedMonths(), QStringList{u"2026-11-01"_s});
}

TEST(SalesSummaryTest, DaysOutsideWholeMonths) {
    const QDate nov(2026, 11, 1), dec(2026, 12, 1);
    // DaysOutside gives the runs of the period's days that the listed months do not cover. Each
    // run is captioned as a single date or as first 至 last.
    const auto runs = [](const TReportPeriod& APeriod, const QList<QDate>& AMonths) {
        QStringList captions;
        for (const TReportPeriod& run : TSalesSummary::DaysOutside(APeriod, AMonths))
            captions << run.Caption();
        return captions;
    };
    EXPECT_EQ(runs({QDate(2026, 11, 15), QDate(2027, 1, 5)}, {dec}),
              (QStringList{u"2026-11-15 至 2026-11-30"_s, u"2027-01-01 至 2027-01-05"_s}));
    // A period made of exactly the listed months leaves nothing. Single spare days at either end
    // come back as one-date runs.
    EXPECT_EQ(runs({nov, QDate(2026, 12, 31)}, {nov, dec}), QStringList());
    EXPECT_EQ(runs({QDate(2026, 10, 31), QDate(2027, 1, 1)}, {nov, dec}),
              (QStringList{u"2026-10-31"_s, u"2027-01-01"_s}));
    EXPECT_EQ(runs({nov, QDate(2026, 11, 3)}, {}), QStringList{u"2026-11-01 至 2026-11-03"_s});
}
