/*
 * Checks TReportPeriod in two ways: presets worked out from a given today, and periods built from
 * two chosen dates, with their day count, datetime bounds and caption.
 */
#include <gtest/gtest.h>

#include "reports/reportperiod.h"

using namespace Qt::StringLiterals;

namespace {

QDate D(int AYear, int AMonth, int ADay) {
    return QDate(AYear, AMonth, ADay);
}

struct TPresetCase {
    QDate Today;
    TReportPreset Preset;
    QDate First;
    QDate Last;
};

}  // namespace

// Around a month end, New Year and a leap February; 2026-12-31 is a Thursday, 2027-01-03 a Sunday.
TEST(ReportPeriodTest, PresetsAroundMonthEndAndNewYear) {
    // ThisWeek starts on Monday: 12-28 for Thursday 12-31, and a one-day week on Monday
    // 2027-01-04. ThisWeek and ThisMonth end at today rather than at the end of the week or month,
    // and the 2024 cases check a leap February.
    const TPresetCase cases[] = {
        {D(2026, 12, 31), TReportPreset::Today, D(2026, 12, 31), D(2026, 12, 31)},
        {D(2026, 12, 31), TReportPreset::Yesterday, D(2026, 12, 30), D(2026, 12, 30)},
        {D(2026, 12, 31), TReportPreset::ThisWeek, D(2026, 12, 28), D(2026, 12, 31)},
        {D(2026, 12, 31), TReportPreset::ThisMonth, D(2026, 12, 1), D(2026, 12, 31)},
        {D(2026, 12, 31), TReportPreset::LastMonth, D(2026, 11, 1), D(2026, 11, 30)},
        {D(2027, 1, 1), TReportPreset::Yesterday, D(2026, 12, 31), D(2026, 12, 31)},
        {D(2027, 1, 3), TReportPreset::ThisWeek, D(2026, 12, 28), D(2027, 1, 3)},
        {D(2027, 1, 1), TReportPreset::ThisMonth, D(2027, 1, 1), D(2027, 1, 1)},
        {D(2027, 1, 1), TReportPreset::LastMonth, D(2026, 12, 1), D(2026, 12, 31)},
        {D(2024, 3, 1), TReportPreset::Yesterday, D(2024, 2, 29), D(2024, 2, 29)},
        {D(2024, 3, 31), TReportPreset::LastMonth, D(2024, 2, 1), D(2024, 2, 29)},
        {D(2027, 1, 4), TReportPreset::ThisWeek, D(2027, 1, 4), D(2027, 1, 4)},
    };
    for (const TPresetCase& c : cases) {
        const TReportPeriod period = TReportPeriod::OfPreset(c.Preset, c.Today);
        EXPECT_EQ(period.First, c.First)
            << c.Today.toString(Qt::ISODate).toStdString() << " " << int(c.Preset);
        EXPECT_EQ(period.Last, c.Last) << c.Today.toString(Qt::ISODate).toStdString() << " " << int(c.Preset);
    }
}

TEST(ReportPeriodTest, ChosenDatesInEitherOrderCoverWholeDays) {
    const TReportPeriod period = TReportPeriod::Between(D(2027, 1, 1), D(2026, 12, 31));
    EXPECT_EQ(period.First, D(2026, 12, 31));
    EXPECT_EQ(period.Last, D(2027, 1, 1));
    EXPECT_EQ(period.DayCount(), 2);
    EXPECT_EQ(period.Begin(), EncodeDateTime(2026, 12, 31));
    // End is the midnight after the last day, so the span from Begin to End covers both whole
    // days.
    EXPECT_EQ(period.End(), EncodeDateTime(2027, 1, 2));
    EXPECT_EQ(period.Caption(), u"2026-12-31 至 2027-01-01"_s);

    // A single null date still gives a one-day period. Two null dates give an empty period of zero
    // days whose bounds coincide.
    EXPECT_EQ(TReportPeriod::Between(QDate(), D(2026, 12, 5)).DayCount(), 1);
    const TReportPeriod none = TReportPeriod::Between(QDate(), QDate());
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.DayCount(), 0);
    EXPECT_EQ(none.Begin(), none.End());
}
