#include "checkout/ui/dlgbill.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "checkout/ui/billprinter.h"
#include "checkout/ui/receiptview.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "data/dataset/dataset.h"
#include "model/sys.h"
#include "orders/orderno.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

TDlgBill::TDlgBill(QWidget* AParent) : TBaseDlg(AParent) {
    setObjectName(u"DlgBill"_s);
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
    const auto rows = AnyDB->DoSelect_DataSet(u"select Bill from t_Order"_s, u"OrderID"_s, AOrderID);
    MemoBill->setPlainText(rows->RecordCount() > 0 ? rows->FieldByName(u"Bill"_s)->AsString() : QString());
}

void TDlgBill::PrintAgain() {
    if (TBillPrinter::PrintBill(*Sys, MemoBill->toPlainText(), MemoBill->font()) != TBillPrinter::Printed)
        MsgBox->Show(this, u"小票打印失败，请检查打印机。"_s, MB_ICONERROR, QString());
}

void TDlgBill::SaveAsPdf() {
    QFileDialog dialog(this, u"另存为PDF"_s, Format(u"小票%s.pdf"_s, {FOrderNo}), u"PDF (*.pdf)"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(u"pdf"_s);
    if (TModalRunner::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString receipt = MemoBill->toPlainText().replace(u'\n', u"\r\n"_s);
    if (!TBillPrinter::SaveBillAsPdf(receipt, MemoBill->font(),
                                     std::max(Sys->PaperWidth, TSys::MinPaperWidth),
                                     dialog.selectedFiles().first()))
        MsgBox->Show(this, u"保存PDF文件失败。"_s, MB_ICONERROR, QString());
}
