/*
 * Loads one order's goods lines, binding AOrderID to the query's :OrderID.
 */
#include "orders/goodsout.h"

using namespace Qt::StringLiterals;

bool TGoodsOutList::LoadFromDB_ByOrderID(TAnyDB& ADB, int AOrderID) {
    return LoadByOrderID(ADB, u"select * from t_Goods_Out where OrderID=:OrderID"_s, AOrderID);
}
