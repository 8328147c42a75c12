/*
 * Shows a shift's handover slip beside a box for the counted cash and keeps both up to date. Each
 * change to the typed count rebuilds the slip and the difference through TShiftHandover's preview
 * methods. btnOKClick passes the count to TShiftHandover::Close and acts on the result. A closed
 * shift shows its saved slip and the dialog accepts. A refused count returns focus to the box. A
 * failure leaves the dialog open for another try.
 */
#include "payments/ui/dlgshifthandover.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "checkout/ui/receiptview.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "model/sys.h"
#include "payments/shifthandover.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

TDlgShiftHandover::TDlgShiftHandover(TShiftHandover& AHandover, QWidget* AParent)
    : TBaseDlgMod(AParent), FHandover(AHandover) {
    setObjectName(u"DlgShiftHandover"_s);
    // A shift left open gets its own title and note, since its count may be left blank.
    setWindowTitle(FHandover.Shift().LeftOpen ? u"为上一班交班"_s : u"交班"_s);
    MemoSlip = NewReceiptView();
    // The view is never narrower than TSys::MinPaperWidth.
    FitReceiptView(MemoSlip, std::max(Sys->PaperWidth, TSys::MinPaperWidth));
    MemoSlip->setMinimumHeight(420);
    EditCount = new QLineEdit;
    lblDifference = new QLabel;
    auto* form = new QFormLayout;
    form->addRow(TShiftBook::CountBox, EditCount);
    form->addRow(u"差额"_s, lblDifference);
    auto* note =
        new QLabel(FHandover.Shift().LeftOpen
                       ? u"上一班没有交班。请清点钱箱里的现金后交班；\n不清点请留空，上一班记为未清点。"_s
                       : u"请清点钱箱里的现金，输入后按“确定”交班。\n交班后请下一位收银员登录。"_s);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(note);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addWidget(MemoSlip);
    columns->addLayout(right);
    ContentLayout()->addLayout(columns);
    connect(EditCount, &QLineEdit::textChanged, this, &TDlgShiftHandover::ShowCount);
    // Called once so the slip shows before anything is typed.
    ShowCount();
    EditCount->setFocus();
}

void TDlgShiftHandover::ShowCount() {
    MemoSlip->setPlainText(FHandover.Text(EditCount->text()));
    const QString difference = FHandover.DifferenceText(EditCount->text());
    // An unusable count gives an empty difference, so the label shows nothing whatever its colour.
    lblDifference->setText(difference);
    // Red only when the drawer is off: a count that matches should not look like a fault.
    const QString color = difference == MoneyText(0) ? u"green"_s : u"red"_s;
    lblDifference->setStyleSheet(u"color: %1; font-weight: bold;"_s.arg(color));
}

void TDlgShiftHandover::btnOKClick() {
    QString refusal;
    switch (FHandover.Close(EditCount->text(), refusal)) {
        case TShiftHandover::TResult::Closed:
            // The slip saved with the shift, now with its close time, replaces the preview.
            MemoSlip->setPlainText(FHandover.Shift().Report);
            accept();
            return;
        case TShiftHandover::TResult::Refused:
            MsgBox->Show(this, refusal, MB_ICONERROR, QString());
            EditCount->selectAll();
            EditCount->setFocus();
            return;
        case TShiftHandover::TResult::Failed:
            MsgBox->Show(this, u"交班没有保存，请重试。\n"_s + refusal, MB_ICONERROR, QString());
            return;
    }
}
