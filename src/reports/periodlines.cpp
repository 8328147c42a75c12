#include "reports/periodlines.h"

#include <memory>

#include "data/anydb.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

namespace {

// %1 the constant columns in front, %2 the lines of the period (TLinesOfPeriod::From).
const QString ServiceSumsSql =
    u"select %1l.WaiterName, l.ServiceName as ItemName, l.DianZhong, l.JiaBang, l.UnitCommission,"
    " sum(l.OutQty) as SumQty, sum(l.OutQty * l.OriginalOutPrice) as ListMoney,"
    " sum(l.OutQty * l.DiscountedOutPrice) as DiscountedMoney"
    " from %2 group by l.WaiterName, l.ServiceName, l.DianZhong, l.JiaBang, l.UnitCommission"_s;

const QString GoodsSumsSql =
    u"select %1l.WaiterName, l.GoodsName as ItemName, cast(null as smallint) as DianZhong,"
    " cast(null as smallint) as JiaBang, l.UnitCommission, sum(l.OutQty) as SumQty,"
    " sum(l.OutQty * l.OriginalOutPrice) as ListMoney, sum(l.OutQty * l.DiscountedOutPrice) as "
    "DiscountedMoney"
    " from %2 group by l.WaiterName, l.GoodsName, l.UnitCommission"_s;

// The keys of the orders paid in the period span [low, high].
const QString KeyBoundsSql =
    u"select min(OrderID), max(OrderID), count(*) from t_Order"
    " where CashDateTime >= :ABegin and CashDateTime < :AEnd"_s;

// The other orders among those keys: open, or paid before or after the period.
const QString OtherKeysSql =
    u"select first %1 OrderID from t_Order where OrderID between :ALow and :AHigh"
    " and (CashDateTime is null or CashDateTime < :ABegin or CashDateTime >= :AEnd) order by OrderID"_s;

// Summing the lines of a few ranges of order keys costs far less than joining every line to its order. So
// the period's orders are picked by the runs of keys the other orders leave, when those are few; else the
// lines are joined to their orders.
constexpr int MostKeyRuns = 20;
constexpr int MostOtherKeys = 1000;

// Beyond about a quarter, reading every line once and matching it to the period's orders in memory beats
// looking each order's lines up by index. Left to itself the server walks every line and looks its order
// up by key, for a single day too.
constexpr int DaysForLookupByIndex = 92;

QString JoinOfPeriod(const TReportPeriod& APeriod) {
    // "+ 0" keeps the server from using the index on that side of the condition.
    return APeriod.DayCount() <= DaysForLookupByIndex ? u"l.OrderID = o.OrderID + 0"_s
                                                      : u"l.OrderID + 0 = o.OrderID + 0"_s;
}

// The "from" and "where" of a query on the lines in ALineTable of the orders paid in ALines' period.
QString LinesFrom(const TLinesOfPeriod& ALines, const QString& ALineTable) {
    if (!ALines.KeyRuns.isEmpty()) return ALineTable + u" l where "_s + ALines.KeyRuns.join(u" or "_s);
    return u"t_Order o join %1 l on %2 where o.CashDateTime >= :ABegin and o.CashDateTime < :AEnd"_s.arg(
        ALineTable, JoinOfPeriod(ALines.Period));
}

// The runs of keys from ALow to AHigh that AOtherKeys, in order, leave.
QStringList KeyRunsBetween(int ALow, int AHigh, const TDataSet& AOtherKeys) {
    QStringList runs;
    const auto addRun = [&runs](int AFirst, int ALast) {
        if (AFirst <= ALast) runs << u"l.OrderID between %1 and %2"_s.arg(AFirst).arg(ALast);
    };
    int first = ALow;
    for (int row = 0; row < AOtherKeys.RecordCount(); ++row) {
        const int key = AOtherKeys.RowValue(row, 0).toInt();
        addRun(first, key - 1);
        first = key + 1;
    }
    addRun(first, AHigh);
    return runs;
}

}  // namespace

std::optional<TLinesOfPeriod> TLinesOfPeriod::Find(TAnyDB& ADB, const TReportPeriod& APeriod) {
    const std::unique_ptr<TDataSet> bounds = APeriod.Select(ADB, KeyBoundsSql);
    if (!bounds->Active() || bounds->RecordCount() != 1) return std::nullopt;
    TLinesOfPeriod lines;
    lines.Period = APeriod;
    const int count = bounds->RowValue(0, 2).toInt();
    lines.NoOrders = count == 0;
    if (lines.NoOrders) return lines;
    const int low = bounds->RowValue(0, 0).toInt(), high = bounds->RowValue(0, 1).toInt();
    APeriod.Prepare(ADB, OtherKeysSql.arg(MostOtherKeys));
    ADB.AddInParam(u"ALow"_s, low);
    ADB.AddInParam(u"AHigh"_s, high);
    const std::unique_ptr<TDataSet> others = ADB.DoSelect_ClientDataSet();
    if (!others->Active()) return std::nullopt;
    // A key missing from the span (an order removed) may still be on lines, which belong to no paid order.
    const bool everyKeyPresent = qint64(high) - low + 1 == qint64(count) + others->RecordCount();
    if (everyKeyPresent && others->RecordCount() < MostOtherKeys) {
        lines.KeyRuns = KeyRunsBetween(low, high, *others);
        if (lines.KeyRuns.size() > MostKeyRuns) lines.KeyRuns.clear();
    }
    return lines;
}

QString TLinesOfPeriod::SumsSql(TLineKind AKind, const QString& AFirstColumns) const {
    const bool services = AKind == TLineKind::Service;
    return (services ? ServiceSumsSql : GoodsSumsSql)
        .arg(AFirstColumns.isEmpty() ? QString() : AFirstColumns + u", "_s,
             LinesFrom(*this, services ? u"t_Service_Out"_s : u"t_Goods_Out"_s));
}
