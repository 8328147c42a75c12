/*
 * Polls the clock every PollMs while enabled. TimerTick takes the minute of the day from TClock,
 * checks it against the interval and remembers the last minute it emitted.
 */
#include "core/righttimer.h"

#include "core/clock.h"

TRightTimer::TRightTimer(QObject* AParent) : QObject(AParent) {
    FTimer.setInterval(PollMs);
    connect(&FTimer, &QTimer::timeout, this, &TRightTimer::TimerTick);
}

void TRightTimer::SetEnabled(bool AValue) {
    if (AValue)
        FTimer.start();
    else
        FTimer.stop();
}

void TRightTimer::TimerTick() {
    // No interval means no timed backups, not a division by zero.
    if (FIntervalMinutes <= 0) return;
    int year, month, day, hour, minute, second, milliSecond;
    DecodeDateTime(TClock::Now(), year, month, day, hour, minute, second, milliSecond);
    if ((hour * 60 + minute) % FIntervalMinutes != 0) return;
    const TDateTime rightDateTime = EncodeDateTime(year, month, day, hour, minute);
    // Later polls in the same minute rebuild the same value and stop here. So 10:30:00.3 and
    // 10:30:59.9 signal once.
    if (rightDateTime == FPreRightDateTime) return;
    FPreRightDateTime = rightDateTime;
    emit OnRightTimer(rightDateTime);
}
