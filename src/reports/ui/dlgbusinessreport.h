#pragma once

#include "reports/businessreport.h"
#include "reports/ui/basedlgreport.h"

class QTableView;
class TTakingsChart;

// "营业情况统计": the paid orders and the recharges of the range, their totals and the daily cash taken in.
class TDlgBusinessReport : public TBaseDlgReport {
    Q_OBJECT
public:
    explicit TDlgBusinessReport(QWidget* AParent = nullptr);

    const TBusinessReport& Report() const { return FReport; }

    QTableView* gridOrders;
    QTableView* gridRecharges;
    QTableView* gridTakings;
    TTakingsChart* Chart;

protected:
    bool LoadReport(const TReportPeriod& APeriod) override;
    void ShowReport() override;
    TReportDocument Document() const override { return FReport.Document(); }
    bool FetchAllRows() override;

private:
    TBusinessReport FReport;
};
