#pragma once

#include "model/entities.h"
#include "orders/outlist.h"

// A goods line of an order.
class TGoodsOut : public TEntity_GoodsOut {
    ENTITY_CLASS_INFO(TGoodsOut, TEntity_GoodsOut)
};

// The goods lines of one order, in load order.
class TGoodsOutList : public TOutList<TGoodsOut> {
public:
    // All goods lines of the order, those with quantity 0 included. False when the query fails.
    bool LoadFromDB_ByOrderID(TAnyDB& ADB, int AOrderID);
};
