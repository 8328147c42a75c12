/*
 * Builds one day of takings through TPaymentShop and checks that TBusinessReport splits them by
 * pay method and by cashier. The shop's calls write sales, recharges and package sales into the
 * shop's database, and the report then loads that database for one day. The same split is checked
 * three ways: as totals, as table rows and in the document's figures and CSV.
 */
#include <gtest/gtest.h>

#include "core/format.h"
#include "data/dataset/dataset.h"
#include "payments/paymentshop.h"
#include "reports/businessreport.h"

using namespace Qt::StringLiterals;

// Two cashiers' sales, recharges and package sales by several methods beside an order paid before the
// methods: the report splits the money by method and by cashier, and its cash is what the drawers took.
TEST(TakingsByMethod, TheBusinessReportSplitsTheTakingsByMethodAndCashier) {
    TPaymentShop shop;
    // Written straight into t_Order with only the first cash column set, so it has no method rows,
    // yet the report still counts its 30 as cashier 002's cash.
    ASSERT_TRUE(shop.DB().DoExecNonQuery(
        u"insert into t_Order (OrderID, CashierName, PayByCash1, CashDateTime) values (99, '收银员002', 30,"
        " '2026-12-13 08:00:00')"_s));
    // Each whole Sell here takes 100, since the half sale by card below comes to 50; this one goes
    // to WeChat for the first cashier.
    ASSERT_EQ(shop.Sell(1, false, {TPaymentShop::WeChat}), TCheckOutResult::Committed);
    // An empty choice leaves the sale in cash.
    ASSERT_EQ(shop.Sell(1, false, {}), TCheckOutResult::Committed);
    ASSERT_TRUE(shop.Recharge(200, {{TPaymentShop::Alipay, 200, {}}}));
    // Package sales paid by methods land in their own column; this 40 is Alipay's.
    ASSERT_TRUE(shop.SellPackage(40, TPackageSale::pyMethods, {{TPaymentShop::Alipay, 40, {}}}));
    // From here on, every sale belongs to the second cashier.
    shop.Settings().CashierName = u"收银员002"_s;
    // No method list is given, so these 30 are counted as package cash.
    ASSERT_TRUE(shop.SellPackage(30, TPackageSale::pyMethods));
    ASSERT_TRUE(shop.SellPackage(10, TPackageSale::pyCard));          // takes no money in
    ASSERT_EQ(shop.Sell(0.5, true, {}), TCheckOutResult::Committed);  // the card's 200 pays it all
    // Cash comes first and WeChat second for the typed 0.01, so cash gets 99.99 of the 100.
    ASSERT_EQ(shop.Sell(1, false, {TPayMethodList::CashID, TPaymentShop::WeChat, u"0.01"_s}),
              TCheckOutResult::Committed);

    TBusinessReport report;
    ASSERT_TRUE(report.Load(shop.DB(), {QDate(2026, 12, 13), QDate(2026, 12, 13)}));
    // Sale cash only: 30 from order 99, plus 100, plus 99.99; the 30 of package cash is not in it.
    EXPECT_DOUBLE_EQ(report.Totals().PaidInCash, 30 + 100 + 99.99);
    EXPECT_DOUBLE_EQ(report.Totals().RechargeCash, 0);
    // Only the half sale paid from the card's balance counts here.
    EXPECT_DOUBLE_EQ(report.Totals().PaidByCard, 50);
    QStringList rows;
    for (const QVariantList& row : report.Takings().AllRowValues())
        rows << u"%1 %2 %3 %4 %5 %6"_s.arg(row[0].toString(), row[1].toString(), MoneyText(row[2].toDouble()),
                                           MoneyText(row[3].toDouble()), MoneyText(row[4].toDouble()),
                                           MoneyText(row[5].toDouble()));
    // The columns are cashier, method, sales, recharges, package sales and their sum. The totals
    // rows come first. The expected list holds no Alipay row for cashier 002, who took nothing
    // that way.
    EXPECT_EQ(rows,
              (QStringList{
                  u"合计 现金 229.99 0.00 30.00 259.99"_s, u"合计 微信 100.01 0.00 0.00 100.01"_s,
                  u"合计 支付宝 0.00 200.00 40.00 240.00"_s, u"收银员001 现金 100.00 0.00 0.00 100.00"_s,
                  u"收银员001 微信 100.00 0.00 0.00 100.00"_s, u"收银员001 支付宝 0.00 200.00 40.00 240.00"_s,
                  u"收银员002 现金 129.99 0.00 30.00 159.99"_s, u"收银员002 微信 0.01 0.00 0.00 0.01"_s}));

    const TReportDocument document = report.Document();
    QStringList figures;
    for (const TReportDocument::TFigure& figure : document.Figures)
        figures << figure.Label + u' ' + figure.Value;
    // The cash income total of 259.99 is sale cash 229.99 plus package cash 30, with no recharge
    // cash.
    for (const QString& figure :
         {u"现金支付 229.99"_s, u"微信支付 100.01"_s, u"充值实收现金 0.00"_s, u"充值实收支付宝 200.00"_s,
          u"次卡实收现金 30.00"_s, u"次卡实收支付宝 40.00"_s, u"现金收入合计 259.99"_s})
        EXPECT_TRUE(figures.contains(figure)) << figure.toStdString();
    // The CSV carries the same rows, with the fields separated by commas.
    const QString csv = QString::fromUtf8(document.ToCsv());
    EXPECT_TRUE(csv.contains(u"收银员002,微信,0.01,0.00,0.00,0.01"_s)) << csv.toStdString();
}
