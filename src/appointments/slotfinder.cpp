/*
 * Searches day by day from AFrom for the next ACount free starts. It loads the schedule once for
 * the whole window and reads the held time per date from the appointment book. Dates on which none
 * of the candidate technicians works are skipped without reading bookings.
 */
#include "appointments/slotfinder.h"

#include <map>

#include "appointments/appointmentbook.h"
#include "appointments/booking.h"
#include "appointments/workschedule.h"

QList<TFreeSlot> TSlotFinder::Next(TAnyDB& ADB, const QStringList& AWaiters, const QString& AWaiterName,
                                   int ALength, int ABuffer, TDateTime AFrom, int ACount) {
    const QStringList waiters = AWaiterName.isEmpty() ? AWaiters : QStringList{AWaiterName};
    const QDate first = DateTimeToQDateTime(AFrom).date();
    TWorkSchedule schedule;
    // An empty technician list, a non-positive length or a failed schedule read gives an empty
    // list.
    if (waiters.isEmpty() || ALength <= 0 || !schedule.LoadFromDB(ADB, first, first.addDays(MaxDays)))
        return {};
    TAppointmentBook book(ADB);
    QList<TFreeSlot> found;
    // The window includes both ends, so up to MaxDays + 1 dates are tried.
    for (QDate date = first; date <= first.addDays(MaxDays) && found.size() < ACount;
         date = date.addDays(1)) {
        const bool anyoneWorks = std::any_of(waiters.begin(), waiters.end(), [&](const QString& AName) {
            return schedule.Works(AName, date);
        });
        if (!anyoneWorks) continue;
        const QHash<QString, QList<TMinuteSpan>> held = book.HeldOn(date);
        // Only the first date has a floor. If AFrom is 14:05, the floor is 845, which FreeStarts
        // rounds up to 14:15.
        const int notBefore = date == first ? MinuteOfDay(AFrom) : 0;
        // By start; at one start the first technician of the list.
        std::map<int, QString> starts;
        for (const QString& waiter : waiters) {
            const TTechnicianDay day = schedule.DayOf(waiter, date, held.value(waiter));
            // emplace leaves an existing key untouched, which is how the earlier technician in the
            // list keeps a start shared by several.
            for (int start : FreeTime::FreeStarts(day, ALength, ABuffer, notBefore))
                starts.emplace(start, waiter);
        }
        for (const auto& [start, waiter] : starts) {
            if (found.size() == ACount) break;
            // The start minute is added as seconds to midnight of that date.
            found << TFreeSlot{waiter, QDateTimeToDateTime(QDateTime(date, QTime(0, 0)).addSecs(start * 60))};
        }
    }
    return found;
}
