#include "orders/orderlist.h"

#include <QHash>
#include <QStringList>
#include <memory>

#include "data/anydb.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

TOrderList* OrderList = nullptr;

namespace {

// The orders by ID, the first of equal IDs winning as in FindByOrderID; a refresh attaches hundreds of
// lines, so they are not looked up one by one.
QHash<int, TOrder*> OrdersByID(const TOrderList& AOrders) {
    QHash<int, TOrder*> byID;
    byID.reserve(AOrders.Count());
    for (const auto& order : AOrders) {
        if (!byID.contains(order->OrderID)) byID.insert(order->OrderID, order.get());
    }
    return byID;
}

// Empties the lines that ALinesOf picks from each order, then adds to them the rows of the query built
// from ASqlLines; rows of orders that are not in the list are skipped.
template <class TLinesOf>
void AttachLines(TAnyDB& ADB, const TOrderList& AOrders, const QStringList& ASqlLines, TLinesOf ALinesOf) {
    for (const auto& order : AOrders) ALinesOf(*order).Clear();
    ADB.ClearParamsAndSqlText();
    for (const QString& line : ASqlLines) ADB.AddSqlText(line);
    const std::unique_ptr<TDataSet> rows = ADB.DoSelect_DataSet();
    if (!rows->Active()) return;
    const QHash<int, TOrder*> ordersByID = OrdersByID(AOrders);
    const TField* orderID = rows->FieldByName(u"OrderID"_s);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (TOrder* order = ordersByID.value(orderID->AsInteger()))
            ALinesOf(*order).AddNew()->ReadFromDataset(*rows);
    }
}

}  // namespace

void TOrderList::LoadFromDB(TAnyDB& ADB) {
    LoadAllRecordsBySQL(ADB, u"select * from t_Order where CashDateTime is null order by OrderID "_s);
}

// The lines of open orders are found through a join rather than "OrderID In (select ...)", which the
// server runs once per line of the whole table, so the refresh would slow down with every order ever
// checked out. The "+0"s steer the join: start from the few open orders (index on CashDateTime), reach
// their lines through the lines' OrderID index, and sort the few rows found instead of walking the whole
// OutID index.
void TOrderList::AssoGoodsOutList(TAnyDB& ADB) {
    const QStringList sql{u"select l.* from t_Goods_Out l"_s, u"join t_Order o on l.OrderID=o.OrderID+0"_s,
                          u"where o.CashDateTime is null and l.OutQty>0"_s, u"order by l.OutID+0"_s};
    AttachLines(ADB, *this, sql, [](TOrder& AOrder) -> TGoodsOutList& { return AOrder.GoodsOutList(); });
}

void TOrderList::AssoServiceOutList(TAnyDB& ADB) {
    const QStringList sql{u"select l.* from t_Service_Out l"_s, u"join t_Order o on l.OrderID=o.OrderID+0"_s,
                          u"where o.CashDateTime is null"_s, u"order by l.OutID+0"_s};
    AttachLines(ADB, *this, sql, [](TOrder& AOrder) -> TServiceOutList& { return AOrder.ServiceOutList(); });
}

TOrder* TOrderList::FindByOrderID(int AOrderID) const {
    for (const auto& order : *this) {
        if (order->OrderID == AOrderID) return order.get();
    }
    return nullptr;
}
