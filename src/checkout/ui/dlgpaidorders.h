#pragma once

#include <QDate>

#include "data/dataset/dataset.h"
#include "widgets/basedlg.h"

class QPushButton;
class QTableView;

// "重打小票": the orders paid on a day, guests' included, newest first; the receipt stored with the
// highlighted one is shown or printed again.
class TDlgPaidOrders : public TBaseDlg {
    Q_OBJECT
public:
    explicit TDlgPaidOrders(QWidget* AParent = nullptr);

    // False, the database's refusal shown, when the list could not be read.
    bool Init(QDate ADay);

    QTableView* gridOrders;
    QPushButton* btnShowBill;
    QPushButton* btnPrintBill;
    QPushButton* btnClose;

private:
    // The highlighted order; 0 when the list is empty.
    int CurrentOrderID() const;
    void ShowBill();
    void PrintBill();

    TDataSet FOrders;
};
