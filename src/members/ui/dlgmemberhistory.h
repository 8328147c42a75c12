#pragma once

#include "data/dataset/dataset.h"
#include "widgets/basedlg.h"

class QTableView;
class QTabWidget;
class TMemberBookings;

// "明细记录": one member's recharges, deductions and payments, newest at the bottom.
class TDlgMemberHistory : public TBaseDlg {
    Q_OBJECT
public:
    explicit TDlgMemberHistory(QWidget* AParent = nullptr);

    // Captions the window with the member's card and name and reads its transactions.
    void InitByMemberID(int AMemberID);

    TDataSet QueryTrans;
    QTableView* DBGridTrans;
    QTabWidget* Pages;
    TMemberBookings* MemberBookings;

    // Double click: the stored receipt of the row's order, if it has one.
    void ShowReceipt();
};
