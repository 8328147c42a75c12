/*
 * Checks the serial date-time type against calendar parts and QDateTime. A value counts days from
 * 1899-12-30, and its fraction is the time of day. One table drives encoding, decoding and both
 * QDateTime conversions, so each row must hold exactly in every direction. The other tests pin
 * rounding to the millisecond, truncation by DateOf, refusal of impossible dates and which
 * variants count as date-times.
 */
#include <gtest/gtest.h>

#include "core/datetime.h"

using namespace Qt::StringLiterals;

namespace {

// One row per case: the serial value, and the calendar parts it must encode from and decode to,
// down to the millisecond.
struct TDateTimeCase {
    TDateTime Value;
    int Year, Month, Day, Hour, Minute, Second, MilliSecond;
};

// 41206.5 is noon of day 41206. -1.25 lies one day before the epoch, yet its fraction 0.25 still
// reads forward as 06:00. NullDateTime reads as 1900-01-01, two days after 1899-12-30.
const TDateTimeCase DateTimeCases[] = {
    {0, 1899, 12, 30, 0, 0, 0, 0},
    {NullDateTime, 1900, 1, 1, 0, 0, 0, 0},
    {41206.5, 2012, 10, 24, 12, 0, 0, 0},
    {-1.25, 1899, 12, 29, 6, 0, 0, 0},
    {45351.0 + 86399999.0 / 86400000, 2024, 2, 29, 23, 59, 59, 999},
    {45352.0 + (10 * 3600 + 20 * 60 + 30) / 86400.0, 2024, 3, 1, 10, 20, 30, 0},
};

TEST(DateTimeTest, EncodesDecodesAndConvertsToQDateTime) {
    for (const TDateTimeCase& C : DateTimeCases) {
        SCOPED_TRACE(C.Value);
        EXPECT_NEAR(EncodeDateTime(C.Year, C.Month, C.Day, C.Hour, C.Minute, C.Second, C.MilliSecond),
                    C.Value, 1e-10);

        int Year, Month, Day, Hour, Minute, Second, MilliSecond;
        DecodeDateTime(C.Value, Year, Month, Day, Hour, Minute, Second, MilliSecond);
        EXPECT_EQ(std::tie(Year, Month, Day, Hour, Minute, Second, MilliSecond),
                  std::tie(C.Year, C.Month, C.Day, C.Hour, C.Minute, C.Second, C.MilliSecond));

        const QDateTime Expected(QDate(C.Year, C.Month, C.Day),
                                 QTime(C.Hour, C.Minute, C.Second, C.MilliSecond), Qt::LocalTime);
        EXPECT_EQ(DateTimeToQDateTime(C.Value), Expected);
        EXPECT_NEAR(QDateTimeToDateTime(Expected), C.Value, 1e-10);
    }
}

// Half a millisecond is 0.5 / 86400000 of a day; 0.8 of it on either side of noon still rounds to
// 12:00:00.000.
TEST(DateTimeTest, DecodeRoundsToTheNearestMillisecond) {
    const double HalfMilliSecond = 0.5 / 86400000;
    EXPECT_EQ(DateTimeToQDateTime(41206.5 - 0.8 * HalfMilliSecond).time(), QTime(12, 0));
    EXPECT_EQ(DateTimeToQDateTime(41206.5 + 0.8 * HalfMilliSecond).time(), QTime(12, 0));
    // Just short of midnight belongs to the next day, not to 23:59:59.999... of this one.
    EXPECT_EQ(DateTimeToQDateTime(41206.99999999999),
              QDateTime(QDate(2012, 10, 25), QTime(0, 0), Qt::LocalTime));
}

// DateOf truncates toward zero, so -1.25 gives -1, the same day that decoding -1.25 yields.
TEST(DateTimeTest, DateOfDropsTheTimeOnBothSidesOfTheEpoch) {
    EXPECT_EQ(DateOf(41206.75), 41206);
    EXPECT_EQ(DateOf(-1.25), -1);
}

// An impossible date or an hour of 24 encodes as 0, which is itself a valid value, 1899-12-30.
TEST(DateTimeTest, ImpossibleDateEncodesAsZero) {
    EXPECT_EQ(EncodeDateTime(2023, 2, 29), 0);
    EXPECT_EQ(EncodeDateTime(2023, 1, 1, 24), 0);
}

TEST(DateTimeTest, OnlyDateTimeVariantsSayTheyAreDateTimes) {
    EXPECT_TRUE(VarIsDateTime(VarFromDateTime(41206.5)));
    EXPECT_FALSE(VarIsDateTime(QVariant(41206.5)));
    EXPECT_FALSE(VarIsDateTime(QVariant(QDateTime::currentDateTime())));
}

// Text is not parsed: "41206" gives 0, and so do a null variant and an invalid QDateTime.
TEST(DateTimeTest, VarToDateTimeAcceptsDateTimesAndNumbersOnly) {
    const QDateTime Noon(QDate(2012, 10, 24), QTime(12, 0), Qt::LocalTime);
    const struct {
        QVariant Value;
        TDateTime Expected;
    } Cases[] = {
        {VarFromDateTime(41206.5), 41206.5},
        {Noon, 41206.5},
        {QDate(2012, 10, 24), 41206},
        {41206, 41206},
        {41206.25, 41206.25},
        {qint64(2), 2},
        {u"41206"_s, 0},
        {QVariant(), 0},
        {QDateTime(), 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Value.typeName());
        EXPECT_EQ(VarToDateTime(C.Value), C.Expected);
    }
}

}  // namespace
