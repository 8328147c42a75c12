#pragma once

#include <QObject>
#include <QTimer>

#include "core/datetime.h"

// The backup clock: fires on the wall-clock minutes that are multiples of IntervalMinutes counted from
// midnight (every 30 minutes means hh:00 and hh:30), at most once in each such minute. It looks at the
// clock every 300 ms, so a program started at 10:00:40 still takes its 10:00 backup.
class TRightTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int PollMs = 300;

    explicit TRightTimer(QObject* AParent = nullptr);

    int IntervalMinutes() const { return FIntervalMinutes; }
    void SetIntervalMinutes(int AValue) { FIntervalMinutes = AValue; }
    bool Enabled() const { return FTimer.isActive(); }
    void SetEnabled(bool AValue);

    // One look at the clock; the inner timer calls it.
    void TimerTick();

signals:
    // ARightDateTime is the minute that has come, its seconds dropped.
    void OnRightTimer(TDateTime ARightDateTime);

private:
    QTimer FTimer;
    int FIntervalMinutes = 60;
    TDateTime FPreRightDateTime = 0;
};
