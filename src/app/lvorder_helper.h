#pragma once

#include <QObject>
#include <QTimer>

class TOrder;
class TOrderRow;
class TOrvListView;

// Binds the open-order list to the open orders in memory, and redisplays it every 10 s so that totals
// and summaries follow changes to the orders.
class TlvOrder_Helper : public QObject {
    Q_OBJECT
public:
    TlvOrder_Helper();

    void SetControl(TOrvListView* AListView);
    TOrvListView* ListView() const { return FListView; }

    // A new empty row at the end; the caller binds its order.
    TOrderRow* AddRow();
    void LoadOrderAndDisplay();
    void RefreshDisplay();
    // The redisplay timer's handler.
    void TimerRefresh() { RefreshDisplay(); }

    TOrderRow* SelectedRow() const;
    TOrder* SelectedOrder() const;
    int SelectedOrderID() const;
    // Selects (and scrolls to) the first row of that order; 0 or an unknown order leaves the selection.
    void SetSelectedOrderID(int AOrderID);
    void SetSelectedOrder(const TOrder* AOrder);

    void ShowWarning_PleaseSelectOneOpeningRoom();

private:
    // A row with the list's empty cells and column alignments, not yet in the list.
    TOrderRow* NewRow() const;

    QTimer FTimerRefresh;
    TOrvListView* FListView = nullptr;
};

// The open-order list's helper, created at start-up with the other global objects.
extern TlvOrder_Helper* lvOrder_Helper;
