#pragma once

#include <QtGlobal>

#include "core/datetime.h"

// The server's clock, fetched once and then advanced by the local millisecond tick counter.
class TServerDateTimeSynchro {
public:
    // 0 until a server time was stored; later the stored time plus the ticks elapsed since, counted
    // modulo 2^32 so that one wrap of the counter is absorbed.
    TDateTime ServerDateTime() const;
    void SetServerDateTime(TDateTime AValue);

private:
    TDateTime FServerDateTimeWhenCheck = 0;
    quint32 FTickCountWhenCheck = 0;
};
