/*
 * Turns report presets and chosen dates into whole-day ranges and hands them to queries as a
 * half-open range of time stamps. OfPreset and Between build a period, Begin and End turn its days
 * into midnights, and Prepare binds those to :ABegin and :AEnd before Select runs the query. Begin
 * and End give 0 for an empty period.
 */
#include "reports/reportperiod.h"

#include "data/anydb.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

namespace {

TDateTime Midnight(QDate ADate) {
    return EncodeDateTime(ADate.year(), ADate.month(), ADate.day());
}

QDate FirstOfMonth(QDate ADate) {
    return QDate(ADate.year(), ADate.month(), 1);
}

}  // namespace

TReportPeriod TReportPeriod::OfPreset(TReportPreset APreset, QDate AToday) {
    switch (APreset) {
        case TReportPreset::Yesterday:
            return {AToday.addDays(-1), AToday.addDays(-1)};
        case TReportPreset::ThisWeek:
            // dayOfWeek counts Monday as 1 and Sunday as 7, so a Wednesday steps back two days and
            // a Sunday six, always landing on Monday.
            return {AToday.addDays(1 - AToday.dayOfWeek()), AToday};
        case TReportPreset::ThisMonth:
            return {FirstOfMonth(AToday), AToday};
        case TReportPreset::LastMonth: {
            const QDate first = FirstOfMonth(AToday).addMonths(-1);
            // The day before this month's first is the last day of the previous month, so month
            // lengths and year ends need no case of their own.
            return {first, FirstOfMonth(AToday).addDays(-1)};
        }
        case TReportPreset::Today:
        case TReportPreset::Chosen:
            break;
    }
    // Today and Chosen both fall through to today alone.
    return {AToday, AToday};
}

TReportPeriod TReportPeriod::Between(QDate AFrom, QDate ATo) {
    // Filling in the missing date comes before the swap; with both invalid the period stays empty.
    if (!AFrom.isValid()) AFrom = ATo;
    if (!ATo.isValid()) ATo = AFrom;
    if (ATo < AFrom) std::swap(AFrom, ATo);
    return {AFrom, ATo};
}

TDateTime TReportPeriod::Begin() const {
    return IsEmpty() ? 0 : Midnight(First);
}

TDateTime TReportPeriod::End() const {
    // For a single day this spans 24 hours.
    return IsEmpty() ? 0 : Midnight(Last.addDays(1));
}

QString TReportPeriod::Caption() const {
    if (IsEmpty()) return {};
    const QString first = First.toString(u"yyyy-MM-dd"_s);
    return First == Last ? first : first + u" 至 "_s + Last.toString(u"yyyy-MM-dd"_s);
}

void TReportPeriod::Prepare(TAnyDB& ADB, const QString& ASql) const {
    // Clearing first keeps parameters of an earlier query off this one.
    ADB.ClearParamsAndSqlText();
    ADB.AddSqlText(ASql);
    ADB.AddInParam(u"ABegin"_s, DateTimeToQDateTime(Begin()));
    ADB.AddInParam(u"AEnd"_s, DateTimeToQDateTime(End()));
}

std::unique_ptr<TDataSet> TReportPeriod::Select(TAnyDB& ADB, const QString& ASql) const {
    Prepare(ADB, ASql);
    return ADB.DoSelect_ClientDataSet();
}
