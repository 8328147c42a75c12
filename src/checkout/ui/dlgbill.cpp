/*
 * Shows the receipt stored with a paid order and sizes the view to its widest line. From there the
 * cashier can print it again or save it as a PDF. Init_ByOrderID must run before the dialog is
 * shown, since it loads the receipt and sets the order number that both the title and the PDF's
 * default file name use.
 */
#include "checkout/ui/dlgbill.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "checkout/bill.h"
#include "checkout/paidorders.h"
#include "checkout/ui/billprinter.h"
#include "checkout/ui/receiptview.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/sys.h"
#include "orders/orderno.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

TDlgBill::TDlgBill(QWidget* AParent) : TBaseDlg(AParent) {
    setObjectName(u"DlgBill"_s);
    // A starting size only; Init_ByOrderID may widen it but keeps this height.
    setFixedSize(320, 391);
    MemoBill = NewReceiptView();
    ContentLayout()->addWidget(MemoBill);
    btnSavePdf = new QPushButton(u"另存为PDF"_s);
    btnPrint = new QPushButton(u"打 印"_s);
    btnOK = new QPushButton(u"确 定"_s);
    btnOK->setDefault(true);
    for (QPushButton* button : {btnSavePdf, btnPrint, btnOK}) ButtonLayout()->addWidget(button);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPrint, &QPushButton::clicked, this, &TDlgBill::PrintAgain);
    connect(btnSavePdf, &QPushButton::clicked, this, &TDlgBill::SaveAsPdf);
}

void TDlgBill::Init_ByOrderID(int AOrderID) {
    FOrderNo = TOrderNo::GetOrderNo_ByID(AOrderID);
    setWindowTitle(Format(u"单号%s"_s, {FOrderNo}));
    // An order without a stored receipt shows an empty view.
    const QString bill = TPaidOrders::StoredBill(*AnyDB, AOrderID);
    MemoBill->setPlainText(bill);
    // The receipt as it was printed, on the paper of that day or of today, whichever is wider.
    int columns = std::max(Sys->PaperWidth, TSys::MinPaperWidth);
    // TBill::Width counts display columns, so a line printed on wider paper than today's widens
    // the view to fit.
    for (const QString& line : bill.split(u"\r\n"_s)) columns = std::max(columns, TBill::Width(line));
    FitReceiptView(MemoBill, columns);
    // The width only ever grows, to whatever the buttons and the widened view need.
    setFixedSize(std::max(width(), sizeHint().width()), height());
}

void TDlgBill::PrintAgain() {
    // The view's text has plain LF line ends, which the printer path splits on just as it does CR
    // LF.
    TBillPrinter::PrintAgain(this, *Sys, MemoBill->toPlainText(), MemoBill->font());
}

void TDlgBill::SaveAsPdf() {
    QFileDialog dialog(this, u"另存为PDF"_s, Format(u"小票%s.pdf"_s, {FOrderNo}), u"PDF (*.pdf)"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(u"pdf"_s);
    // Cancelling the dialog, or choosing no file, leaves without writing anything.
    if (TModalRunner::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The text is put back in the CR LF form of a stored receipt before it goes to the printer
    // path.
    const QString receipt = MemoBill->toPlainText().replace(u'\n', u"\r\n"_s);
    // The page width comes from today's paper setting, never below the minimum, not from the
    // widest line measured on opening.
    if (!TBillPrinter::SaveBillAsPdf(receipt, MemoBill->font(),
                                     std::max(Sys->PaperWidth, TSys::MinPaperWidth),
                                     dialog.selectedFiles().first()))
        MsgBox->Show(this, u"保存PDF文件失败。"_s, MB_ICONERROR, QString());
}
