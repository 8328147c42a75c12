#include "orders/serviceout.h"

using namespace Qt::StringLiterals;

bool TServiceOutList::LoadFromDB_ByOrderID(int AOrderID) {
    return LoadByOrderID(u"select * from t_Service_Out where OrderID=:OrderID"_s, AOrderID);
}
