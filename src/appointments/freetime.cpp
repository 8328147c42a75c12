/*
 * Computes a technician's bookable time for a day and tests candidate starts against it.
 * WorkingSpans intersects shop and technician hours and cuts out the break. Check tests one start
 * against opening hours, then working spans, then held bookings, and returns the first misfit it
 * finds. FreeStarts walks each working span on the grain and keeps the starts that Check accepts.
 */
#include "appointments/freetime.h"

#include <algorithm>

namespace {

// ASpan less ABreak: none, one or two pieces.
QList<TMinuteSpan> Without(const TMinuteSpan& ASpan, const TMinuteSpan& ABreak) {
    // An empty break, or one that does not touch the span, leaves the span whole. A break covering
    // the whole span leaves no pieces.
    if (ABreak.IsEmpty() || !ASpan.Overlaps(ABreak)) return {ASpan};
    QList<TMinuteSpan> pieces;
    if (ASpan.From < ABreak.From) pieces << TMinuteSpan{ASpan.From, ABreak.From};
    if (ABreak.To < ASpan.To) pieces << TMinuteSpan{ABreak.To, ASpan.To};
    return pieces;
}

int RoundUpToGrain(int AMinute) {
    // This is meant for non-negative minutes: 550 (09:10) has a rest of 10 and becomes 555
    // (09:15).
    const int rest = AMinute % FreeTime::Grain;
    return rest == 0 ? AMinute : AMinute + FreeTime::Grain - rest;
}

}  // namespace

QString FreeTime::MinuteText(int AMinute) {
    return QString::asprintf("%02d:%02d", AMinute / 60, AMinute % 60);
}

QList<TMinuteSpan> FreeTime::WorkingSpans(const TDayHours& AShop, const TDayHours& ATechnician,
                                          bool ADayOff) {
    if (ADayOff || !AShop.Working || !ATechnician.Working) return {};
    const TMinuteSpan both{std::max(AShop.Hours.From, ATechnician.Hours.From),
                           std::min(AShop.Hours.To, ATechnician.Hours.To)};
    if (both.IsEmpty()) return {};
    return Without(both, ATechnician.Break);
}

TMisfit FreeTime::Check(const TTechnicianDay& ADay, int AStart, int ALength, int ABuffer) {
    const TMinuteSpan service{AStart, AStart + ALength};
    // Because of this order, a length of zero or less reports OutsideOpeningHours even when the
    // hours themselves are fine.
    if (ALength <= 0 || !ADay.Open.Contains(service)) return TMisfit::OutsideOpeningHours;
    if (std::none_of(ADay.Working.begin(), ADay.Working.end(),
                     [&](const TMinuteSpan& AWorking) { return AWorking.Contains(service); }))
        return TMisfit::OutsideTechnicianHours;
    // Only the time after the service gets the buffer, and a negative buffer counts as none. A
    // 60-minute service at 10:00 with a 15-minute buffer holds 10:00–11:15, so it clashes with a
    // booking at 11:00 but fits one at 11:15.
    const TMinuteSpan held{AStart, service.To + std::max(ABuffer, 0)};
    const bool meets = std::any_of(ADay.Held.begin(), ADay.Held.end(),
                                   [&](const TMinuteSpan& AOther) { return AOther.Overlaps(held); });
    return meets ? TMisfit::Overlap : TMisfit::None;
}

QList<int> FreeTime::FreeStarts(const TTechnicianDay& ADay, int ALength, int ABuffer, int ANotBefore) {
    QList<int> starts;
    for (const TMinuteSpan& working : ADay.Working) {
        // Each candidate must end inside the same working span, so a service never straddles a
        // break. Check is still called for the opening-hours and held-time tests.
        for (int start = RoundUpToGrain(std::max(working.From, ANotBefore)); start + ALength <= working.To;
             start += Grain) {
            if (Check(ADay, start, ALength, ABuffer) == TMisfit::None) starts << start;
        }
    }
    return starts;
}
