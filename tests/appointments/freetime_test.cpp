/*
 * Tests the scheduling arithmetic, which works in minutes since midnight. WorkingSpans intersects
 * the shop's opening hours with a technician's weekly pattern, cuts out the break and gives
 * nothing on a day off or a closed day. FreeStarts lists the starts at which a booking and its
 * buffer fit a technician's day, and Check names the reason a chosen start does not fit. Each test
 * walks a table of cases and labels a failed expectation with its case.
 */
#include <gtest/gtest.h>

#include "appointments/freetime.h"

namespace {

// Minutes per hour, so a case reads as a clock time: 14 * H + 30 is 14:30, minute 870.
constexpr int H = 60;

struct TWorkingCase {
    const char* Name;
    TDayHours Shop;
    TDayHours Technician;
    bool DayOff;
    QList<TMinuteSpan> Expected;
};

struct TFreeCase {
    const char* Name;
    TTechnicianDay Day;
    int Length;
    int Buffer;
    int NotBefore;
    QList<int> Expected;
};

// Shop open 10:00 to 18:00, one working span over the same hours and nothing held, in the order
// the booked day below uses: opening hours, working spans, held spans.
const TTechnicianDay TenToSix{{10 * H, 18 * H}, {{10 * H, 18 * H}}, {}};

}  // namespace

TEST(FreeTimeTest, WorkingTimeIsOpeningHoursWithinThePatternLessTheBreakAndDaysOff) {
    const TDayHours shop = TDayHours::Between(10 * H, 22 * H);
    // A break is cut only where it lies inside the working span, so a break from 9:00 to 11:00
    // leaves 11:00 to 20:00.
    const TWorkingCase cases[] = {
        {"pattern inside the opening hours",
         shop,
         TDayHours::Between(12 * H, 20 * H),
         false,
         {{12 * H, 20 * H}}},
        {"pattern beyond them is cut", shop, TDayHours::Between(8 * H, 23 * H), false, {{10 * H, 22 * H}}},
        {"a break splits the day",
         shop,
         TDayHours::Between(10 * H, 20 * H, {13 * H, 14 * H}),
         false,
         {{10 * H, 13 * H}, {14 * H, 20 * H}}},
        {"a break at the start",
         shop,
         TDayHours::Between(10 * H, 20 * H, {9 * H, 11 * H}),
         false,
         {{11 * H, 20 * H}}},
        {"technician off that weekday", shop, TDayHours::Off(), false, {}},
        {"shop closed that weekday", TDayHours::Off(), TDayHours::Between(10 * H, 20 * H), false, {}},
        {"a day off", shop, TDayHours::Between(10 * H, 20 * H), true, {}},
        {"pattern outside the opening hours", shop, TDayHours::Between(7 * H, 9 * H), false, {}},
    };
    for (const TWorkingCase& c : cases)
        EXPECT_EQ(FreeTime::WorkingSpans(c.Shop, c.Technician, c.DayOff), c.Expected) << c.Name;
}

TEST(FreeTimeTest, StartsWhereTheWholeBookingAndItsBufferFit) {
    // Working time split by a 13:00 to 14:00 break: a 150-minute block fits only in the morning,
    // so its last start is 10:30, ending at 13:00.
    const TTechnicianDay withBreak{{10 * H, 16 * H}, {{10 * H, 13 * H}, {14 * H, 16 * H}}, {}};
    // Held 11:00–12:00 and 14:30–15:15 (a 30-minute service with its 15-minute buffer).
    const TTechnicianDay booked{
        {10 * H, 16 * H}, {{10 * H, 16 * H}}, {{11 * H, 12 * H}, {14 * H + 30, 15 * H + 15}}};
    // Starts fall on 15-minute steps and the length must end by closing: with 60 minutes, 17:00 is
    // the last start, since 17:00 + 60 is 18:00. The buffer may pass closing: 17:00 + 60 + 30 ends
    // at 18:30 and still counts. On the booked day, 45 minutes plus a 15-minute buffer fits at
    // 15:15 because only the buffer passes 16:00.
    const TFreeCase cases[] = {
        {"the last slot of the day ends at closing",
         TenToSix,
         60,
         0,
         16 * H + 30,
         {16 * H + 30, 16 * H + 45, 17 * H}},
        {"a buffer may run past closing", TenToSix, 60, 30, 17 * H, {17 * H}},
        {"nothing once too late for the length", TenToSix, 60, 0, 17 * H + 15, {}},
        {"not before rounds up to the grain", TenToSix, 45, 0, 17 * H + 1, {17 * H + 15}},
        {"several services as one block never straddle a break",
         withBreak,
         150,
         0,
         0,
         {10 * H, 10 * H + 15, 10 * H + 30}},
        {"ending exactly when the next booking starts, starting when one ends",
         booked,
         60,
         0,
         9 * H,
         {10 * H, 12 * H, 12 * H + 15, 12 * H + 30, 12 * H + 45, 13 * H, 13 * H + 15, 13 * H + 30}},
        {"a buffer keeps the next booking's start clear",
         booked,
         45,
         15,
         9 * H,
         {10 * H, 12 * H, 12 * H + 15, 12 * H + 30, 12 * H + 45, 13 * H, 13 * H + 15, 13 * H + 30,
          15 * H + 15}},
        {"no working time, no slot", TTechnicianDay{}, 15, 0, 0, {}},
    };
    for (const TFreeCase& c : cases)
        EXPECT_EQ(FreeTime::FreeStarts(c.Day, c.Length, c.Buffer, c.NotBefore), c.Expected) << c.Name;
}

TEST(FreeTimeTest, CheckNamesWhyATimeDoesNotFit) {
    const TTechnicianDay day{{10 * H, 18 * H}, {{10 * H, 13 * H}, {14 * H, 18 * H}}, {{15 * H, 16 * H}}};
    // The expected reasons show their precedence: 9:45 and 17:30 also lie outside the technician's
    // spans but are reported as outside the opening hours. A one-minute buffer after 14:00 + 60
    // reaches 15:01 and overlaps the booking, and a zero length is refused as outside the opening
    // hours.
    struct TCase {
        int Start, Length, Buffer;
        TMisfit Expected;
    } const cases[] = {
        {10 * H, 60, 0, TMisfit::None},
        {9 * H + 45, 60, 0, TMisfit::OutsideOpeningHours},
        {12 * H + 30, 60, 0, TMisfit::OutsideTechnicianHours},  // into the break
        {17 * H + 30, 60, 0, TMisfit::OutsideOpeningHours},     // past closing
        {14 * H, 60, 0, TMisfit::None},                         // ends when the booking starts
        {14 * H, 60, 1, TMisfit::Overlap},                      // its buffer reaches the booking
        {15 * H + 45, 60, 0, TMisfit::Overlap},
        {16 * H, 60, 0, TMisfit::None},  // starts when the booking ends
        {10 * H, 0, 0, TMisfit::OutsideOpeningHours},
    };
    // The failure message names the start and the length in minutes, since these cases carry no
    // names.
    for (const TCase& c : cases)
        EXPECT_EQ(FreeTime::Check(day, c.Start, c.Length, c.Buffer), c.Expected)
            << c.Start << "+" << c.Length;
}
