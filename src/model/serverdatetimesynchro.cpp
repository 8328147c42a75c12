/*
 * Stores a day-based server time together with the tick count at the moment of storing. Reading
 * adds the milliseconds elapsed since then, divided by 86400000, as days.
 */
#include "model/serverdatetimesynchro.h"

#include "core/clock.h"

namespace {
constexpr double MillisecondsPerDay = 86400000.0;
}

TDateTime TServerDateTimeSynchro::ServerDateTime() const {
    if (FServerDateTimeWhenCheck == 0) return 0;
    const quint32 elapsed = TClock::GetTickCount() - FTickCountWhenCheck;
    // For example, 43200000 ms elapsed adds 0.5 day.
    return FServerDateTimeWhenCheck + elapsed / MillisecondsPerDay;
}

void TServerDateTimeSynchro::SetServerDateTime(TDateTime AValue) {
    FServerDateTimeWhenCheck = AValue;
    FTickCountWhenCheck = TClock::GetTickCount();
}
