/*
 * Lists closed shifts in a read-only table and shows the stored slip of the highlighted row beside
 * it for reprinting. Init reads up to ShiftsShown shifts through TShiftBook::Closed into FShifts.
 * The indexes of FShifts match the table rows, and ShowSlip and PrintSlip rely on that. The
 * constructor only builds the widgets, so the table stays empty until Init runs.
 */
#include "payments/ui/dlgshiftlist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "checkout/ui/billprinter.h"
#include "checkout/ui/receiptview.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "core/money.h"
#include "data/anydbfirebird.h"
#include "model/sys.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

// The owner looks back over some months of shifts; older ones stay in the database.
constexpr int ShiftsShown = 1000;
const QString MomentFormat = u"yyyy-mm-dd hh:nn"_s;

// Gives one cell per caption, in the same order. An uncounted shift shows 未清点 and no difference,
// and the last cell names who closed a shift left open. Example: counted 995 against expected 1000
// gives MoneyText(-5).
QStringList RowOf(const TShift& AShift) {
    const QString counted = AShift.CountedCash ? MoneyText(*AShift.CountedCash) : u"未清点"_s;
    const QString difference =
        AShift.CountedCash ? MoneyText(RoundMoney(*AShift.CountedCash - AShift.ExpectedCash)) : QString();
    return {AShift.TillName,
            AShift.CashierName,
            FormatDateTime(MomentFormat, AShift.OpenDateTime),
            FormatDateTime(MomentFormat, AShift.CloseDateTime),
            MoneyText(AShift.OpenFloat),
            MoneyText(AShift.ExpectedCash),
            counted,
            difference,
            AShift.LeftOpen ? AShift.ClosedBy + u"代交"_s : QString()};
}

}  // namespace

TDlgShiftList::TDlgShiftList(QWidget* AParent) : TBaseDlg(AParent) {
    setObjectName(u"DlgShiftList"_s);
    setWindowTitle(u"交班记录"_s);
    const QStringList captions = {u"收银台"_s,   u"收银员"_s,   u"开班"_s, u"交班"_s,  u"备用金"_s,
                                  u"应有现金"_s, u"清点现金"_s, u"差额"_s, u"未交班"_s};
    gridShifts = new QTableWidget(0, int(captions.size()));
    gridShifts->setObjectName(u"gridShifts"_s);
    gridShifts->setHorizontalHeaderLabels(captions);
    gridShifts->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridShifts->setSelectionMode(QAbstractItemView::SingleSelection);
    gridShifts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridShifts->verticalHeader()->hide();
    gridShifts->setMinimumSize(760, 420);
    MemoSlip = NewReceiptView();
    FitReceiptView(MemoSlip, std::max(Sys->PaperWidth, TSys::MinPaperWidth));
    auto* columns = new QHBoxLayout;
    columns->addWidget(gridShifts, 1);
    columns->addWidget(MemoSlip);
    ContentLayout()->addLayout(columns);
    btnPrint = new QPushButton(u"打印交班单"_s);
    btnClose = new QPushButton(u"关 闭"_s);
    ButtonLayout()->addWidget(btnPrint);
    ButtonLayout()->addWidget(btnClose);
    connect(gridShifts, &QTableWidget::currentCellChanged, this, &TDlgShiftList::ShowSlip);
    connect(btnPrint, &QPushButton::clicked, this, &TDlgShiftList::PrintSlip);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

bool TDlgShiftList::Init() {
    FShifts = TShiftBook::Closed(*AnyDB, ShiftsShown);
    // The error is taken before CommitTrans so that it is the read's own error.
    const QString error = AnyDB->LastError();
    AnyDB->CommitTrans();
    if (!error.isEmpty()) {
        MsgBox->Show(this, u"读取交班记录时出错。\n"_s + error, MB_ICONERROR, QString());
        return false;
    }
    gridShifts->setRowCount(int(FShifts.size()));
    for (int row = 0; row < FShifts.size(); ++row) {
        const QStringList cells = RowOf(FShifts[row]);
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Columns 4 to 7 hold money (float, expected, counted, difference), so they are
            // right-aligned.
            if (column >= 4 && column <= 7) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridShifts->setItem(row, column, item);
        }
    }
    gridShifts->resizeColumnsToContents();
    // Making the first row current fires currentCellChanged, which shows that row's slip.
    if (!FShifts.isEmpty()) gridShifts->setCurrentCell(0, 0);
    btnPrint->setEnabled(!FShifts.isEmpty());
    return true;
}

void TDlgShiftList::ShowSlip() {
    const int row = gridShifts->currentRow();
    // The slip is the text saved at close, not rebuilt, so it shows the shift as it was closed.
    MemoSlip->setPlainText(row >= 0 && row < FShifts.size() ? FShifts[row].Report : QString());
}

void TDlgShiftList::PrintSlip() {
    if (gridShifts->currentRow() < 0) return;
    // The text and font shown are what gets printed, so the copy matches the view.
    TBillPrinter::PrintAgain(this, *Sys, MemoSlip->toPlainText(), MemoSlip->font());
}
