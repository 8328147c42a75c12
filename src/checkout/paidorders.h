#pragma once

#include <QDate>
#include <QString>

class TAnyDB;
class TDataSet;

// The orders paid on one day, guests' included, newest first: the list a receipt is printed again from.
class TPaidOrders {
public:
    // Opens AOrders on each order's number ("Calc_OrderNo"), paid time, member, amounts and cashier; false
    // when the database refused the query, the session keeping why.
    static bool Open(TAnyDB& ADB, TDataSet& AOrders, QDate ADay);
    // The receipt stored with order AOrderID; empty when it has none.
    static QString StoredBill(TAnyDB& ADB, int AOrderID);
};
