#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "core/datetime.h"

class TAnyDB;
class TDataSet;

// The ranges the report windows offer; Chosen is whatever the two date boxes say.
enum class TReportPreset { Today, Yesterday, ThisWeek, ThisMonth, LastMonth, Chosen };

// Whole days from First to Last, both included. A period without valid dates is empty and finds nothing.
struct TReportPeriod {
    QDate First;
    QDate Last;

    // The preset's days as seen on AToday; a week begins on Monday. Chosen gives today alone.
    static TReportPeriod OfPreset(TReportPreset APreset, QDate AToday);
    // The days between two dates in either order; a missing date takes the other one's place.
    static TReportPeriod Between(QDate AFrom, QDate ATo);

    bool IsEmpty() const { return !First.isValid() || !Last.isValid(); }
    int DayCount() const { return IsEmpty() ? 0 : int(First.daysTo(Last)) + 1; }
    // The half-open range [Begin, End) of time stamps within the period: midnight of First to the
    // midnight after Last, so that the last second of the last day counts.
    TDateTime Begin() const;
    TDateTime End() const;
    // "2026-12-01 至 2026-12-31", or the one date of a single day.
    QString Caption() const;
    // Puts ASql on the session with its placeholders :ABegin and :AEnd set to Begin() and End().
    void Prepare(TAnyDB& ADB, const QString& ASql) const;
    // The rows of ASql so prepared; an inactive dataset when the database refused the query.
    std::unique_ptr<TDataSet> Select(TAnyDB& ADB, const QString& ASql) const;
};
