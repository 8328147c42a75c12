/*
 * Checks that the timer fires once on each minute of the day that is a multiple of its interval,
 * counting from midnight. Firings installs a manual clock for its scope, steps it every 20 seconds
 * across the range (both ends included), ticks the timer at each step and formats each time the
 * timer reports.
 */
#include <gtest/gtest.h>

#include <QList>

#include "core/clock.h"
#include "core/format.h"
#include "core/righttimer.h"

using namespace Qt::StringLiterals;

namespace {

// One second as a fraction of a day.
constexpr TDateTime Second = 1.0 / 86400;

// The minutes at which the clock fires while the time runs from AFrom to ATo, looked at every 20 s.
QStringList Firings(int AIntervalMinutes, TDateTime AFrom, TDateTime ATo) {
    TManualClock clock;
    TScopedClock scoped(clock);
    TRightTimer timer;
    timer.SetIntervalMinutes(AIntervalMinutes);
    QStringList fired;
    QObject::connect(&timer, &TRightTimer::OnRightTimer,
                     [&](TDateTime AAt) { fired << FormatDateTime(u"dd hh:nn:ss"_s, AAt); });
    for (int step = 0; AFrom + step * 20 * Second <= ATo; ++step) {
        clock.NowValue = AFrom + step * 20 * Second;
        timer.TimerTick();
    }
    return fired;
}

}  // namespace

// With 7 minutes, 0, 7, … 1435 gives 206 firings plus the next midnight, 207 in all, and the last
// on the first day is 23:55. With 30 it is 48 + 1, and with 60 it is 24 + 1. An interval of 2000
// exceeds a day, so only midnights fire; zero or a negative interval never fires.
TEST(RightTimer, FiresOnMinutesThatAreMultiplesOfTheIntervalFromMidnight) {
    const TDateTime day = EncodeDateTime(2012, 5, 3);
    const TDateTime nextDayStart = EncodeDateTime(2012, 5, 4, 0, 0, 30);
    struct Case {
        int Interval;
        int Count;
        QString First, Second, Last;
    };
    for (const Case& c : {Case{7, 207, u"03 00:00:00"_s, u"03 00:07:00"_s, u"04 00:00:00"_s},
                          Case{30, 49, u"03 00:00:00"_s, u"03 00:30:00"_s, u"04 00:00:00"_s},
                          Case{60, 25, u"03 00:00:00"_s, u"03 01:00:00"_s, u"04 00:00:00"_s},
                          Case{2000, 2, u"03 00:00:00"_s, u"04 00:00:00"_s, u"04 00:00:00"_s}}) {
        const QStringList fired = Firings(c.Interval, day, nextDayStart);
        ASSERT_EQ(fired.size(), c.Count) << c.Interval;
        EXPECT_EQ(fired[0], c.First) << c.Interval;
        EXPECT_EQ(fired[1], c.Second) << c.Interval;
        EXPECT_EQ(fired.last(), c.Last) << c.Interval;
        if (c.Interval == 7) {
            EXPECT_EQ(fired[fired.size() - 2], u"03 23:55:00"_s);
        }
    }
    EXPECT_TRUE(Firings(0, day, nextDayStart).isEmpty());
    EXPECT_TRUE(Firings(-5, day, day + 0.1).isEmpty());
}

// A start at 10:00:40 still fires for 10:00, and the time reported is the start of that minute.
TEST(RightTimer, AStartInsideAMultipleMinuteFiresForThatMinuteAtOnce) {
    const QStringList fired =
        Firings(30, EncodeDateTime(2012, 5, 3, 10, 0, 40), EncodeDateTime(2012, 5, 3, 10, 45, 0));
    EXPECT_EQ(fired, (QStringList{u"03 10:00:00"_s, u"03 10:30:00"_s}));
}
