#pragma once

#include <QList>
#include <QString>

#include "payments/paymethods.h"

class TAnyDB;
class TDataSet;
class TReportPeriod;

// The money one cashier took by one method: from sales, the part cards left, from recharges and from
// packages sold outside the card.
struct TMethodTakings {
    QString CashierName;
    int MethodID = 0;
    double Sales = 0;
    double Recharges = 0;
    double PackageSales = 0;

    double Total() const;
};

// What a period's sales, recharges and package sales took, by method and by cashier. Those paid before the
// methods count as cash.
class TTakingsByMethod {
public:
    // False when a query failed (the session keeps the error); the takings are then empty.
    bool Load(TAnyDB& ADB, const TReportPeriod& APeriod);

    const TPayMethodList& Methods() const { return FMethods; }
    // By cashier, then by method in the methods' order.
    const QList<TMethodTakings>& ByCashier() const { return FByCashier; }
    // The sums of all cashiers, by method.
    QList<TMethodTakings> ByMethod() const;
    double SalesIn(int AMethodID) const;
    double RechargesIn(int AMethodID) const;
    double PackageSalesIn(int AMethodID) const;
    // Fills ARows, a grid's dataset, with the takings by method ("合计" in the cashier column), then by
    // cashier and method.
    void Fill(TDataSet& ARows) const;

private:
    bool Add(TAnyDB& ADB, const TReportPeriod& APeriod, const QString& ASql, double TMethodTakings::*AAmount);
    double SumIn(int AMethodID, double TMethodTakings::*AAmount) const;
    int MethodOrder(int AMethodID) const;

    TPayMethodList FMethods;
    QList<TMethodTakings> FByCashier;
};
