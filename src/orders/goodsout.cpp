#include "orders/goodsout.h"

using namespace Qt::StringLiterals;

bool TGoodsOutList::LoadFromDB_ByOrderID(int AOrderID) {
    return LoadByOrderID(u"select * from t_Goods_Out where OrderID=:OrderID"_s, AOrderID);
}
