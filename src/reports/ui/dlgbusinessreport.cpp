/*
 * Lays out the business report: orders, recharges and takings in three tabs, with the totals
 * beside a takings chart. LoadReport loads FReport and then dresses it with captions; ShowReport
 * attaches its datasets to the grids and passes the daily figures to the chart. The orders and
 * recharges grids fetch more rows when scrolled to the bottom, and FetchAllRows reads the rest
 * before the report is saved or printed.
 */
#include "reports/ui/dlgbusinessreport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"
#include "data/anydbfirebird.h"
#include "reports/ui/takingschart.h"
#include "widgets/datasettablemodel.h"

using namespace Qt::StringLiterals;

TDlgBusinessReport::TDlgBusinessReport(QWidget* AParent) : TBaseDlgReport(AParent) {
    setObjectName(u"DlgBusinessReport"_s);
    setWindowTitle(u"营业情况统计"_s);
    gridOrders = NewGrid(u"gridOrders"_s);
    gridRecharges = NewGrid(u"gridRecharges"_s);
    gridTakings = NewGrid(u"gridTakings"_s);
    auto* tabs = new QTabWidget;
    tabs->addTab(gridOrders, u"结账单"_s);
    tabs->addTab(gridRecharges, u"会员充值"_s);
    tabs->addTab(gridTakings, u"收款方式"_s);
    tabs->setMinimumSize(960, 380);
    ContentLayout()->addWidget(tabs);
    Chart = new TTakingsChart;
    auto* bottom = new QHBoxLayout;
    // The totals take three parts of the row's width to the chart's two.
    bottom->addWidget(lblTotals, 3);
    bottom->addWidget(Chart, 2);
    ContentLayout()->addLayout(bottom);
    AddTotalsAndButtons();
    TDataSetTableModel::FetchMoreAtBottom(gridOrders, [this] { FReport.FetchMoreOrders(*AnyDB); });
    TDataSetTableModel::FetchMoreAtBottom(gridRecharges, [this] { FReport.FetchMoreRecharges(*AnyDB); });
}

bool TDlgBusinessReport::LoadReport(const TReportPeriod& APeriod) {
    const bool loaded = FReport.Load(*AnyDB, APeriod);
    // Dressing runs even when the load failed, so an empty report still shows its captions.
    FReport.Dress(*LangDataSetMan);
    return loaded;
}

void TDlgBusinessReport::ShowReport() {
    ShowDataSet(gridOrders, &FReport.Orders());
    ShowDataSet(gridRecharges, &FReport.Recharges());
    ShowDataSet(gridTakings, &FReport.Takings());
    Chart->SetDays(FReport.Days());
}

bool TDlgBusinessReport::FetchAllRows() {
    return FReport.FetchAllRows(*AnyDB);
}
