#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/datetime.h"

class TAnyDB;

// A time a booking can start, with the technician free then.
struct TFreeSlot {
    QString WaiterName;
    TDateTime Start = 0;
};

// "下一个空位": the next times on the grain where a booking of ALength minutes and then ABuffer fits whole,
// within the opening hours and the technician's working time, from AFrom on. For one technician, or with
// AWaiterName empty for any of AWaiters (each time once, with the first of them free then).
class TSlotFinder {
public:
    // How far ahead it looks.
    static constexpr int MaxDays = 60;

    static QList<TFreeSlot> Next(TAnyDB& ADB, const QStringList& AWaiters, const QString& AWaiterName,
                                 int ALength, int ABuffer, TDateTime AFrom, int ACount);
};
