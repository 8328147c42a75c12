/*
 * Fills a TDayView for one date from the work schedule and the appointment book, then answers the
 * grid's lookups by column and minute. Load must run first. It resets every field, splits the
 * day's bookings into those that hold time and the cancelled and no-show counts, builds the
 * columns from AWaiters in their order, and widens the shown minute range to take in every
 * booking. The lookups only scan Columns and Bookings.
 */
#include "appointments/dayview.h"

#include <algorithm>

#include "appointments/appointmentbook.h"
#include "appointments/workschedule.h"

bool TDayView::Load(TAnyDB& ADB, const QDate& ADate, const QStringList& AWaiters) {
    Date = ADate;
    Columns.clear();
    Bookings.clear();
    CancelledCount = NoShowCount = 0;
    TWorkSchedule schedule;
    QList<TBooking> all;
    // A failed read returns false after the lists and counts were already cleared, so nothing of a
    // previously loaded date remains.
    if (!schedule.LoadFromDB(ADB, ADate, ADate) || !TAppointmentBook(ADB).LoadDay(ADate, all)) return false;
    for (const TBooking& booking : all) {
        // Anything that neither holds time nor is Cancelled is counted in NoShowCount.
        if (HoldsTime(booking.BookingState()))
            Bookings << booking;
        else if (booking.BookingState() == TBookingState::Cancelled)
            ++CancelledCount;
        else
            ++NoShowCount;
    }
    const TDayHours shop = schedule.ShopHours(ADate);
    const TDayHours hours = shop.Working ? shop : TWorkSchedule::DefaultOpeningHours();
    // The first row starts on the grain at or below opening, so opening at 09:10 gives 09:00.
    FirstMinute = hours.Hours.From - hours.Hours.From % FreeTime::Grain;
    LastMinute = hours.Hours.To;
    for (const QString& waiter : AWaiters) {
        // DayOf gets no held spans here, because only working time is needed for shading. A
        // technician gets a column if they work that day or already have a booking on it.
        const TTechnicianDay day = schedule.DayOf(waiter, ADate, {});
        const bool booked = std::any_of(Bookings.begin(), Bookings.end(), [&](const TBooking& ABooking) {
            return ABooking.WaiterName == waiter;
        });
        if (!day.Working.isEmpty() || booked) Columns << TDayColumn{waiter, day.Working};
    }
    // A booking outside the hours shown still shows.
    for (const TBooking& booking : Bookings) {
        // The start is rounded down to the grain and the end is capped at midnight (1440), so a
        // 23:30 booking of 60 minutes only extends LastMinute to 24:00.
        FirstMinute =
            std::min(FirstMinute, MinuteOfDay(booking.StartTime) / FreeTime::Grain * FreeTime::Grain);
        LastMinute = std::max(LastMinute,
                              std::min(24 * 60, MinuteOfDay(booking.StartTime) + booking.ServiceMinutes()));
    }
    return true;
}

int TDayView::ColumnOf(const QString& AWaiterName) const {
    for (int i = 0; i < Columns.size(); ++i) {
        if (Columns[i].WaiterName == AWaiterName) return i;
    }
    return -1;
}

const TBooking* TDayView::BookingAt(int AColumn, int AMinute) const {
    if (AColumn < 0 || AColumn >= Columns.size()) return nullptr;
    // This is a linear scan over the half-open span start to start + length. Where two bookings
    // overlap, the one earlier in the list is returned.
    for (const TBooking& booking : Bookings) {
        const int start = MinuteOfDay(booking.StartTime);
        if (booking.WaiterName == Columns[AColumn].WaiterName && start <= AMinute &&
            AMinute < start + booking.ServiceMinutes())
            return &booking;
    }
    return nullptr;
}

const TBooking* TDayView::Find(int ABookingID) const {
    for (const TBooking& booking : Bookings) {
        if (booking.BookingID == ABookingID) return &booking;
    }
    return nullptr;
}

// A cell counts as working only if a single working span contains the whole grain-long cell. A
// span ending at 09:10 therefore leaves the 09:00 cell shaded.
bool TDayView::IsWorking(int AColumn, int AMinute) const {
    if (AColumn < 0 || AColumn >= Columns.size()) return false;
    const TMinuteSpan cell{AMinute, AMinute + FreeTime::Grain};
    const QList<TMinuteSpan>& working = Columns[AColumn].Working;
    return std::any_of(working.begin(), working.end(),
                       [&](const TMinuteSpan& ASpan) { return ASpan.Contains(cell); });
}
