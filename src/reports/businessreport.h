#pragma once

#include <QDate>
#include <QList>
#include <memory>

#include "data/pagedquery.h"
#include "payments/takings.h"
#include "reports/reportdocument.h"
#include "reports/reportperiod.h"

class TAnyDB;
class TDataSet;
class TLangDataSetMan;

// The money of a period's paid orders and recharges.
struct TBusinessTotals {
    int OrderCount = 0;
    double ServiceMoney = 0;  // at list price
    double GoodsMoney = 0;    // at list price
    double Discount = 0;
    double SmallChange = 0;  // waived
    double PaidByCard = 0;
    double PaidInCash = 0;  // by the cash method: orders paid before the methods too
    int RechargeCount = 0;
    double Recharged = 0;  // put on cards, bonus included
    double BonusGiven = 0;
    double RechargeCash = 0;  // cash received for recharges, by the cash method
    int DeductionCount = 0;   // "临时扣款": money taken off cards outside checkout
    double Deducted = 0;
    int PackageSaleCount = 0;  // packages sold ("次卡"): money in, from cards or in cash
    double PackagesSold = 0;
    double PackageSaleCash = 0;
    int PackageUseCount = 0;     // services given against packages paid before: no money in
    double PackageUseMoney = 0;  // at the packages' price per use

    // Cash payments of orders and cash received for recharges and packages: what the drawers took.
    double CashTakenIn() const { return PaidInCash + RechargeCash + PackageSaleCash; }
};

// The cash taken in on one day of the period.
struct TDayTakings {
    QDate Day;
    double Cash = 0;
};

// "营业情况统计": the paid orders and the recharges of a period, with their totals and the cash taken in on
// each day, and the total of the period's deductions. The database sums the money by day; the two lists, a
// year of which holds two hundred thousand orders, are read a page at a time.
class TBusinessReport {
public:
    TBusinessReport();
    ~TBusinessReport();
    // The pages call back into the report that owns them.
    TBusinessReport(const TBusinessReport&) = delete;
    TBusinessReport& operator=(const TBusinessReport&) = delete;

    // Reads the period afresh: the totals, the days and the first page of each list; false when a query
    // failed (the session keeps the error), the report then being empty. A period without days reads
    // nothing and is not an error.
    bool Load(TAnyDB& ADB, const TReportPeriod& APeriod);
    // Adds the next page to a list as its grid scrolls down; false when there was none.
    bool FetchMoreOrders(TAnyDB& ADB);
    bool FetchMoreRecharges(TAnyDB& ADB);
    // Reads the rest of both lists, for saving and printing; false when a query failed.
    bool FetchAllRows(TAnyDB& ADB);
    // Captions, formats and column order of the two grids from the caption table.
    void Dress(const TLangDataSetMan& ACaptions);

    const TReportPeriod& Period() const { return FPeriod; }
    // The orders read so far, by cash time; "Calc_OrderNo" holds the order number.
    TDataSet& Orders() const { return *FOrders; }
    // The recharges read so far, by time.
    TDataSet& Recharges() const { return *FRecharges; }
    // The money taken by each payment method, in all and by each cashier.
    TDataSet& Takings() const { return *FTakingRows; }
    const TBusinessTotals& Totals() const { return FTotals; }
    // Every day of the period in order, days without takings included.
    const QList<TDayTakings>& Days() const { return FDays; }
    // The totals and both lists as they are dressed, for saving and printing: FetchAllRows first for
    // every row.
    TReportDocument Document() const;

private:
    bool SumOrderDays(TAnyDB& ADB);
    bool SumRechargeDays(TAnyDB& ADB);
    bool SumDeductions(TAnyDB& ADB);
    bool SumPackages(TAnyDB& ADB);
    bool SumMethods(TAnyDB& ADB);
    void AddDayTakings(TDateTime ADay, double ACash);
    // A figure for each method beside cash that took money, labelled by APrefix and ASuffix around its name.
    void AddMethodFigures(TReportDocument& ADocument, double (TTakingsByMethod::*AAmount)(int) const,
                          const QString& APrefix, const QString& ASuffix) const;

    TReportPeriod FPeriod;
    // Kept from one period to the next, so that the grids showing them stay attached.
    std::unique_ptr<TDataSet> FOrders;
    std::unique_ptr<TDataSet> FRecharges;
    std::unique_ptr<TDataSet> FTakingRows;
    TPagedQuery FOrderPages;
    TPagedQuery FRechargePages;
    TBusinessTotals FTotals;
    TTakingsByMethod FTakings;
    QList<TDayTakings> FDays;
};
