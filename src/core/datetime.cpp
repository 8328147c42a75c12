/*
 * Converts between the double day count and Qt dates, times and variants. Every conversion out of
 * a double goes through SplitDateTime and every conversion into one through ComposeDateTime, both
 * counted in days from Epoch. Encoding and decoding therefore agree on millisecond rounding and on
 * the sign rule before the epoch. A date or time that Qt reports invalid becomes 0, the epoch
 * itself.
 */
#include "core/datetime.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr qint64 MSecsPerDay = 86400000;

QDate Epoch() {
    return QDate(1899, 12, 30);
}

// Before the epoch the integer part still counts days back while the fraction counts the time forward,
// so 1899-12-29 06:00 is -1.25, not -0.75.
TDateTime ComposeDateTime(qint64 ADays, int AMSecsOfDay) {
    const double Time = double(AMSecsOfDay) / MSecsPerDay;
    return ADays < 0 ? ADays - Time : ADays + Time;
}

struct TDayAndTime {
    qint64 Days;
    int MSecsOfDay;
};

// Rounds the whole value to the millisecond first, so that 0.99999999999 is the next midnight rather
// than 23:59:59.999 and a fraction meant as 12:00:00.000 does not come back as 11:59:59.999.
TDayAndTime SplitDateTime(TDateTime AValue) {
    const qint64 MSecs = std::llround(AValue * MSecsPerDay);
    // Division truncates toward zero and the remainder is taken of the magnitude, which mirrors
    // ComposeDateTime. For -1.25 that is -108000000 ms, giving days -1 and 21600000 ms of day,
    // that is 1899-12-29 06:00.
    return {MSecs / MSecsPerDay, int(std::llabs(MSecs) % MSecsPerDay)};
}

}  // namespace

QVariant VarFromDateTime(TDateTime AValue) {
    return QVariant::fromValue(TVarDate{AValue});
}

bool VarIsDateTime(const QVariant& V) {
    return V.metaType() == QMetaType::fromType<TVarDate>();
}

TDateTime VarToDateTime(const QVariant& V) {
    switch (V.typeId()) {
        case QMetaType::QDateTime:
            return QDateTimeToDateTime(V.toDateTime());
        case QMetaType::QDate:
            // A bare date has no time part, so the result is a whole day count. An invalid date
            // gives 0.
            return V.toDate().isValid() ? Epoch().daysTo(V.toDate()) : 0;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Float:
        case QMetaType::Double:
            // Numbers are taken as day counts as they stand, fraction included.
            return V.toDouble();
        default:
            // A TVarDate carries its own type id and lands here. Text and every other type give 0
            // and are not parsed.
            return VarIsDateTime(V) ? V.value<TVarDate>().Value : 0;
    }
}

TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond,
                         int AMilliSecond) {
    const QDate Date(AYear, AMonth, ADay);
    const QTime Time(AHour, AMinute, ASecond, AMilliSecond);
    // An impossible date or time, such as February 30 or hour 24, gives 0 rather than a clamped
    // value.
    if (!Date.isValid() || !Time.isValid()) return 0;
    return ComposeDateTime(Epoch().daysTo(Date), Time.msecsSinceStartOfDay());
}

void DecodeDateTime(TDateTime AValue, int& AYear, int& AMonth, int& ADay, int& AHour, int& AMinute,
                    int& ASecond, int& AMilliSecond) {
    const TDayAndTime Parts = SplitDateTime(AValue);
    Epoch().addDays(Parts.Days).getDate(&AYear, &AMonth, &ADay);
    const QTime Time = QTime::fromMSecsSinceStartOfDay(Parts.MSecsOfDay);
    AHour = Time.hour();
    AMinute = Time.minute();
    ASecond = Time.second();
    AMilliSecond = Time.msec();
}

TDateTime DateOf(TDateTime AValue) {
    // Truncation toward zero keeps the integer part, which under the sign rule is the day the
    // value belongs to. For example, -1.25 gives -1.
    return std::trunc(AValue);
}

QDateTime DateTimeToQDateTime(TDateTime AValue) {
    const TDayAndTime Parts = SplitDateTime(AValue);
    return QDateTime(Epoch().addDays(Parts.Days), QTime::fromMSecsSinceStartOfDay(Parts.MSecsOfDay),
                     Qt::LocalTime);
}

TDateTime QDateTimeToDateTime(const QDateTime& AValue) {
    // An invalid QDateTime gives 0, the same answer EncodeDateTime gives for a bad date.
    if (!AValue.isValid()) return 0;
    return ComposeDateTime(Epoch().daysTo(AValue.date()), AValue.time().msecsSinceStartOfDay());
}
