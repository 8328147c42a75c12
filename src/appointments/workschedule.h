#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <array>

#include "appointments/freetime.h"

class TAnyDB;

// Hours for each weekday, Monday first.
using TWeekHours = std::array<TDayHours, 7>;

// When the shop is open and when each technician works: the shop's opening hours per weekday, each
// technician's weekly pattern and days off. A shop that never set its hours is open 10:00–22:00 every day,
// and a technician without a pattern works whenever the shop is open, so that booking works from the start.
class TWorkSchedule {
public:
    static TDayHours DefaultOpeningHours() { return TDayHours::Between(10 * 60, 22 * 60); }

    TWeekHours OpeningHours;

    TWorkSchedule();
    // The opening hours, every pattern and the days off from AFirst to ALast; false when a read failed.
    bool LoadFromDB(TAnyDB& ADB, const QDate& AFirst, const QDate& ALast);

    TDayHours ShopHours(const QDate& ADate) const;
    TDayHours TechnicianHours(const QString& AWaiterName, const QDate& ADate) const;
    bool HasPattern(const QString& AWaiterName) const { return FWeeks.contains(AWaiterName); }
    TWeekHours Week(const QString& AWaiterName) const;
    bool IsDayOff(const QString& AWaiterName, const QDate& ADate) const;
    QList<QDate> DaysOff(const QString& AWaiterName) const;
    // Whether the technician works at all that day.
    bool Works(const QString& AWaiterName, const QDate& ADate) const;
    // The technician's day with AHeld as the time already booked.
    TTechnicianDay DayOf(const QString& AWaiterName, const QDate& ADate,
                         const QList<TMinuteSpan>& AHeld) const;

    // Why AHours cannot stand for ADayName ("星期一"); empty when they can.
    static QString Refusal(const TDayHours& AHours, const QString& ADayName);

    // Each writes in the session's transaction and commits; false (rolled back) on failure.
    static bool SaveOpeningHours(TAnyDB& ADB, const TWeekHours& AHours);
    static bool SaveWeek(TAnyDB& ADB, const QString& AWaiterName, const TWeekHours& AHours);
    static bool SetDayOff(TAnyDB& ADB, const QString& AWaiterName, const QDate& ADate, bool AOff);

private:
    QHash<QString, TWeekHours> FWeeks;
    QSet<QString> FDaysOff;  // DayOffKey of each
};
