#pragma once

#include <QDate>
#include <QList>
#include <memory>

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
    double PaidInCash = 0;
    int RechargeCount = 0;
    double Recharged = 0;  // put on cards, bonus included
    double BonusGiven = 0;
    double RechargeCash = 0;  // cash received for recharges

    // Cash payments of orders and cash received for recharges.
    double CashTakenIn() const { return PaidInCash + RechargeCash; }
};

// The cash taken in on one day of the period.
struct TDayTakings {
    QDate Day;
    double Cash = 0;
};

// "营业情况统计": the paid orders and the recharges of a period, with their totals and the cash taken in on
// each day.
class TBusinessReport {
public:
    TBusinessReport();
    ~TBusinessReport();

    // Reads the period afresh; false when a query failed (the session keeps the error), the report then
    // being empty. A period without days reads nothing and is not an error.
    bool Load(TAnyDB& ADB, const TReportPeriod& APeriod);
    // Captions, formats and column order of the two grids from the caption table.
    void Dress(const TLangDataSetMan& ACaptions);

    const TReportPeriod& Period() const { return FPeriod; }
    // Orders by cash time; "Calc_OrderNo" holds the order number.
    TDataSet& Orders() const { return *FOrders; }
    // Recharges by time.
    TDataSet& Recharges() const { return *FRecharges; }
    const TBusinessTotals& Totals() const { return FTotals; }
    // Every day of the period in order, days without takings included.
    const QList<TDayTakings>& Days() const { return FDays; }
    // The totals and both grids as they are dressed, for saving and printing.
    TReportDocument Document() const;

private:
    void AddOrders();
    void AddRecharges();

    TReportPeriod FPeriod;
    std::unique_ptr<TDataSet> FOrders;
    std::unique_ptr<TDataSet> FRecharges;
    TBusinessTotals FTotals;
    QList<TDayTakings> FDays;
};
