#pragma once

#include <memory>

#include "audit/ledgercheck.h"
#include "widgets/basedlg.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class TDataSet;
class TLedgerCheckRun;
class TReportPeriodBar;

// "数据体检": checks the books of the whole database, or of a period, and lists what does not hold; the list
// can be saved as CSV. Nothing in the database is changed. The check runs in the background with its
// steps shown, so that the windows go on meanwhile; closing the window stops it.
class TDlgLedgerCheck : public TBaseDlg {
    Q_OBJECT
public:
    explicit TDlgLedgerCheck(QWidget* AParent = nullptr);
    ~TDlgLedgerCheck() override;

    // Starts the check of the scope shown; its result shows when it is done.
    void Check();
    bool Checking() const { return FRun != nullptr; }
    const TLedgerCheckResult& Result() const { return FResult; }

    void done(int AResult) override;

    QCheckBox* cbxPeriod;
    TReportPeriodBar* PeriodBar;
    QLabel* lblSummary;
    QProgressBar* barProgress;
    QTableView* gridFindings;
    QPushButton* btnCheck;
    QPushButton* btnSaveCsv;
    QPushButton* btnClose;

private:
    // Shows how far the check has come, and its result once it is done.
    void FollowCheck();
    void EndCheck();
    void ShowResult();
    void EnableScope(bool AEnabled);
    void SaveCsv();

    std::unique_ptr<TLedgerCheckRun> FRun;
    QTimer* FFollowTimer;
    TLedgerCheckResult FResult;
    QString FScopeCaption;
    std::unique_ptr<TDataSet> FFindings;
};
