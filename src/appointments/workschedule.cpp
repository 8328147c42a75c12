/*
 * Keeps the shop's opening hours, each technician's weekly pattern and the loaded days off in
 * memory, and answers per-date questions from them. A technician without a pattern falls back to
 * the shop hours, and a weekday the tables leave out keeps the default hours. The static Save and
 * Set methods write straight to the database, each deleting the old rows, inserting the new ones
 * and then committing or rolling back. An instance sees such changes only after LoadFromDB runs
 * again.
 */
#include "appointments/workschedule.h"

#include "core/datetime.h"
#include "data/anydb.h"

using namespace Qt::StringLiterals;

namespace {

// DaysOff splits this key back into name and date at the first newline.
QString DayOffKey(const QString& AWaiterName, const QDate& ADate) {
    return AWaiterName + u'\n' + ADate.toString(Qt::ISODate);
}

// QDate::dayOfWeek gives 1 for Monday through 7 for Sunday, so this is 0..6, the TWeekHours index
// with Monday first.
int WeekdayIndex(const QDate& ADate) {
    return ADate.dayOfWeek() - 1;
}

// A row's hours: off when its start is NULL.
TDayHours ReadHours(const TDataSet& ARow, const QString& AFrom, const QString& ATo) {
    // Only the start column decides whether the day is off. A break is read only where the table
    // has a BreakFrom column and it is set; SaveOpeningHours writes no break for the shop.
    if (ARow.FieldByName(AFrom)->IsNull()) return TDayHours::Off();
    TDayHours hours =
        TDayHours::Between(ARow.FieldByName(AFrom)->AsInteger(), ARow.FieldByName(ATo)->AsInteger());
    if (const TField* breakFrom = ARow.FindField(u"BreakFrom"_s); breakFrom && !breakFrom->IsNull())
        hours.Break = {breakFrom->AsInteger(), ARow.FieldByName(u"BreakTo"_s)->AsInteger()};
    return hours;
}

// A day off is stored with NULL minutes, which ReadHours reads back as Off.
QVariant MinuteParam(bool AWorking, int AMinute) {
    return AWorking ? QVariant(AMinute) : QVariant();
}

// Commits only when every write succeeded; a failed commit is also rolled back and reported as
// false.
bool Commit(TAnyDB& ADB, bool AWritten) {
    if (AWritten && ADB.CommitTrans()) return true;
    ADB.RollbackTrans();
    return false;
}

}  // namespace

TWorkSchedule::TWorkSchedule() {
    OpeningHours.fill(DefaultOpeningHours());
}

// Everything is reset before reading, so a failed read leaves the default hours, no patterns and
// no days off. Days off are loaded only for AFirst..ALast, so IsDayOff is false for any other
// date.
bool TWorkSchedule::LoadFromDB(TAnyDB& ADB, const QDate& AFirst, const QDate& ALast) {
    OpeningHours.fill(DefaultOpeningHours());
    FWeeks.clear();
    FDaysOff.clear();
    const auto opening = ADB.DoSelect_DataSet(u"select * from t_Opening_Hours"_s);
    const auto weeks = ADB.DoSelect_DataSet(u"select * from t_Technician_Week"_s);
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"First"_s, QDateTime(AFirst, QTime(0, 0)));
    ADB.AddInParam(u"Last"_s, QDateTime(ALast, QTime(0, 0)));
    const auto daysOff = ADB.DoSelect_DataSet(
        u"select WaiterName, OffDate from t_Technician_Off where OffDate between :First and :Last"_s);
    // All three queries run before any result is checked.
    if (!opening->Active() || !weeks->Active() || !daysOff->Active()) return false;
    for (opening->First(); !opening->Eof(); opening->Next()) {
        const int weekday = opening->FieldByName(u"Weekday"_s)->AsInteger();
        // Weekday numbers outside 1..7 are passed over.
        if (weekday >= 1 && weekday <= 7)
            OpeningHours[size_t(weekday - 1)] = ReadHours(*opening, u"OpenFrom"_s, u"OpenTo"_s);
    }
    for (weeks->First(); !weeks->Eof(); weeks->Next()) {
        const QString name = weeks->FieldByName(u"WaiterName"_s)->AsString();
        const int weekday = weeks->FieldByName(u"Weekday"_s)->AsInteger();
        // A technician's first row seeds all seven days with the default hours, not the shop's, so
        // weekdays missing from the pattern read as 10:00–22:00.
        if (!FWeeks.contains(name)) FWeeks[name].fill(DefaultOpeningHours());
        if (weekday >= 1 && weekday <= 7)
            FWeeks[name][size_t(weekday - 1)] = ReadHours(*weeks, u"WorkFrom"_s, u"WorkTo"_s);
    }
    for (daysOff->First(); !daysOff->Eof(); daysOff->Next()) {
        // Only the date part of the stored time stamp is kept.
        const QDate date = DateTimeToQDateTime(daysOff->FieldByName(u"OffDate"_s)->AsDateTime()).date();
        FDaysOff.insert(DayOffKey(daysOff->FieldByName(u"WaiterName"_s)->AsString(), date));
    }
    return true;
}

TDayHours TWorkSchedule::ShopHours(const QDate& ADate) const {
    return OpeningHours[size_t(WeekdayIndex(ADate))];
}

TDayHours TWorkSchedule::TechnicianHours(const QString& AWaiterName, const QDate& ADate) const {
    const auto week = FWeeks.constFind(AWaiterName);
    return week == FWeeks.cend() ? ShopHours(ADate) : (*week)[size_t(WeekdayIndex(ADate))];
}

TWeekHours TWorkSchedule::Week(const QString& AWaiterName) const {
    return FWeeks.value(AWaiterName, OpeningHours);
}

bool TWorkSchedule::IsDayOff(const QString& AWaiterName, const QDate& ADate) const {
    return FDaysOff.contains(DayOffKey(AWaiterName, ADate));
}

QList<QDate> TWorkSchedule::DaysOff(const QString& AWaiterName) const {
    QList<QDate> dates;
    // Scans every loaded day off and returns the technician's dates in ascending order.
    for (const QString& key : FDaysOff) {
        if (key.section(u'\n', 0, 0) == AWaiterName)
            dates << QDate::fromString(key.section(u'\n', 1), Qt::ISODate);
    }
    std::sort(dates.begin(), dates.end());
    return dates;
}

bool TWorkSchedule::Works(const QString& AWaiterName, const QDate& ADate) const {
    return !FreeTime::WorkingSpans(ShopHours(ADate), TechnicianHours(AWaiterName, ADate),
                                   IsDayOff(AWaiterName, ADate))
                .isEmpty();
}

TTechnicianDay TWorkSchedule::DayOf(const QString& AWaiterName, const QDate& ADate,
                                    const QList<TMinuteSpan>& AHeld) const {
    const TDayHours shop = ShopHours(ADate);
    // On a day the shop is closed, the shop span is empty.
    return {shop.Working ? shop.Hours : TMinuteSpan{},
            FreeTime::WorkingSpans(shop, TechnicianHours(AWaiterName, ADate), IsDayOff(AWaiterName, ADate)),
            AHeld};
}

// Checks run in order: a day off always passes, then the hours must not be empty, and a break, if
// there is one, must lie within the hours.
QString TWorkSchedule::Refusal(const TDayHours& AHours, const QString& ADayName) {
    if (!AHours.Working) return {};
    if (AHours.Hours.IsEmpty()) return ADayName + u"的结束时间必须晚于开始时间。"_s;
    if (AHours.Break.IsEmpty()) return {};
    if (!AHours.Hours.Contains(AHours.Break)) return ADayName + u"的休息时间必须在上班时间之内。"_s;
    return {};
}

bool TWorkSchedule::SaveOpeningHours(TAnyDB& ADB, const TWeekHours& AHours) {
    // A delete that returns false without an error still counts as written. The loop stops at the
    // first failed insert.
    bool written = ADB.DoExecNonQuery(u"delete from t_Opening_Hours where Weekday is not null"_s) ||
                   ADB.LastError().isEmpty();
    for (int weekday = 1; written && weekday <= 7; ++weekday) {
        const TDayHours& hours = AHours[size_t(weekday - 1)];
        ADB.ClearParamsAndSqlText();
        ADB.AddInParam(u"Weekday"_s, weekday);
        ADB.AddInParam(u"OpenFrom"_s, MinuteParam(hours.Working, hours.Hours.From));
        ADB.AddInParam(u"OpenTo"_s, MinuteParam(hours.Working, hours.Hours.To));
        written = ADB.DoInsert(u"t_Opening_Hours"_s);
    }
    return Commit(ADB, written);
}

bool TWorkSchedule::SaveWeek(TAnyDB& ADB, const QString& AWaiterName, const TWeekHours& AHours) {
    ADB.ClearParamsAndSqlText();
    ADB.AddWhereParam(u"WaiterName"_s, AWaiterName);
    bool written = ADB.DoDelete(u"t_Technician_Week"_s) || ADB.LastError().isEmpty();
    for (int weekday = 1; written && weekday <= 7; ++weekday) {
        const TDayHours& hours = AHours[size_t(weekday - 1)];
        // A break is stored only for a working day with a non-empty break; otherwise both break
        // columns are NULL.
        const bool hasBreak = hours.Working && !hours.Break.IsEmpty();
        ADB.ClearParamsAndSqlText();
        ADB.AddInParam(u"WaiterName"_s, AWaiterName);
        ADB.AddInParam(u"Weekday"_s, weekday);
        ADB.AddInParam(u"WorkFrom"_s, MinuteParam(hours.Working, hours.Hours.From));
        ADB.AddInParam(u"WorkTo"_s, MinuteParam(hours.Working, hours.Hours.To));
        ADB.AddInParam(u"BreakFrom"_s, MinuteParam(hasBreak, hours.Break.From));
        ADB.AddInParam(u"BreakTo"_s, MinuteParam(hasBreak, hours.Break.To));
        written = ADB.DoInsert(u"t_Technician_Week"_s);
    }
    return Commit(ADB, written);
}

bool TWorkSchedule::SetDayOff(TAnyDB& ADB, const QString& AWaiterName, const QDate& ADate, bool AOff) {
    ADB.ClearParamsAndSqlText();
    ADB.AddWhereParam(u"WaiterName"_s, AWaiterName);
    ADB.AddWhereParam(u"OffDate"_s, QDateTime(ADate, QTime(0, 0)));
    // The day's row is always deleted first, so setting a day off twice leaves a single row, and
    // AOff false simply removes it.
    bool written = ADB.DoDelete(u"t_Technician_Off"_s) || ADB.LastError().isEmpty();
    if (written && AOff) {
        ADB.ClearParamsAndSqlText();
        ADB.AddInParam(u"WaiterName"_s, AWaiterName);
        ADB.AddInParam(u"OffDate"_s, QDateTime(ADate, QTime(0, 0)));
        written = ADB.DoInsert(u"t_Technician_Off"_s);
    }
    return Commit(ADB, written);
}
