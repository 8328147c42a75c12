/*
 * Builds the business report for a period. Day-grouped SQL sums fill FTotals and each day's
 * takings in FDays, and a breakdown by method from FTakings replaces the cash figures. The order
 * and recharge lists open as pages that can be fetched further. Document turns the totals into
 * labelled figures and three tables. Any failed query empties everything and makes Load return
 * false. Every query takes its bounds from FPeriod, with the beginning included and the end
 * excluded.
 */
#include "reports/businessreport.h"

#include <cmath>

#include "captions/langdatasetman.h"
#include "core/format.h"
#include "data/dataset/dataset.h"
#include "members/cardtrans.h"
#include "orders/orderno.h"

using namespace Qt::StringLiterals;

namespace {

// The columns the grid shows; the receipt text stays in the database. The pages walk the index on the cash
// time, which keeps orders paid in the same second in one order from page to page.
const QString OrdersSql =
    u"select OrderID, CashDateTime, CardNo, MemberName, OriginalServiceMoney, OriginalGoodsMoney,"
    " OriginalTotalMoney, CuttedTotalMoney, DiscountedTotalMoney, PayByMemberCard, SmallChange, PayByCash1,"
    " Point, CashierName from t_Order"
    " where CashDateTime >= :ABegin and CashDateTime < :AEnd order by CashDateTime"_s;

// Uses the same TransType = 1 filter as RechargeDaysSql, so the rows listed are the rows summed.
const QString RechargesSql =
    u"select TransID, TransDateTime, CardNo, MemberName, InMoney, AcceptMoney, PresentMoney, NewMoney,"
    " CashierName from t_Member_Trans"
    " where TransDateTime >= :ABegin and TransDateTime < :AEnd and TransType = 1"
    " order by TransDateTime"_s;

// The money of each day's orders, in the columns' order of TBusinessTotals; SUM passes over NULL.
const QString OrderDaysSql =
    u"select cast(CashDateTime as date) as CashDay, count(*), sum(OriginalServiceMoney),"
    " sum(OriginalGoodsMoney), sum(CuttedTotalMoney), sum(SmallChange), sum(PayByMemberCard),"
    " sum(PayByCash1) from t_Order"
    " where CashDateTime >= :ABegin and CashDateTime < :AEnd group by 1"_s;

// The columns after the count are InMoney, AcceptMoney and PresentMoney, read by TDayRow::Sum(0),
// Sum(1) and Sum(2).
const QString RechargeDaysSql =
    u"select cast(TransDateTime as date) as TransDay, count(*), sum(InMoney), sum(AcceptMoney),"
    " sum(PresentMoney) from t_Member_Trans"
    " where TransDateTime >= :ABegin and TransDateTime < :AEnd and TransType = 1 group by 1"_s;

const QString DeductionsSql =
    u"select count(*), sum(OutMoney) from t_Member_Trans"
    " where TransDateTime >= :ABegin and TransDateTime < :AEnd and TransType = 2"_s;

// Sum(0) is the package's full value, OutMoney + AcceptMoney, and Sum(1) is AcceptMoney alone; the
// type number is filled in from mttPackageSale once, when the string is built.
const QString PackageSaleDaysSql =
    u"select cast(TransDateTime as date) as TransDay, count(*), sum(OutMoney + AcceptMoney), sum(AcceptMoney)"
    " from t_Member_Trans where TransDateTime >= :ABegin and TransDateTime < :AEnd and TransType = %1"
    " group by 1"_s.arg(int(mttPackageSale));

// The money of uses is each row's count times its per-use price, summed; for example, 3 uses at 20
// plus 1 at 50 give 110.
const QString PackageUsesSql =
    u"select sum(Uses), sum(Uses * PricePerUse) from t_Package_Use"
    " where UseDateTime >= :ABegin and UseDateTime < :AEnd"_s;

// A row of a day query: its day, then its count and sums by position; NULL reads as 0.
class TDayRow {
public:
    // Holds a reference to the data set, so it must not outlive the query result it reads.
    TDayRow(const TDataSet& ARows, int ARow) : FRows(ARows), FRow(ARow) {}
    TDateTime Day() const { return TField::ValueToDateTime(FRows.RowValue(FRow, 0)); }
    int Count() const { return FRows.RowValue(FRow, 1).toInt(); }
    // AIndex counts from the first sum, which sits in column 2 after the day and the count.
    double Sum(int AIndex) const { return FRows.RowValue(FRow, 2 + AIndex).toDouble(); }

private:
    const TDataSet& FRows;
    int FRow;
};

}  // namespace

// Each page loader prepares its statement on the current FPeriod, so the period must be set before
// a page is opened.
TBusinessReport::TBusinessReport()
    : FOrders(std::make_unique<TDataSet>()),
      FRecharges(std::make_unique<TDataSet>()),
      FTakingRows(std::make_unique<TDataSet>()),
      FOrderPages([this](TAnyDB& ADB) { FPeriod.Prepare(ADB, OrdersSql); }),
      FRechargePages([this](TAnyDB& ADB) { FPeriod.Prepare(ADB, RechargesSql); }) {}

TBusinessReport::~TBusinessReport() = default;

bool TBusinessReport::Load(TAnyDB& ADB, const TReportPeriod& APeriod) {
    FPeriod = APeriod;
    FTotals = {};
    FDays.clear();
    // One entry per day of the period, in order, each with zero cash; AddDayTakings indexes this
    // list by day offset.
    for (int day = 0; day < APeriod.DayCount(); ++day) FDays.append({APeriod.First.addDays(day), 0});
    // The steps run in this order and stop at the first failure; SumMethods runs after the day
    // sums, so its cash figures replace theirs.
    if (!SumOrderDays(ADB) || !SumRechargeDays(ADB) || !SumDeductions(ADB) || !SumPackages(ADB) ||
        !SumMethods(ADB) || !FOrderPages.Open(ADB, *FOrders) || !FRechargePages.Open(ADB, *FRecharges)) {
        // A partial load is wiped: the totals are zeroed, each day is kept with zero cash, and all
        // three tables are closed.
        FTotals = {};
        for (TDayTakings& day : FDays) day.Cash = 0;
        FOrders->Close();
        FRecharges->Close();
        FTakingRows->Close();
        return false;
    }
    TOrderNo::AddOrderNoField(*FOrders);
    FOrders->First();
    FRecharges->First();
    return true;
}

bool TBusinessReport::FetchMoreOrders(TAnyDB& ADB) {
    return FOrderPages.FetchMore(ADB, *FOrders);
}

bool TBusinessReport::FetchMoreRecharges(TAnyDB& ADB) {
    return FRechargePages.FetchMore(ADB, *FRecharges);
}

bool TBusinessReport::FetchAllRows(TAnyDB& ADB) {
    return FOrderPages.FetchAll(ADB, *FOrders) && FRechargePages.FetchAll(ADB, *FRecharges);
}

void TBusinessReport::Dress(const TLangDataSetMan& ACaptions) {
    // The four backslashes in each literal give two in the caption key.
    ACaptions.TranslateDataSet(*FOrders, u"DmStat\\\\t_Order"_s);
    ACaptions.TranslateDataSet(*FRecharges, u"DmStat\\\\t_Member_PutMoney"_s);
}

bool TBusinessReport::SumOrderDays(TAnyDB& ADB) {
    const std::unique_ptr<TDataSet> days = FPeriod.Select(ADB, OrderDaysSql);
    // An inactive result means the query failed; an empty one is a period with no orders and still
    // succeeds.
    if (!days->Active()) return false;
    for (int row = 0; row < days->RecordCount(); ++row) {
        const TDayRow day(*days, row);
        FTotals.OrderCount += day.Count();
        FTotals.ServiceMoney += day.Sum(0);
        FTotals.GoodsMoney += day.Sum(1);
        FTotals.Discount += day.Sum(2);
        FTotals.SmallChange += day.Sum(3);
        FTotals.PaidByCard += day.Sum(4);
        FTotals.PaidInCash += day.Sum(5);
        // The day's list takes the full PayByCash1 sum, while the total is later narrowed by
        // SumMethods to the cash method alone.
        AddDayTakings(day.Day(), day.Sum(5));
    }
    return true;
}

bool TBusinessReport::SumRechargeDays(TAnyDB& ADB) {
    const std::unique_ptr<TDataSet> days = FPeriod.Select(ADB, RechargeDaysSql);
    if (!days->Active()) return false;
    for (int row = 0; row < days->RecordCount(); ++row) {
        const TDayRow day(*days, row);
        FTotals.RechargeCount += day.Count();
        FTotals.Recharged += day.Sum(0);
        FTotals.RechargeCash += day.Sum(1);
        FTotals.BonusGiven += day.Sum(2);
        AddDayTakings(day.Day(), day.Sum(1));
    }
    return true;
}

bool TBusinessReport::SumDeductions(TAnyDB& ADB) {
    const std::unique_ptr<TDataSet> sums = FPeriod.Select(ADB, DeductionsSql);
    // Without a group by, the query returns one row even when nothing matched, so a result with no
    // rows is taken as a failure.
    if (!sums->Active() || sums->RecordCount() == 0) return false;
    FTotals.DeductionCount = sums->RowValue(0, 0).toInt();
    FTotals.Deducted = sums->RowValue(0, 1).toDouble();
    return true;
}

// A package sold is money in on its day; its uses later are services already paid for.
bool TBusinessReport::SumPackages(TAnyDB& ADB) {
    const std::unique_ptr<TDataSet> days = FPeriod.Select(ADB, PackageSaleDaysSql);
    const std::unique_ptr<TDataSet> uses = FPeriod.Select(ADB, PackageUsesSql);
    // Both queries run before either is checked; a failure in either one fails the whole step.
    if (!days->Active() || !uses->Active() || uses->RecordCount() == 0) return false;
    for (int row = 0; row < days->RecordCount(); ++row) {
        const TDayRow day(*days, row);
        FTotals.PackageSaleCount += day.Count();
        FTotals.PackagesSold += day.Sum(0);
        // Only the accepted money counts as taken that day, not the full package value summed in
        // Sum(0).
        AddDayTakings(day.Day(), day.Sum(1));
    }
    FTotals.PackageUseCount = uses->RowValue(0, 0).toInt();
    FTotals.PackageUseMoney = uses->RowValue(0, 1).toDouble();
    return true;
}

// The days count all money taken; the cash totals only what the cash method took.
bool TBusinessReport::SumMethods(TAnyDB& ADB) {
    if (!FTakings.Load(ADB, FPeriod)) return false;
    // These three lines replace the column sums read above with what the cash method alone took.
    FTotals.PaidInCash = FTakings.SalesIn(TPayMethodList::CashID);
    FTotals.RechargeCash = FTakings.RechargesIn(TPayMethodList::CashID);
    FTotals.PackageSaleCash = FTakings.PackageSalesIn(TPayMethodList::CashID);
    FTakings.Fill(*FTakingRows);
    return true;
}

void TBusinessReport::AddDayTakings(TDateTime ADay, double ACash) {
    // This is the day's offset from the period's start, with the time of day floored away. For
    // example, a start of 45000.0 and a day of 45002.0 give index 2. Days outside the period are
    // dropped.
    const int day = int(std::floor(ADay)) - int(FPeriod.Begin());
    if (day >= 0 && day < FDays.size()) FDays[day].Cash += ACash;
}

TReportDocument TBusinessReport::Document() const {
    TReportDocument document;
    document.Title = u"营业情况统计"_s;
    document.Period = FPeriod.Caption();
    document.Figures = {{u"结账单数"_s, QString::number(FTotals.OrderCount)},
                        {u"服务费（原价）"_s, MoneyText(FTotals.ServiceMoney)},
                        {u"商品费（原价）"_s, MoneyText(FTotals.GoodsMoney)},
                        {u"优惠金额"_s, MoneyText(FTotals.Discount)},
                        {u"抹零"_s, MoneyText(FTotals.SmallChange)},
                        {u"会员卡支付"_s, MoneyText(FTotals.PaidByCard)},
                        {u"现金支付"_s, MoneyText(FTotals.PaidInCash)}};
    // Non-cash methods are listed under their own names right after the cash figure; each label is
    // the prefix, the method's name and the suffix.
    AddMethodFigures(document, &TTakingsByMethod::SalesIn, QString(), u"支付"_s);
    document.Figures += {{u"充值笔数"_s, QString::number(FTotals.RechargeCount)},
                         {u"充值金额"_s, MoneyText(FTotals.Recharged)},
                         {u"赠送金额"_s, MoneyText(FTotals.BonusGiven)},
                         {u"充值实收现金"_s, MoneyText(FTotals.RechargeCash)}};
    AddMethodFigures(document, &TTakingsByMethod::RechargesIn, u"充值实收"_s, QString());
    document.Figures += {{u"临时扣款笔数"_s, QString::number(FTotals.DeductionCount)},
                         {u"临时扣款金额"_s, MoneyText(FTotals.Deducted)},
                         {u"次卡销售笔数"_s, QString::number(FTotals.PackageSaleCount)},
                         {u"次卡销售金额"_s, MoneyText(FTotals.PackagesSold)},
                         {u"次卡实收现金"_s, MoneyText(FTotals.PackageSaleCash)}};
    AddMethodFigures(document, &TTakingsByMethod::PackageSalesIn, u"次卡实收"_s, QString());
    document.Figures += {{u"次卡消费次数"_s, QString::number(FTotals.PackageUseCount)},
                         {u"次卡消费（按次卡单价，不计入收入）"_s, MoneyText(FTotals.PackageUseMoney)},
                         {u"现金收入合计"_s, MoneyText(FTotals.CashTakenIn())}};
    // The tables point at this report's own data sets, so the document must not outlive the
    // report.
    document.Tables = {{u"收款方式"_s, FTakingRows.get(), false},
                       {u"结账单"_s, FOrders.get(), true},
                       {u"会员充值"_s, FRecharges.get(), true}};
    return document;
}

void TBusinessReport::AddMethodFigures(TReportDocument& ADocument,
                                       double (TTakingsByMethod::*AAmount)(int) const, const QString& APrefix,
                                       const QString& ASuffix) const {
    for (const TMethodTakings& takings : FTakings.ByMethod()) {
        const double amount = (FTakings.*AAmount)(takings.MethodID);
        // Cash has its own fixed figure, and methods that took nothing are left out; for example,
        // a method named Card with prefix "充值实收" is labelled "充值实收Card".
        if (takings.MethodID == TPayMethodList::CashID || amount == 0) continue;
        ADocument.Figures.append(
            {APrefix + FTakings.Methods().NameOf(takings.MethodID) + ASuffix, MoneyText(amount)});
    }
}
