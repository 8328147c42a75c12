#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QVariant>

// Date-times are days since 1899-12-30 as a double: the integer part is the date, the fraction the time
// of day. The value 2.0 is 1900-01-01 00:00, which stands for "no date" when a NULL is read.
using TDateTime = double;

inline constexpr TDateTime NullDateTime = 2.0;

// A date-time held in a QVariant, so that a value can say "I am a date-time" rather than "I am a double":
// parameters and entity members treat the two differently.
struct TVarDate {
    TDateTime Value = 0;
    friend bool operator==(const TVarDate&, const TVarDate&) = default;
};
Q_DECLARE_METATYPE(TVarDate)

QVariant VarFromDateTime(TDateTime AValue);
bool VarIsDateTime(const QVariant& V);
// A date-time variant, a QDateTime/QDate or any number as a date-time; 0 for anything else.
TDateTime VarToDateTime(const QVariant& V);

TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0,
                         int AMilliSecond = 0);
void DecodeDateTime(TDateTime AValue, int& AYear, int& AMonth, int& ADay, int& AHour, int& AMinute,
                    int& ASecond, int& AMilliSecond);
TDateTime DateOf(TDateTime AValue);

// Naive local time on both sides: no time-zone arithmetic.
QDateTime DateTimeToQDateTime(TDateTime AValue);
TDateTime QDateTimeToDateTime(const QDateTime& AValue);
