#pragma once

#include <QDate>
#include <QList>
#include <atomic>
#include <memory>
#include <optional>

#include "reports/periodlines.h"
#include "reports/reportperiod.h"

class TAnyDB;
class TDataSet;

// The line sums of each whole month gone by, kept in the database, so that a report over many months reads
// a few rows per month instead of grouping every line of them again. Paid orders never change, so a month
// is summed once, when it has been over for more than a day (an order paid just before midnight may still
// be committing then). A month has sums exactly when it is listed as summed: both are written in one
// transaction, and a second till summing the same month is refused by the list's key. The sums are derived
// data: a database without them (made before they existed, or restored from a backup without them) is
// summed again.
class TSalesSummary {
public:
    // Sums every month over by AToday that holds paid orders and has no sums yet, each in a transaction of
    // its own; AStop set ends the work between months. False, with the session's error, when the database
    // refused.
    static bool SumPastMonths(TAnyDB& ADB, QDate AToday, const std::atomic<bool>& AStop);
    // SumPastMonths on a session of its own in the background, at most once a day for a connection; closing
    // the connection stops it between months and waits for it.
    static void SumPastMonthsInBackground(TAnyDB& ADB, QDate AToday);

    // The first days of the summed months that lie wholly inside APeriod, in order. None at all when the
    // database refused.
    static std::optional<QList<QDate>> MonthsWithin(TAnyDB& ADB, const TReportPeriod& APeriod);
    // The sums of AKind over AMonths (summed months), in the columns of TLinesOfPeriod::SumsSql.
    static std::unique_ptr<TDataSet> SelectSums(TAnyDB& ADB, TLineKind AKind, const QList<QDate>& AMonths);
    // The days of APeriod outside AMonths (first days of months, in order), as runs of whole days.
    static QList<TReportPeriod> DaysOutside(const TReportPeriod& APeriod, const QList<QDate>& AMonths);
};
