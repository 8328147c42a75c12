/*
 * Reads an order row and its two kinds of lines from the database, and builds the short item text
 * of the open-order list. LoadWithLines takes the row through LoadFromDB_ByOrderID and leaves the
 * lines to the two line lists.
 */
#include "orders/order.h"

#include <QStringList>
#include <memory>

#include "core/format.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

namespace {

// Quantity 1 gives the bare name; any other gives the name, '*' and the quantity as NumberText
// writes it.
QString OutItem(const QString& AName, double AQty) {
    return AQty == 1 ? AName : AName + u'*' + NumberText(AQty);
}

}  // namespace

bool TOrder::LoadFromDB_ByOrderID(TAnyDB& ADB, int AOrderID) {
    const std::unique_ptr<TDataSet> rows =
        ADB.DoSelect_FirstRow(u"select * from t_Order where OrderID=:OrderID"_s, u"OrderID"_s, AOrderID);
    // An inactive dataset means the query failed and no row means no such order; in both cases the
    // record is left untouched.
    if (!rows->Active() || rows->RecordCount() == 0) return false;
    rows->First();
    ReadFromDataset(*rows);
    return true;
}

bool TOrder::LoadWithLines(TAnyDB& ADB, int AOrderID) {
    const bool loaded = LoadFromDB_ByOrderID(ADB, AOrderID);
    // The lines load even when the row was not found, so the lists always hold AOrderID's lines.
    FGoodsOutList.LoadFromDB_ByOrderID(ADB, AOrderID);
    FServiceOutList.LoadFromDB_ByOrderID(ADB, AOrderID);
    return loaded;
}

QString TOrder::GetOutDesc() const {
    QStringList items;
    items.reserve(qsizetype(FServiceOutList.Count() + FGoodsOutList.Count()));
    for (const auto& line : FServiceOutList) items << OutItem(line->ServiceName, line->OutQty);
    for (const auto& line : FGoodsOutList) items << OutItem(line->GoodsName, line->OutQty);
    return items.join(u"，"_s);
}
