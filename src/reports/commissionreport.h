#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "reports/reportdocument.h"
#include "reports/reportperiod.h"

class TAnyDB;
class TDataSet;
class TGoodsList;
class TLangDataSetMan;
class TServiceList;

// Which price the money column of the commission report takes.
enum class TCommissionPrice { ListPrice, DiscountedPrice };

// What one technician earned on one service or goods item over the period.
struct TCommissionLine {
    QString WaiterName;  // empty for lines nobody was credited with
    QString ItemName;
    double Qty = 0;
    double ListMoney = 0;
    double DiscountedMoney = 0;
    double Commission = 0;
    // Some of the lines were paid before commissions were kept with them: theirs is today's catalogue's.
    bool Estimated = false;
    // Of those, the item is no longer in the catalogue, so their commission is unknown and counted as 0.
    bool ItemDeleted = false;
};

struct TWaiterCommission {
    QString WaiterName;
    double ServiceCommission = 0;
    double GoodsCommission = 0;
    double TotalCommission() const { return ServiceCommission + GoodsCommission; }
};

// "技师提成统计": for the paid orders of a period, the quantity, money and commission of every technician on
// every item, and each technician's service, goods and total commission.
class TCommissionReport {
public:
    // How the commission is computed, in the words of the report's help line.
    static const QString HelpText;
    // Marks the name of an item whose commission is unknown, having left the catalogue.
    static const QString DeletedMark;
    // Marks the name of an item whose commission is partly today's catalogue's.
    static const QString EstimatedMark;

    TCommissionReport();
    ~TCommissionReport();

    // Reads the period afresh: each line earns the commission kept with it when it was paid; a line paid
    // before commissions were kept is priced from the catalogue given, as an estimate. False when a query
    // failed (the session keeps the error), the report then being empty.
    bool Load(TAnyDB& ADB, const TReportPeriod& APeriod, const TServiceList& AServices,
              const TGoodsList& AGoods);
    // Fills the three grids' datasets with the money at APrice, dressed from the caption table.
    void FillDataSets(TCommissionPrice APrice, const TLangDataSetMan& ACaptions);

    const TReportPeriod& Period() const { return FPeriod; }
    // Ordered by technician, then item.
    const QList<TCommissionLine>& ServiceLines() const { return FServiceLines; }
    const QList<TCommissionLine>& GoodsLines() const { return FGoodsLines; }
    // Every technician of either list, by name.
    const QList<TWaiterCommission>& Waiters() const { return FWaiters; }

    // The totals, the three grids as last filled and the help line, for saving and printing.
    TReportDocument Document() const;

    TDataSet& ServiceDataSet() const { return *FServiceDataSet; }
    TDataSet& GoodsDataSet() const { return *FGoodsDataSet; }
    TDataSet& WaiterDataSet() const { return *FWaiterDataSet; }

private:
    void SumWaiters();

    TReportPeriod FPeriod;
    TCommissionPrice FPrice = TCommissionPrice::ListPrice;
    QList<TCommissionLine> FServiceLines;
    QList<TCommissionLine> FGoodsLines;
    QList<TWaiterCommission> FWaiters;
    std::unique_ptr<TDataSet> FServiceDataSet;
    std::unique_ptr<TDataSet> FGoodsDataSet;
    std::unique_ptr<TDataSet> FWaiterDataSet;
};
