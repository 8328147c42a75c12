#pragma once

#include "data/entityinfolist.h"
#include "orders/order.h"

// The open orders, by OrderID, with their lines once attached.
class TOrderList : public TMyEntityInfoList<TOrder> {
public:
    // Replaces the content by the open orders, without lines.
    void LoadFromDB();
    // Replace every order's goods lines by those stored with a quantity above zero.
    void AssoGoodsOutList();
    // Replace every order's service lines by all those stored.
    void AssoServiceOutList();
    // The first order with AOrderID, nullptr when none.
    TOrder* FindByOrderID(int AOrderID) const;
};
