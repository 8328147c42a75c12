/*
 * Builds the frame every report window shares: the period bar, the totals label and five buttons.
 * Query reads the range, shows it back, asks the subclass to LoadReport, then runs ShowReport and
 * ShowFigures even when the load failed. Each save or print button first goes through
 * WholeDocument, so the subclass reads its remaining rows before the document is built. A subclass
 * adds its own controls to ContentLayout() and then calls AddTotalsAndButtons. FPeriod keeps the
 * last queried range for the file name.
 */
#include "reports/ui/basedlgreport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/sys.h"
#include "reports/ui/reportoutput.h"
#include "reports/ui/reportperiodbar.h"
#include "widgets/datasettablemodel.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

TBaseDlgReport::TBaseDlgReport(QWidget* AParent) : TBaseDlg(AParent) {
    PeriodBar = new TReportPeriodBar;
    ContentLayout()->addWidget(PeriodBar);
    lblTotals = new QLabel;
    lblTotals->setObjectName(u"lblTotals"_s);
    lblTotals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnSaveCsv = NewButton(u"btnSaveCsv"_s, u"导出CSV"_s);
    btnSavePdf = NewButton(u"btnSavePdf"_s, u"另存为PDF"_s);
    btnPrintReceipt = NewButton(u"btnPrintReceipt"_s, u"小票打印"_s);
    btnPrintA4 = NewButton(u"btnPrintA4"_s, u"A4打印"_s);
    btnClose = NewButton(u"btnClose"_s, u"关闭"_s);
    connect(PeriodBar, &TReportPeriodBar::QueryRequested, this, &TBaseDlgReport::Query);
    connect(btnSaveCsv, &QPushButton::clicked, this, [this] {
        // When WholeDocument returns none, the error has already been shown and nothing is saved.
        if (const auto document = WholeDocument()) TReportOutput::SaveCsv(this, *document, FileStem());
    });
    connect(btnSavePdf, &QPushButton::clicked, this, [this] {
        if (const auto document = WholeDocument()) TReportOutput::SavePdf(this, *document, FileStem());
    });
    connect(btnPrintReceipt, &QPushButton::clicked, this, [this] {
        if (const auto document = WholeDocument())
            TReportOutput::PrintOnReceiptPrinter(this, *document, *Sys);
    });
    connect(btnPrintA4, &QPushButton::clicked, this, [this] {
        if (const auto document = WholeDocument()) TReportOutput::PrintOnA4(this, *document);
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TBaseDlgReport::AddTotalsAndButtons() {
    ContentLayout()->addWidget(lblTotals);
    for (QPushButton* button : {btnSaveCsv, btnSavePdf, btnPrintReceipt, btnPrintA4, btnClose})
        ButtonLayout()->addWidget(button);
}

void TBaseDlgReport::Query() {
    FPeriod = PeriodBar->Period();
    PeriodBar->ShowPeriod(FPeriod);
    // The report is still shown after a failure, so the window reflects what was read.
    if (!LoadReport(FPeriod)) MsgBox->Show(this, AnyDB->LastErrorExplained(), MB_ICONERROR, QString());
    ShowReport();
    ShowFigures();
}

void TBaseDlgReport::ShowDataSet(QTableView* AView, TDataSet* ADataSet) {
    QAbstractItemModel* oldModel = AView->model();
    QItemSelectionModel* oldSelection = AView->selectionModel();
    // The old model and selection model are deleted only after the new model is attached, once the
    // view no longer refers to them.
    TDataSetTableModel::Attach(AView, ADataSet);
    delete oldSelection;
    delete oldModel;
}

QTableView* TBaseDlgReport::NewGrid(const QString& AName) {
    auto* grid = new QTableView;
    grid->setObjectName(AName);
    return grid;
}

// The figures in rows of three label-and-value pairs.
void TBaseDlgReport::ShowFigures() {
    constexpr int PerRow = 3;
    const QList<TReportDocument::TFigure> figures = Document().Figures;
    QString html = u"<table cellspacing=\"0\" cellpadding=\"3\">"_s;
    for (qsizetype i = 0; i < figures.size(); ++i) {
        // Five figures give one row of three, then a row of two closed at the last figure.
        if (i % PerRow == 0) html += u"<tr>"_s;
        // The third, empty cell spaces one pair from the next.
        html += u"<td>%1：</td><td align=\"right\"><b>%2</b></td><td width=\"24\"></td>"_s.arg(
            figures[i].Label.toHtmlEscaped(), figures[i].Value.toHtmlEscaped());
        if (i % PerRow == PerRow - 1 || i == figures.size() - 1) html += u"</tr>"_s;
    }
    lblTotals->setText(html + u"</table>"_s);
}

std::optional<TReportDocument> TBaseDlgReport::WholeDocument() {
    // FetchAllRows runs before Document so that the document holds every row, not only those the
    // grids have shown.
    if (FetchAllRows()) return Document();
    MsgBox->Show(this, AnyDB->LastErrorExplained(), MB_ICONERROR, QString());
    return std::nullopt;
}

QString TBaseDlgReport::FileStem() const {
    // The title, then the first and last day as yyyyMMdd joined by a dash.
    return Document().Title + u'_' + FPeriod.First.toString(u"yyyyMMdd"_s) + u'-' +
           FPeriod.Last.toString(u"yyyyMMdd"_s);
}
