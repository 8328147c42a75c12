#pragma once

#include <optional>

#include "reports/reportdocument.h"
#include "reports/reportperiod.h"
#include "widgets/basedlg.h"

class QLabel;
class QPushButton;
class QTableView;
class TDataSet;
class TReportPeriodBar;

// The frame both report windows share: the range at the top, the report's own controls, its totals, and
// the buttons that save and print it.
class TBaseDlgReport : public TBaseDlg {
    Q_OBJECT
public:
    explicit TBaseDlgReport(QWidget* AParent = nullptr);

    // Reads the range shown (putting reversed dates in order) and refills the window; a failed read tells
    // the cashier and leaves the report empty.
    void Query();

    TReportPeriodBar* PeriodBar;
    QLabel* lblTotals;
    QPushButton* btnSaveCsv;
    QPushButton* btnSavePdf;
    QPushButton* btnPrintReceipt;
    QPushButton* btnPrintA4;
    QPushButton* btnClose;

protected:
    // Adds the buttons; a subclass calls it once its own controls are in ContentLayout().
    void AddTotalsAndButtons();
    // False when the database refused a query.
    virtual bool LoadReport(const TReportPeriod& APeriod) = 0;
    // Shows what LoadReport read.
    virtual void ShowReport() = 0;
    virtual TReportDocument Document() const = 0;
    // Reads the rows a grid has not shown yet, before the report is saved or printed; false when the
    // database refused.
    virtual bool FetchAllRows() { return true; }

    // Puts ADataSet into AView in place of what it showed.
    static void ShowDataSet(QTableView* AView, TDataSet* ADataSet);
    static QTableView* NewGrid(const QString& AName);

private:
    void ShowFigures();
    // The report with all its rows; none when the database refused them, which the cashier is told.
    std::optional<TReportDocument> WholeDocument();
    QString FileStem() const;

    TReportPeriod FPeriod;
};
