#pragma once

#include <QString>

#include "model/entities.h"
#include "orders/goodsout.h"
#include "orders/serviceout.h"

// An order with its lines. It is open while CashDateTime is null (read as 2.0).
class TOrder : public TEntity_Order {
    ENTITY_CLASS_INFO(TOrder, TEntity_Order)

    TGoodsOutList& GoodsOutList() { return FGoodsOutList; }
    const TGoodsOutList& GoodsOutList() const { return FGoodsOutList; }
    TServiceOutList& ServiceOutList() { return FServiceOutList; }
    const TServiceOutList& ServiceOutList() const { return FServiceOutList; }

    // Reads the order's row when exactly one comes back; otherwise leaves the record as it was. The lines
    // are not touched.
    bool LoadFromDB_ByOrderID(TAnyDB& ADB, int AOrderID);
    // The row as above, and its goods and service lines in place of those held.
    bool LoadWithLines(TAnyDB& ADB, int AOrderID);
    // One line for the open-order list: the service lines, then the goods lines, each its name with
    // "*quantity" unless the quantity is 1, separated by full-width commas.
    QString GetOutDesc() const;

private:
    TGoodsOutList FGoodsOutList;
    TServiceOutList FServiceOutList;
};
