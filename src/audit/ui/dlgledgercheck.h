#pragma once

#include <memory>

#include "audit/ledgercheck.h"
#include "widgets/basedlg.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class TDataSet;
class TReportPeriodBar;

// "数据体检": checks the books of the whole database, or of a period, and lists what does not hold; the list
// can be saved as CSV. Nothing in the database is changed.
class TDlgLedgerCheck : public TBaseDlg {
    Q_OBJECT
public:
    explicit TDlgLedgerCheck(QWidget* AParent = nullptr);
    ~TDlgLedgerCheck() override;

    // Runs the check on the scope shown and shows its result.
    void Check();
    const TLedgerCheckResult& Result() const { return FResult; }

    QCheckBox* cbxPeriod;
    TReportPeriodBar* PeriodBar;
    QLabel* lblSummary;
    QTableView* gridFindings;
    QPushButton* btnCheck;
    QPushButton* btnSaveCsv;
    QPushButton* btnClose;

private:
    void SaveCsv();

    TLedgerCheckResult FResult;
    QString FScopeCaption;
    std::unique_ptr<TDataSet> FFindings;
};
