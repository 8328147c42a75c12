/*
 * Checks TBusinessReport against the fixed sales of support/salesdays.h. Load reads a period's
 * totals, its daily cash and the first page of orders. Dress then puts captions on the data sets,
 * FetchMoreOrders or FetchAllRows bring in further pages, and Document turns the report into
 * labelled figures. The fixture writes the sales days into a fresh test database before each test,
 * so every Load here sees the same rows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "captions/langdatasetman_forres.h"
#include "data/dataset/dataset.h"
#include "orders/orderno.h"
#include "reports/businessreport.h"
#include "support/salesdays.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

class BusinessReportTest : public ::testing::Test {
protected:
    BusinessReportTest() { WriteSalesDays(FDatabase.DB()); }

    TTestDatabase FDatabase;
    TBusinessReport FReport;
};

struct TTotalsCase {
    const char* Name;
    TReportPeriod Period;
    TBusinessTotals Expected;
};

}  // namespace

// The fixture's figures worked out by hand (see support/salesdays.h).
TEST_F(BusinessReportTest, TotalsOfAPeriodAgainstHandWorkedFigures) {
    const QDate first(2026, 12, 1), second(2026, 12, 2);
    // These are the sums of both days. CashTakenIn is checked as PaidInCash + RechargeCash, here
    // 184.5 + 700 = 884.5, which is also the sum of the 12-01 and 12-02 daily cash in the next
    // test (629.5 + 255).
    const TBusinessTotals twoDays{.OrderCount = 3,
                                  .ServiceMoney = 380,
                                  .GoodsMoney = 70,
                                  .Discount = 32,
                                  .SmallChange = 3.5,
                                  .PaidByCard = 230,
                                  .PaidInCash = 184.5,
                                  .RechargeCount = 2,
                                  .Recharged = 800,
                                  .BonusGiven = 100,
                                  .RechargeCash = 700,
                                  .DeductionCount = 1,
                                  .Deducted = 20};
    // Between takes its dates in either order, so the reversed case must equal the two-day totals.
    // A default-built period is empty, must still load, and gives all-zero totals.
    const TTotalsCase cases[] = {
        {"two days", {first, second}, twoDays},
        {"reversed dates", TReportPeriod::Between(second, first), twoDays},
        {"second day, order at its last second",
         {second, second},
         {.OrderCount = 1,
          .ServiceMoney = 80,
          .GoodsMoney = 40,
          .Discount = 12,
          .SmallChange = 3,
          .PaidByCard = 50,
          .PaidInCash = 55,
          .RechargeCount = 1,
          .Recharged = 200,
          .RechargeCash = 200,
          .DeductionCount = 1,
          .Deducted = 20}},
        {"no sales", {QDate(2026, 12, 10), QDate(2026, 12, 12)}, {}},
        {"empty range", {}, {}},
    };
    // The same FReport is loaded again for every case, so figures left from an earlier case would
    // show up as mismatches under that case's trace name.
    for (const TTotalsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(FReport.Load(FDatabase.DB(), c.Period));
        const TBusinessTotals& got = FReport.Totals();
        const TBusinessTotals& want = c.Expected;
        EXPECT_EQ(got.OrderCount, want.OrderCount);
        // The loaded rows must equal the counted orders here, which holds only while a period's
        // orders fit on the first page; the paging test below covers longer periods.
        EXPECT_EQ(FReport.Orders().RecordCount(), want.OrderCount);
        EXPECT_DOUBLE_EQ(got.ServiceMoney, want.ServiceMoney);
        EXPECT_DOUBLE_EQ(got.GoodsMoney, want.GoodsMoney);
        EXPECT_DOUBLE_EQ(got.Discount, want.Discount);
        EXPECT_DOUBLE_EQ(got.SmallChange, want.SmallChange);
        EXPECT_DOUBLE_EQ(got.PaidByCard, want.PaidByCard);
        EXPECT_DOUBLE_EQ(got.PaidInCash, want.PaidInCash);
        EXPECT_EQ(got.RechargeCount, want.RechargeCount);
        EXPECT_DOUBLE_EQ(got.Recharged, want.Recharged);
        EXPECT_DOUBLE_EQ(got.BonusGiven, want.BonusGiven);
        EXPECT_DOUBLE_EQ(got.RechargeCash, want.RechargeCash);
        EXPECT_EQ(got.DeductionCount, want.DeductionCount);
        EXPECT_DOUBLE_EQ(got.Deducted, want.Deducted);
        EXPECT_DOUBLE_EQ(got.CashTakenIn(), want.PaidInCash + want.RechargeCash);
    }
}

TEST_F(BusinessReportTest, CashTakenInEachDayIncludingDaysWithout) {
    // The period starts a day before the sales and ends two days after them. Days without takings
    // still get an entry of 0, in date order from the period's first day.
    ASSERT_TRUE(FReport.Load(FDatabase.DB(), {QDate(2026, 11, 30), QDate(2026, 12, 4)}));
    QList<double> cash;
    for (const TDayTakings& day : FReport.Days()) cash << day.Cash;
    EXPECT_EQ(cash, (QList<double>{10, 629.5, 255, 310, 0}));
    EXPECT_EQ(FReport.Days().front().Day, QDate(2026, 11, 30));
}

TEST_F(BusinessReportTest, OrdersShowTheirNumberDressedByTheCaptionTable) {
    TLangDataSetMan_ForRes captions;
    captions.LoadFromRes(u"Lang_DataSet"_s, u"LANG"_s);
    ASSERT_TRUE(FReport.Load(FDatabase.DB(), {QDate(2026, 12, 1), QDate(2026, 12, 2)}));
    FReport.Dress(captions);
    TDataSet& orders = FReport.Orders();
    // The first visible field, not field 0, is what the grid shows first. Dereferencing the result
    // assumes at least one field is visible.
    const auto firstShown = *std::find_if(orders.Fields().begin(), orders.Fields().end(),
                                          [](const TField* AField) { return AField->Visible; });
    EXPECT_EQ(firstShown->FieldName(), u"Calc_OrderNo"_s);
    EXPECT_EQ(firstShown->DisplayLabel, u"单号"_s);
    // Last moves to the period's third order, whose number is zero-padded to six digits and whose
    // cash time is the last second of 12-02.
    orders.Last();
    EXPECT_EQ(orders.FieldByName(u"Calc_OrderNo"_s)->AsString(), u"000003"_s);
    EXPECT_EQ(orders.FieldByName(u"CashDateTime"_s)->DisplayText(), u"2026-12-02 23:59:59"_s);
    EXPECT_EQ(FReport.Recharges().FieldByName(u"InMoney"_s)->DisplayText(), u"600.00"_s);
}

// A long period shows its first orders at once and the rest as the grid asks; the totals count them all.
TEST_F(BusinessReportTest, OrdersComeAPageAtATimeWhileTheTotalsCountEveryOne) {
    // Two full pages and fifty more, so one fetch still leaves a partial third page that only
    // FetchAllRows reads.
    const int count = TPagedQuery::PageSize * 2 + 50;
    WriteBusyDay(FDatabase.DB(), count);
    ASSERT_TRUE(FReport.Load(FDatabase.DB(), {QDate(2026, 11, 15), QDate(2026, 11, 15)}));
    EXPECT_EQ(FReport.Totals().OrderCount, count);
    // Each written order pays 10 in cash, so the totals and the day's cash both read 10 times the
    // full count, not just the rows loaded so far.
    EXPECT_DOUBLE_EQ(FReport.Totals().PaidInCash, 10.0 * count);
    EXPECT_DOUBLE_EQ(FReport.Days().front().Cash, 10.0 * count);
    TDataSet& orders = FReport.Orders();
    EXPECT_EQ(orders.RecordCount(), TPagedQuery::PageSize);

    ASSERT_TRUE(FReport.FetchMoreOrders(FDatabase.DB()));
    EXPECT_EQ(orders.RecordCount(), TPagedQuery::PageSize * 2);
    ASSERT_TRUE(FReport.FetchAllRows(FDatabase.DB()));
    ASSERT_EQ(orders.RecordCount(), count);
    // Once every row is read, a further fetch returns false instead of adding rows.
    EXPECT_FALSE(FReport.FetchMoreOrders(FDatabase.DB()));
    // Row r must carry the number of order ID 101 + r. The check looks at the first row, the first
    // row of the second page and the last row, so the rows keep their written order across pages.
    for (const int row : {0, TPagedQuery::PageSize, count - 1}) {
        orders.SetRecNo(row);
        EXPECT_EQ(orders.FieldByName(u"Calc_OrderNo"_s)->AsString(), TOrderNo::GetOrderNo_ByID(101 + row))
            << "row " << row;
    }
}

TEST_F(BusinessReportTest, DeductionsHaveTheirLinesAmongTheTotals) {
    ASSERT_TRUE(FReport.Load(FDatabase.DB(), {QDate(2026, 12, 1), QDate(2026, 12, 2)}));
    QStringList figures;
    // Each figure is rendered as label=value so that the whole list can be printed when the first
    // check fails.
    for (const TReportDocument::TFigure& figure : FReport.Document().Figures)
        figures << figure.Label + u'=' + figure.Value;
    EXPECT_TRUE(figures.contains(u"临时扣款笔数=1"_s)) << figures.join(u", "_s).toStdString();
    EXPECT_TRUE(figures.contains(u"临时扣款金额=20.00"_s));
}
