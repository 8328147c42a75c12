#pragma once

#include <QString>
#include <QVariant>

#include "core/datetime.h"

// A database value as a member of each type stores it. NULL gives the type's empty value, a date-time
// 2.0 (1900-01-01); a Boolean is true for any non-zero number.
namespace DbValue {

TDateTime ToDateTime(const QVariant& AVar);
bool ToBoolean(const QVariant& AVar);
int ToInteger(const QVariant& AVar);
double ToDouble(const QVariant& AVar);
QString ToString(const QVariant& AVar);

}  // namespace DbValue
