#pragma once

#include "data/entityinfolist.h"
#include "orders/order.h"

// The open orders, by OrderID, with their lines once attached.
class TOrderList : public TMyEntityInfoList<TOrder> {
public:
    // Replaces the content by the open orders, without lines.
    void LoadFromDB(TAnyDB& ADB);
    // Replace every order's goods lines by those stored with a quantity above zero.
    void AssoGoodsOutList(TAnyDB& ADB);
    // Replace every order's service lines by all those stored.
    void AssoServiceOutList(TAnyDB& ADB);
    // The first order with AOrderID, nullptr when none.
    TOrder* FindByOrderID(int AOrderID) const;
};

// The open orders, loaded at every refresh of the main window.
extern TOrderList* OrderList;
