/*
 * Lays out the commission report: a choice of list or discounted price, a help text, the waiter
 * grid and tabs for service and goods lines. LoadReport reads the lines once together with the
 * service and goods lists; ShowReport fills the datasets for the chosen price and puts them into
 * the grids. A change of price runs only ShowReport.
 */
#include "reports/ui/dlgcommissionreport.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"
#include "data/anydbfirebird.h"
#include "model/goods.h"
#include "model/service.h"

using namespace Qt::StringLiterals;

TDlgCommissionReport::TDlgCommissionReport(QWidget* AParent) : TBaseDlgReport(AParent) {
    setObjectName(u"DlgCommissionReport"_s);
    setWindowTitle(u"技师提成统计"_s);
    rbListPrice = new QRadioButton(u"金额按原价"_s);
    rbListPrice->setObjectName(u"rbListPrice"_s);
    rbDiscountedPrice = new QRadioButton(u"金额按折后价"_s);
    rbDiscountedPrice->setObjectName(u"rbDiscountedPrice"_s);
    // List price is the choice before any query.
    rbListPrice->setChecked(true);
    auto* prices = new QButtonGroup(this);
    prices->addButton(rbListPrice);
    prices->addButton(rbDiscountedPrice);
    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(rbListPrice);
    priceRow->addWidget(rbDiscountedPrice);
    priceRow->addStretch();
    ContentLayout()->addLayout(priceRow);

    lblHelp = new QLabel(TCommissionReport::HelpText);
    lblHelp->setObjectName(u"lblHelp"_s);
    lblHelp->setWordWrap(true);
    ContentLayout()->addWidget(lblHelp);

    gridWaiters = NewGrid(u"gridWaiters"_s);
    gridWaiters->setMinimumSize(960, 170);
    ContentLayout()->addWidget(gridWaiters);
    gridServices = NewGrid(u"gridServices"_s);
    gridGoods = NewGrid(u"gridGoods"_s);
    auto* tabs = new QTabWidget;
    tabs->addTab(gridServices, u"服务项目提成"_s);
    tabs->addTab(gridGoods, u"商品提成"_s);
    tabs->setMinimumSize(960, 260);
    ContentLayout()->addWidget(tabs);
    AddTotalsAndButtons();
    // Another price changes only the money column: the lines need not be read again.
    connect(prices, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool AChecked) {
        // buttonToggled fires for the button turned off as well as the one turned on; acting only
        // on the checked one fills the grids once per change.
        if (AChecked) ShowReport();
    });
}

TCommissionPrice TDlgCommissionReport::ChosenPrice() const {
    // Anything but the discounted button counts as list price.
    return rbDiscountedPrice->isChecked() ? TCommissionPrice::DiscountedPrice : TCommissionPrice::ListPrice;
}

// This window keeps the base FetchAllRows, which reads nothing more before a save or print.
bool TDlgCommissionReport::LoadReport(const TReportPeriod& APeriod) {
    return FReport.Load(*AnyDB, APeriod, *ServiceList, *GoodsList);
}

void TDlgCommissionReport::ShowReport() {
    // The datasets are refilled first, and ShowDataSet then replaces each grid's model with a new
    // one.
    FReport.FillDataSets(ChosenPrice(), *LangDataSetMan);
    ShowDataSet(gridWaiters, &FReport.WaiterDataSet());
    ShowDataSet(gridServices, &FReport.ServiceDataSet());
    ShowDataSet(gridGoods, &FReport.GoodsDataSet());
}
