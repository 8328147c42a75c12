#include "reports/salessummary.h"

#include <QStringList>
#include <future>

#include "core/datetime.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

namespace {

QString DateLiteral(QDate ADate) {
    return u"date '%1'"_s.arg(ADate.toString(Qt::ISODate));
}

QDate FirstOfMonth(QDate ADate) {
    return {ADate.year(), ADate.month(), 1};
}

// The first day of the last month that has been over for more than a day on ADay.
QDate LastPastMonth(QDate ADay) {
    return FirstOfMonth(ADay.addDays(-1)).addMonths(-1);
}

TReportPeriod MonthOf(QDate AFirstDay) {
    return {AFirstDay, AFirstDay.addMonths(1).addDays(-1)};
}

QDate DateOf(const QVariant& AValue) {
    return DateTimeToQDateTime(VarToDateTime(AValue)).date();
}

// The day of the first or the last payment of ASql's one value; invalid when none is paid or the database
// refused.
QDate PaidDay(TAnyDB& ADB, const QString& ASql) {
    const std::unique_ptr<TDataSet> paid = ADB.DoSelect_ClientDataSet(ASql);
    if (!paid->Active() || paid->RecordCount() == 0 || paid->RowValue(0, 0).isNull()) return {};
    return DateOf(paid->RowValue(0, 0));
}

const QString FirstPaymentSql = u"select min(CashDateTime) from t_Order"_s;
// Among the newest orders (found by the descending key index): a scan of every cash time would cost as much
// as the report.
const QString LatestPaymentSql =
    u"select max(CashDateTime) from t_Order where OrderID >= (select max(OrderID) from t_Order) - 1000"_s;

// The summed months from AFirst to ALast (first days), in order; none at all when the database refused.
std::optional<QList<QDate>> SummedMonths(TAnyDB& ADB, QDate AFirst, QDate ALast) {
    const std::unique_ptr<TDataSet> rows = ADB.DoSelect_ClientDataSet(
        u"select MonthStart from t_Sales_Month where MonthStart between %1 and %2 order by MonthStart"_s.arg(
            DateLiteral(AFirst), DateLiteral(ALast)));
    if (!rows->Active()) return std::nullopt;
    QList<QDate> months;
    for (int row = 0; row < rows->RecordCount(); ++row) months << DateOf(rows->RowValue(row, 0));
    return months;
}

// Runs ASql, which may take APeriod's placeholders; false when the database refused it.
bool Execute(TAnyDB& ADB, const TReportPeriod& APeriod, const QString& ASql) {
    APeriod.Prepare(ADB, ASql);
    ADB.ExecuteNonQuery(true);
    return ADB.LastError().isEmpty();
}

// Lists the month as summed and writes its sums, all or nothing. A month another till has summed
// meanwhile is refused by the list's key and left as that till wrote it.
bool SumMonth(TAnyDB& ADB, QDate AFirstDay) {
    const TReportPeriod month = MonthOf(AFirstDay);
    const QString monthStart = DateLiteral(AFirstDay);
    const auto sumLines = [&]() {
        if (!Execute(ADB, month,
                     u"insert into t_Sales_Month (MonthStart, SummedAt) values (%1, current_timestamp)"_s.arg(
                         monthStart)))
            return false;
        const std::optional<TLinesOfPeriod> lines = TLinesOfPeriod::Find(ADB, month);
        if (!lines) return false;
        for (const TLineKind kind : {TLineKind::Service, TLineKind::Goods}) {
            if (lines->NoOrders) break;
            const QString sums = lines->SumsSql(kind, u"%1, %2"_s.arg(monthStart).arg(int(kind)));
            if (!Execute(
                    ADB, month,
                    u"insert into t_Sales_MonthSum (MonthStart, LineKind, WaiterName, ItemName, DianZhong,"
                    " JiaBang, UnitCommission, SumQty, ListMoney, DiscountedMoney) "_s +
                        sums))
                return false;
        }
        return true;
    };
    if (sumLines()) return ADB.CommitTrans();
    ADB.RollbackTrans();
    return false;
}

// The work of one connection's background summing: stopped and waited for when the connection closes.
struct TBackgroundSumming {
    QDate Day;  // of the last start
    std::shared_ptr<std::atomic<bool>> Stop = std::make_shared<std::atomic<bool>>(false);
    std::future<void> Run;

    ~TBackgroundSumming() {
        *Stop = true;
        if (Run.valid()) Run.wait();
    }
};

}  // namespace

bool TSalesSummary::SumPastMonths(TAnyDB& ADB, QDate AToday, const std::atomic<bool>& AStop) {
    const QDate firstPaid = PaidDay(ADB, FirstPaymentSql), latestPaid = PaidDay(ADB, LatestPaymentSql);
    if (!ADB.LastError().isEmpty()) return false;
    if (!firstPaid.isValid() || !latestPaid.isValid()) return true;
    // A month is over when the clock says so and orders have been paid after it, so that a till whose clock
    // runs ahead cannot close months in which nothing has been sold yet.
    const QDate first = FirstOfMonth(firstPaid), last = LastPastMonth(std::min(AToday, latestPaid));
    const std::optional<QList<QDate>> summed = SummedMonths(ADB, first, last);
    if (!summed) return false;
    ADB.CommitTrans();
    for (QDate month = first; month <= last && !AStop; month = month.addMonths(1)) {
        if (summed->contains(month)) continue;
        // A refusal of one month (another till summing it) leaves the others to do.
        SumMonth(ADB, month);
    }
    return true;
}

void TSalesSummary::SumPastMonthsInBackground(TAnyDB& ADB, QDate AToday) {
    TBackgroundSumming& summing = ADB.ConnectionCache<TBackgroundSumming>();
    if (summing.Day == AToday) return;
    if (summing.Run.valid() && summing.Run.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    std::shared_ptr<TAnyDB> side = ADB.NewSessionLikeThis();
    if (!side) return;
    summing.Day = AToday;
    summing.Run = std::async(std::launch::async, [side, AToday, stop = summing.Stop]() {
        if (side->OpenConnection()) SumPastMonths(*side, AToday, *stop);
        side->CloseConnection();
    });
}

std::optional<QList<QDate>> TSalesSummary::MonthsWithin(TAnyDB& ADB, const TReportPeriod& APeriod) {
    const QList<QDate> months;
    if (APeriod.IsEmpty()) return months;
    const QDate first = FirstOfMonth(APeriod.First.addMonths(APeriod.First.day() == 1 ? 0 : 1));
    const QDate last = FirstOfMonth(APeriod.Last.addDays(1)).addMonths(-1);
    if (first > last) return months;
    return SummedMonths(ADB, first, last);
}

std::unique_ptr<TDataSet> TSalesSummary::SelectSums(TAnyDB& ADB, TLineKind AKind,
                                                    const QList<QDate>& AMonths) {
    QStringList months;
    for (const QDate month : AMonths) months << DateLiteral(month);
    ADB.ClearParamsAndSqlText();
    // The months are named one by one: one summed while this report reads is not among them.
    ADB.AddSqlText(
        u"select WaiterName, ItemName, DianZhong, JiaBang, UnitCommission, sum(SumQty) as SumQty,"
        " sum(ListMoney) as ListMoney, sum(DiscountedMoney) as DiscountedMoney"
        " from t_Sales_MonthSum where LineKind = %1 and MonthStart in (%2)"
        " group by WaiterName, ItemName, DianZhong, JiaBang, UnitCommission"_s.arg(int(AKind))
            .arg(months.join(u", "_s)));
    return ADB.DoSelect_ClientDataSet();
}

QList<TReportPeriod> TSalesSummary::DaysOutside(const TReportPeriod& APeriod, const QList<QDate>& AMonths) {
    QList<TReportPeriod> runs;
    if (APeriod.IsEmpty()) return runs;
    QDate from = APeriod.First;
    for (const QDate month : AMonths) {
        if (from < month) runs.append({from, month.addDays(-1)});
        from = month.addMonths(1);
    }
    if (from <= APeriod.Last) runs.append({from, APeriod.Last});
    return runs;
}
