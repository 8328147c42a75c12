#pragma once

#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbtransaction.h"

// Holds the working connection and its single long-lived transaction: read committed, reading the
// latest committed row version, failing at once on a lock conflict instead of waiting.
class TDmFirebird {
public:
    TDmFirebird();
    ~TDmFirebird();
    TDmFirebird(const TDmFirebird&) = delete;
    TDmFirebird& operator=(const TDmFirebird&) = delete;

    TFbDatabase IBDatabase1;
    TFbTransaction IBTransaction1;
};
