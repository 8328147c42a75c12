/*
 * Keeps the open-order list view in step with OrderList. It fills the view from the orders,
 * redraws each row from its order on a 10 s timer, and finds rows and orders by selection or by
 * order ID. SetControl must come before AddRow or LoadOrderAndDisplay, which use the view without
 * a null check; RefreshDisplay and the selection methods treat a missing view as empty.
 */
#include "app/lvorder_helper.h"

#include "app/orderrow.h"
#include "core/messagesink.h"
#include "orders/orderlist.h"
#include "widgets/orvlistview.h"
#include "widgets/procedure.h"

using namespace Qt::StringLiterals;

TlvOrder_Helper* lvOrder_Helper = nullptr;

TlvOrder_Helper::TlvOrder_Helper() {
    // The interval is 10000 ms. The timer starts at once, so it can fire before SetControl;
    // RefreshDisplay then returns early.
    FTimerRefresh.setInterval(10000);
    connect(&FTimerRefresh, &QTimer::timeout, this, &TlvOrder_Helper::TimerRefresh);
    FTimerRefresh.start();
}

void TlvOrder_Helper::SetControl(TOrvListView* AListView) {
    FListView = AListView;
}

TOrderRow* TlvOrder_Helper::NewRow() const {
    auto* row = new TOrderRow;
    const QTreeWidgetItem* header = FListView->headerItem();
    for (int column = 0; column < FListView->columnCount(); ++column) {
        row->setText(column, QString());
        // Each cell takes its column's alignment from the header item, so a right-aligned header
        // column gives right-aligned cells.
        row->setTextAlignment(column, Qt::Alignment(header->textAlignment(column)));
    }
    return row;
}

TOrderRow* TlvOrder_Helper::AddRow() {
    TOrderRow* row = NewRow();
    FListView->addTopLevelItem(row);
    return row;
}

// The rows are filled before they join the list, so the list takes them in one insertion instead of
// announcing every cell of every row.
void TlvOrder_Helper::LoadOrderAndDisplay() {
    // clear deletes the old rows, so any row pointer taken before this call no longer points to a
    // row.
    FListView->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(OrderList->Count());
    for (const auto& order : *OrderList) {
        TOrderRow* row = NewRow();
        row->SetOrder(order.get());
        row->Display();
        rows << row;
    }
    FListView->addTopLevelItems(rows);
}

void TlvOrder_Helper::RefreshDisplay() {
    if (!FListView) return;
    for (int i = 0; i < FListView->topLevelItemCount(); ++i) {
        if (auto* row = dynamic_cast<TOrderRow*>(FListView->topLevelItem(i))) row->Display();
    }
}

TOrderRow* TlvOrder_Helper::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected =
        FListView ? FListView->selectedItems() : QList<QTreeWidgetItem*>();
    // Only the first selected item counts; an item that is not a TOrderRow gives null.
    return selected.isEmpty() ? nullptr : dynamic_cast<TOrderRow*>(selected.first());
}

TOrder* TlvOrder_Helper::SelectedOrder() const {
    const TOrderRow* row = SelectedRow();
    return row ? row->Order() : nullptr;
}

int TlvOrder_Helper::SelectedOrderID() const {
    const TOrder* order = SelectedOrder();
    // 0 means no order is selected, which matches SetSelectedOrderID ignoring 0.
    return order ? order->OrderID : 0;
}

void TlvOrder_Helper::SetSelectedOrderID(int AOrderID) {
    if (AOrderID == 0 || !FListView) return;
    for (int i = 0; i < FListView->topLevelItemCount(); ++i) {
        auto* row = dynamic_cast<TOrderRow*>(FListView->topLevelItem(i));
        if (row && row->Order() && row->Order()->OrderID == AOrderID) {
            FListView->setCurrentItem(row);
            FListView->scrollToItem(row);
            return;
        }
    }
}

void TlvOrder_Helper::SetSelectedOrder(const TOrder* AOrder) {
    if (AOrder) SetSelectedOrderID(AOrder->OrderID);
}

void TlvOrder_Helper::ShowWarning_PleaseSelectOneOpeningRoom() {
    TProcedure::ShowHintText(FListView, u"请先选择一个单子"_s, MB_ICONWARNING);
}
