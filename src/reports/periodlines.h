#pragma once

#include <QStringList>
#include <optional>

#include "reports/reportperiod.h"

class TAnyDB;

// The two kinds of order lines, numbered as the kept line sums store them.
enum class TLineKind { Service = 1, Goods = 2 };

// How a query finds the lines of the orders paid in a period.
struct TLinesOfPeriod {
    TReportPeriod Period;
    bool NoOrders = false;
    QStringList KeyRuns;  // "l.OrderID between ..."; none when the lines are joined to their orders

    // None when a query failed (the session keeps the error).
    static std::optional<TLinesOfPeriod> Find(TAnyDB& ADB, const TReportPeriod& APeriod);

    // A select of the lines of AKind summed per technician, item, commission flags and the commission per
    // unit kept with them, in the columns WaiterName, ItemName, DianZhong, JiaBang, UnitCommission, SumQty,
    // ListMoney, DiscountedMoney (NULL flags for goods; NULL commission for lines paid before it was kept),
    // with AFirstColumns (constants) in front. It takes the period's placeholders (TReportPeriod::Prepare).
    QString SumsSql(TLineKind AKind, const QString& AFirstColumns = {}) const;
};
