/*
 * Dialog that starts a TLedgerCheckRun over the whole database or a chosen period, polls its state
 * every 100 ms with a timer, and shows the progress and then the result. Check creates the run and
 * starts the timer; FollowCheck moves the bar until the state says Finished, then EndCheck
 * releases the run and ShowResult fills the findings grid and the summary. Whether FRun is set is
 * what Check, done and Checking test, so at most one run exists at a time. While a run is under
 * way the check button and the scope controls are disabled.
 */
#include "audit/ui/dlgledgercheck.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "audit/ledgercheckrun.h"
#include "core/clock.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "data/dataset/dataset.h"
#include "reports/reportdocument.h"
#include "reports/ui/reportoutput.h"
#include "reports/ui/reportperiodbar.h"
#include "widgets/datasettablemodel.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

// How often the window looks at how far the check has come.
constexpr int FollowIntervalMs = 100;

}  // namespace

TDlgLedgerCheck::TDlgLedgerCheck(QWidget* AParent) : TBaseDlg(AParent) {
    setObjectName(u"DlgLedgerCheck"_s);
    setWindowTitle(u"数据体检"_s);
    cbxPeriod = new QCheckBox(u"只检查这段时间的单据和流水"_s);
    cbxPeriod->setObjectName(u"cbxPeriod"_s);
    PeriodBar = new TReportPeriodBar;
    PeriodBar->setEnabled(false);
    PeriodBar->btnQuery->hide();  // the check runs from its own button
    auto* scope = new QHBoxLayout;
    scope->addWidget(cbxPeriod);
    scope->addWidget(PeriodBar, 1);
    ContentLayout()->addLayout(scope);
    lblSummary = new QLabel(
        u"检查会员余额、积分与流水是否相符，单据的付款与明细是否相符。体检只读取数据，不做任何修改。"_s);
    lblSummary->setObjectName(u"lblSummary"_s);
    lblSummary->setWordWrap(true);
    lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ContentLayout()->addWidget(lblSummary);
    barProgress = new QProgressBar;
    barProgress->setObjectName(u"barProgress"_s);
    barProgress->hide();
    ContentLayout()->addWidget(barProgress);
    gridFindings = new QTableView;
    gridFindings->setObjectName(u"gridFindings"_s);
    gridFindings->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridFindings->setSelectionMode(QAbstractItemView::SingleSelection);
    gridFindings->horizontalHeader()->setStretchLastSection(true);
    gridFindings->setMinimumSize(760, 320);
    ContentLayout()->addWidget(gridFindings);
    btnCheck = NewButton(u"btnCheck"_s, u"开始体检"_s);
    btnSaveCsv = NewButton(u"btnSaveCsv"_s, u"导出CSV"_s);
    btnSaveCsv->setEnabled(false);
    btnClose = NewButton(u"btnClose"_s, u"关闭"_s);
    for (QPushButton* button : {btnCheck, btnSaveCsv, btnClose}) ButtonLayout()->addWidget(button);
    // The period bar is usable only while the box is ticked; EnableScope keeps the same rule when
    // the controls come back.
    connect(cbxPeriod, &QCheckBox::toggled, PeriodBar, &QWidget::setEnabled);
    connect(btnCheck, &QPushButton::clicked, this, &TDlgLedgerCheck::Check);
    connect(btnSaveCsv, &QPushButton::clicked, this, &TDlgLedgerCheck::SaveCsv);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    FFollowTimer = new QTimer(this);
    FFollowTimer->setInterval(FollowIntervalMs);
    connect(FFollowTimer, &QTimer::timeout, this, &TDlgLedgerCheck::FollowCheck);
}

TDlgLedgerCheck::~TDlgLedgerCheck() = default;

void TDlgLedgerCheck::Check() {
    // A click while a run exists is ignored: one check at a time.
    if (FRun) return;
    std::optional<TReportPeriod> period;
    if (cbxPeriod->isChecked()) {
        period = PeriodBar->Period();
        // The period read from the bar is shown back in it, so the bar matches what is checked and
        // what FScopeCaption names.
        PeriodBar->ShowPeriod(*period);
    }
    FScopeCaption = period ? period->Caption() : u"全部数据"_s;
    lblSummary->setText(u"正在体检，请稍候……"_s);
    barProgress->setRange(0, 0);  // busy until the first step is known
    barProgress->show();
    EnableScope(false);
    btnSaveCsv->setEnabled(false);
    // The run starts its thread in its constructor; the timer then polls it.
    FRun = std::make_unique<TLedgerCheckRun>(*AnyDB, period);
    FFollowTimer->start();
}

void TDlgLedgerCheck::done(int AResult) {
    // Closing stops the check; the step under way ends in the background.
    if (FRun) EndCheck();
    TBaseDlg::done(AResult);
}

void TDlgLedgerCheck::EndCheck() {
    FFollowTimer->stop();
    // Destroying the run only asks it to stop; the step under way ends in its own thread.
    FRun.reset();
    barProgress->hide();
    EnableScope(true);
}

void TDlgLedgerCheck::FollowCheck() {
    // State returns a copy taken under the run's lock, so the fields read here agree with each
    // other.
    const TLedgerCheckRun::TState state = FRun->State();
    if (!state.Finished) {
        // Until the first progress call StepCount is 0, and the bar is left in its busy mode.
        if (state.StepCount > 0) {
            barProgress->setRange(0, state.StepCount);
            barProgress->setValue(state.StepsDone);
            lblSummary->setText(u"正在体检：%1……"_s.arg(state.Step));
        }
        return;
    }
    // The state copy already holds the result, so the run can be released before FResult is set.
    EndCheck();
    FResult = state.Result;
    ShowResult();
}

void TDlgLedgerCheck::ShowResult() {
    std::unique_ptr<TDataSet> findings = TLedgerCheck::FindingsDataSet(FResult.Findings);
    // The old model and selection model are taken before Attach replaces them and deleted after,
    // so each result leaves none behind; the old model goes before FFindings lets go of the
    // dataset it showed.
    QAbstractItemModel* oldModel = gridFindings->model();
    QItemSelectionModel* oldSelection = gridFindings->selectionModel();
    TDataSetTableModel::Attach(gridFindings, findings.get());
    delete oldSelection;
    delete oldModel;
    FFindings = std::move(findings);
    if (FFindings->RecordCount() > 0) gridFindings->selectRow(0);

    lblSummary->setText(FScopeCaption + u"："_s + FResult.Summary());
    // Export is offered only when there is something to export.
    btnSaveCsv->setEnabled(!FResult.Findings.isEmpty());
    // Any outcome other than Checked also shows in a message box, with the error icon only for
    // Failed.
    if (FResult.Outcome != TLedgerCheckResult::TOutcome::Checked)
        MsgBox->Show(
            this, FResult.Summary(),
            FResult.Outcome == TLedgerCheckResult::TOutcome::Failed ? MB_ICONERROR : MB_ICONINFORMATION,
            u"数据体检"_s);
}

void TDlgLedgerCheck::EnableScope(bool AEnabled) {
    btnCheck->setEnabled(AEnabled);
    cbxPeriod->setEnabled(AEnabled);
    // When enabled, the period bar still follows the box.
    PeriodBar->setEnabled(AEnabled && cbxPeriod->isChecked());
}

void TDlgLedgerCheck::SaveCsv() {
    TReportDocument document;
    document.Title = u"数据体检"_s;
    document.Period = FScopeCaption;
    document.Figures = {{u"结果"_s, FResult.Summary()}};
    // The button is enabled only after ShowResult has set FFindings, so the table passed here is
    // that of the result shown.
    document.Tables = {{u"发现的问题"_s, FFindings.get()}};
    // The file is named after the check and today's date as eight digits, year then month then
    // day.
    TReportOutput::SaveCsv(this, document,
                           u"数据体检_"_s + DateTimeToQDateTime(TClock::Now()).toString(u"yyyyMMdd"_s));
}
