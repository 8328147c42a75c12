#pragma once

#include "reports/commissionreport.h"
#include "reports/ui/basedlgreport.h"

class QLabel;
class QRadioButton;
class QTableView;

// "技师提成统计": each technician's commission over the range, in total and per service and goods item, with
// the money at list or discounted price as the cashier chooses.
class TDlgCommissionReport : public TBaseDlgReport {
    Q_OBJECT
public:
    explicit TDlgCommissionReport(QWidget* AParent = nullptr);

    const TCommissionReport& Report() const { return FReport; }

    QRadioButton* rbListPrice;
    QRadioButton* rbDiscountedPrice;
    QLabel* lblHelp;
    QTableView* gridWaiters;
    QTableView* gridServices;
    QTableView* gridGoods;

protected:
    bool LoadReport(const TReportPeriod& APeriod) override;
    void ShowReport() override;
    TReportDocument Document() const override { return FReport.Document(); }

private:
    TCommissionPrice ChosenPrice() const;

    TCommissionReport FReport;
};
