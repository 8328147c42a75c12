/*
 * Fills a row of the open-order list from its order: OrderValues builds name/value pairs, the
 * column layout registered for the main form's order list picks and orders them, and
 * TNoFlashListItem writes the resulting texts.
 */
#include "app/orderrow.h"

#include "captions/captiontables.h"
#include "captions/langlistviewman_forres.h"
#include "core/format.h"
#include "orders/order.h"
#include "orders/orderno.h"
#include "widgets/noflashlistitem.h"

using namespace Qt::StringLiterals;

namespace {

TNameValues OrderValues(const TOrder& AOrder) {
    // TotalMoney adds the two OriginalSumMoney figures: 30 for goods and 120 for services show
    // 150.
    const double goods = AOrder.GoodsOutList().OriginalSumMoney();
    const double service = AOrder.ServiceOutList().OriginalSumMoney();
    return {
        {u"OrderNo"_s, u' ' + TOrderNo::GetOrderNo_ByID(AOrder.OrderID)},
        {u"GoodsMoney"_s, MoneyText(goods)},
        {u"ServiceMoney"_s, MoneyText(service)},
        {u"TotalMoney"_s, MoneyText(service + goods)},
        {u"OutDesc"_s, AOrder.GetOutDesc()},
    };
}

}  // namespace

void TOrderRow::Display() {
    TNoFlashListItem update(this);
    const TLangListView* columns =
        LangListViewMan ? LangListViewMan->FindListView(u"MainForm\\\\lvOrder"_s) : nullptr;
    // Without an order or a column layout no cells are written, though the row still gets image 0.
    if (FOrder && columns) {
        for (const QString& text : columns->ColumnTexts(OrderValues(*FOrder))) update.AppendText(text);
    }
    update.SetImageIndex(0);
}
