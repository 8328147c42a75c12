/*
 * Loads one order's rows of t_Service_Out, filtered by the OrderID parameter.
 */
#include "orders/serviceout.h"

using namespace Qt::StringLiterals;

bool TServiceOutList::LoadFromDB_ByOrderID(TAnyDB& ADB, int AOrderID) {
    return LoadByOrderID(ADB, u"select * from t_Service_Out where OrderID=:OrderID"_s, AOrderID);
}
