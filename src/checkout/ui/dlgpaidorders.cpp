/*
 * Lists the orders paid on one day in a table and shows or prints again the receipt stored with
 * the highlighted one. Init must run before showing: it opens FOrders through TPaidOrders,
 * translates the dataset and enables the two receipt buttons only when there is a current order.
 * ShowBill and PrintBill both work from CurrentOrderID and do nothing when it is 0.
 */
#include "checkout/ui/dlgpaidorders.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"
#include "checkout/paidorders.h"
#include "checkout/ui/billprinter.h"
#include "checkout/ui/dlgbill.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/sys.h"
#include "widgets/datasettablemodel.h"
#include "widgets/fonts.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

TDlgPaidOrders::TDlgPaidOrders(QWidget* AParent) : TBaseDlg(AParent) {
    setObjectName(u"DlgPaidOrders"_s);
    gridOrders = new QTableView;
    gridOrders->setObjectName(u"gridOrders"_s);
    gridOrders->setMinimumSize(760, 360);
    ContentLayout()->addWidget(gridOrders);
    btnShowBill = new QPushButton(u"查看小票"_s);
    btnPrintBill = new QPushButton(u"打印小票"_s);
    btnClose = new QPushButton(u"关 闭"_s);
    for (QPushButton* button : {btnShowBill, btnPrintBill, btnClose}) ButtonLayout()->addWidget(button);
    TDataSetTableModel::Attach(gridOrders, &FOrders);
    connect(btnShowBill, &QPushButton::clicked, this, &TDlgPaidOrders::ShowBill);
    connect(btnPrintBill, &QPushButton::clicked, this, &TDlgPaidOrders::PrintBill);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(gridOrders, &QTableView::doubleClicked, this, &TDlgPaidOrders::ShowBill);
}

bool TDlgPaidOrders::Init(QDate ADay) {
    setWindowTitle(Format(u"重打小票（%s结账的单子）"_s, {ADay.toString(u"yyyy-MM-dd"_s)}));
    const bool opened = TPaidOrders::Open(*AnyDB, FOrders, ADay);
    // The dataset is translated even when opening failed, before the error is shown.
    LangDataSetMan->TranslateDataSet(FOrders, u"DlgPaidOrders\\\\t_Order"_s);
    if (!opened) MsgBox->Show(this, AnyDB->LastErrorExplained(), MB_ICONERROR, QString());
    // Both buttons are enabled only when the list opened with at least one row, so a day with no
    // paid orders leaves them disabled; a double-click still reaches ShowBill, which checks again.
    for (QPushButton* button : {btnShowBill, btnPrintBill}) button->setEnabled(CurrentOrderID() > 0);
    return opened;
}

int TDlgPaidOrders::CurrentOrderID() const {
    // An unopened or empty dataset gives 0, so no field is ever read from a missing record.
    if (!FOrders.Active() || FOrders.IsEmpty()) return 0;
    return FOrders.FieldByName(u"OrderID"_s)->AsInteger();
}

void TDlgPaidOrders::ShowBill() {
    if (CurrentOrderID() <= 0) return;
    TDlgBill dialog(this);
    dialog.Init_ByOrderID(CurrentOrderID());
    TModalRunner::Exec(dialog);
}

void TDlgPaidOrders::PrintBill() {
    if (CurrentOrderID() <= 0) return;
    // The receipt is read from the database at the moment of the click and printed in the receipt
    // font.
    TBillPrinter::PrintAgain(this, *Sys, TPaidOrders::StoredBill(*AnyDB, CurrentOrderID()), SongTiFont());
}
