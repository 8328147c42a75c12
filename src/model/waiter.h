#pragma once

#include "data/entityinfolist.h"
#include "model/entities.h"

// A technician.
class TWaiter : public TEntity_Waiter {
    ENTITY_CLASS_INFO(TWaiter, TEntity_Waiter)
};

// The technicians, in the database's order.
class TWaiterList : public TMyEntityInfoList<TWaiter> {
public:
    void LoadFromDB(TAnyDB& ADB);
};
