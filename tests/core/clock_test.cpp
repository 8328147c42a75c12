/*
 * Checks the clock. TScopedClock puts a TManualClock in force for its scope and restores the
 * previous one on exit, so scopes nest like a stack. SleepProcessingMessages runs the event loop
 * while it waits, and ends on real time or once the ticks have advanced, even past the 32-bit
 * wrap.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include "core/clock.h"

namespace {

TEST(ClockTest, ScopedClocksNestAndRestore) {
    TManualClock Outer;
    Outer.NowValue = 41206.5;
    Outer.Ticks = 100;
    TManualClock Inner;
    Inner.NowValue = 2;
    {
        TScopedClock UseOuter(Outer);
        {
            TScopedClock UseInner(Inner);
            EXPECT_EQ(TClock::Now(), 2);
            // Inner's Ticks were never set, so they read 0 here.
            EXPECT_EQ(TClock::GetTickCount(), 0u);
        }
        EXPECT_EQ(TClock::Now(), 41206.5);
        // Changing the manual clock's fields takes effect at once, without installing it again.
        Outer.Ticks = 250;
        EXPECT_EQ(TClock::GetTickCount(), 250u);
    }
    const TDateTime SystemNow = QDateTimeToDateTime(QDateTime::currentDateTime());
    // Now counts days, so 5.0 / 86400 allows five seconds.
    EXPECT_NEAR(TClock::Now(), SystemNow, 5.0 / 86400);
}

TEST(ClockTest, SystemTicksFollowRealTime) {
    QElapsedTimer RealTime;
    RealTime.start();
    const quint32 Start = TClock::GetTickCount();
    TClock::SleepProcessingMessages(30);
    const quint32 Ticks = TClock::GetTickCount() - Start;
    EXPECT_GE(Ticks, 30u);
    // The +1 allows for the millisecond rounding of the two timers.
    EXPECT_LE(Ticks, quint32(RealTime.elapsed() + 1));
}

TEST(ClockTest, SleepRunsTimersWhileWaiting) {
    bool Fired = false;
    QTimer::singleShot(10, [&Fired] { Fired = true; });
    TClock::SleepProcessingMessages(200);
    EXPECT_TRUE(Fired);
}

TEST(ClockTest, SleepUnderAStillClockEndsInRealTime) {
    TManualClock Clock;
    TScopedClock UseClock(Clock);
    QElapsedTimer RealTime;
    RealTime.start();
    TClock::SleepProcessingMessages(50);
    EXPECT_GE(RealTime.elapsed(), 50);
    EXPECT_LT(RealTime.elapsed(), 5000);
}

TEST(ClockTest, SleepEndsWhenTheTicksHaveAdvancedEvenAcrossTheWrap) {
    TManualClock Clock;
    // 256 below the wrap. Adding 1000 wraps the ticks to 744, yet 744 - 0xFFFFFF00 in unsigned
    // arithmetic is 1000, past the 900 asked for.
    Clock.Ticks = 0xFFFFFF00u;
    TScopedClock UseClock(Clock);
    QTimer::singleShot(10, [&Clock] { Clock.Ticks += 1000; });
    QElapsedTimer RealTime;
    RealTime.start();
    TClock::SleepProcessingMessages(900);
    // Ending well before 900 real milliseconds shows that the manual ticks, not real time, ended
    // the sleep.
    EXPECT_LT(RealTime.elapsed(), 800);
}

}  // namespace
