#pragma once

#include <QString>
#include <cmath>
#include <memory>

#include "core/money.h"
#include "data/entityinfolist.h"

// What the service and the goods lines of an order have in common: T has OutQty, OriginalOutPrice and
// DiscountedOutPrice. Line money is price × quantity to the fen, as its receipt line shows it; no amount
// is stored per line.
template <class T>
class TOutList : public TMyEntityInfoList<T> {
public:
    double SumQty() const {
        return Sum([](const T& ALine) { return ALine.OutQty; });
    }
    // Each line counts with its absolute amount, so a line with a negative quantity still adds money. The
    // sum of the lines' fen amounts, so that the receipt's lines add up to its total.
    double OriginalSumMoney() const {
        return RoundMoney(
            Sum([](const T& ALine) { return LineMoney(ALine.OriginalOutPrice, ALine.OutQty); }));
    }
    double DiscountedSumMoney() const {
        return RoundMoney(
            Sum([](const T& ALine) { return LineMoney(ALine.DiscountedOutPrice, ALine.OutQty); }));
    }

protected:
    // Replaces the lines by the rows of ASQL, whose one parameter is :OrderID. False when the query fails.
    bool LoadByOrderID(TAnyDB& ADB, const QString& ASQL, int AOrderID) {
        this->Clear();
        const std::unique_ptr<TDataSet> rows =
            ADB.DoSelect_DataSet(ASQL, QStringLiteral("OrderID"), AOrderID);
        this->ReadAllRecordsFromDataSet(*rows);
        return rows->Active();
    }

private:
    static double LineMoney(double APrice, double AQty) { return RoundMoney(std::abs(APrice * AQty)); }

    template <class TValueOf>
    double Sum(TValueOf AValueOf) const {
        double sum = 0;
        for (const auto& line : *this) sum += AValueOf(*line);
        return sum;
    }
};
