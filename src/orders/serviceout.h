#pragma once

#include "model/entities.h"
#include "orders/outlist.h"

// A service line of an order.
class TServiceOut : public TEntity_ServiceOut {
    ENTITY_CLASS_INFO(TServiceOut, TEntity_ServiceOut)
};

// The service lines of one order, in load order.
class TServiceOutList : public TOutList<TServiceOut> {
public:
    // All service lines of the order, whatever their quantity. False when the query fails.
    bool LoadFromDB_ByOrderID(TAnyDB& ADB, int AOrderID);
};
