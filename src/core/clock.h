#pragma once

#include <QtGlobal>

#include "core/datetime.h"

// The local clock and the millisecond tick counter. Everything that asks for the time goes through
// TClock, so that tests can put a clock of their own in place.
class IClock {
public:
    virtual ~IClock() = default;
    virtual TDateTime Now() = 0;
    // Milliseconds since some start, unsigned 32-bit: it wraps after about 49.7 days.
    virtual quint32 GetTickCount() = 0;
};

class TClock {
public:
    static TDateTime Now();
    static quint32 GetTickCount();
    // Waits AMilliseconds while the event loop keeps processing (timers, repaints).
    static void SleepProcessingMessages(int AMilliseconds);

private:
    friend class TScopedClock;
    static IClock*& Current();
};

// Installs a clock for the lifetime of this object, restoring the previous one afterwards.
class TScopedClock {
public:
    explicit TScopedClock(IClock& AClock);
    ~TScopedClock();
    TScopedClock(const TScopedClock&) = delete;
    TScopedClock& operator=(const TScopedClock&) = delete;

private:
    IClock* FPrevious;
};

// A clock for tests: time and ticks stand still until moved.
class TManualClock : public IClock {
public:
    TDateTime NowValue = 0;
    quint32 Ticks = 0;
    TDateTime Now() override { return NowValue; }
    quint32 GetTickCount() override { return Ticks; }
};
