#pragma once

#include <QList>
#include <QString>

// Times of one day as minutes since midnight; a span is half-open, so a booking ending at 11:00 and the
// next starting at 11:00 do not meet.
struct TMinuteSpan {
    int From = 0;
    int To = 0;

    bool IsEmpty() const { return To <= From; }
    bool Contains(const TMinuteSpan& AOther) const { return From <= AOther.From && AOther.To <= To; }
    bool Overlaps(const TMinuteSpan& AOther) const { return From < AOther.To && AOther.From < To; }
    friend bool operator==(const TMinuteSpan&, const TMinuteSpan&) = default;
};

// A weekday's hours, of the shop or of a technician: closed (off), or From–To with an optional break.
struct TDayHours {
    bool Working = false;
    TMinuteSpan Hours;
    TMinuteSpan Break;  // empty when there is none

    static TDayHours Off() { return {}; }
    static TDayHours Between(int AFrom, int ATo, TMinuteSpan ABreak = {}) {
        return {true, {AFrom, ATo}, ABreak};
    }
    friend bool operator==(const TDayHours&, const TDayHours&) = default;
};

// What one technician can be booked for on one date.
struct TTechnicianDay {
    TMinuteSpan Open;            // the shop's opening hours; empty when it is closed
    QList<TMinuteSpan> Working;  // within them, the technician at work and not on a break
    QList<TMinuteSpan> Held;     // the bookings standing, each with the buffer after it
};

// Why a time cannot be booked.
enum class TMisfit {
    None,
    OutsideOpeningHours,     // the service does not lie wholly within the shop's opening hours
    OutsideTechnicianHours,  // nor within the technician's working time (day off, break, pattern)
    Overlap,                 // it or its buffer meets another booking's time
};

// Free time is the opening hours ∩ the technician's pattern − the break − time already held. A booking
// needs its whole length in one stretch of working time; the buffer after it (cleaning up) may run into a
// break or past closing but never into another booking.
namespace FreeTime {

// Bookings start on this grain of minutes, counted from midnight.
constexpr int Grain = 15;

// "09:05"; "24:00" for midnight at the end of the day.
QString MinuteText(int AMinute);

QList<TMinuteSpan> WorkingSpans(const TDayHours& AShop, const TDayHours& ATechnician, bool ADayOff);
TMisfit Check(const TTechnicianDay& ADay, int AStart, int ALength, int ABuffer);
// Every start on the grain, not before ANotBefore, where ALength minutes and then ABuffer fit.
QList<int> FreeStarts(const TTechnicianDay& ADay, int ALength, int ABuffer, int ANotBefore = 0);

}  // namespace FreeTime
