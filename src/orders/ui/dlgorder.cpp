/*
 * Builds the order dialog's two tabbed pages and wires their actions. Each page has a category
 * tree, a catalogue grid, add and line buttons, and a grid of the order's lines with their sum.
 * Catalogue rows come from DataSetService and DataSetGoods, which the tree helpers reopen whenever
 * the current tree item changes. Order lines live in FEditor's datasets, which the line grids show
 * directly. Adding, removing and changing the technician all go through TOrderEditor, and the sum
 * labels are refreshed after adds and removes. Init must follow construction: it needs the
 * catalogues that the constructor's tree selection opened, then it opens the editor and fills the
 * sums.
 */
#include "orders/ui/dlgorder.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"
#include "catalogue/ui/tvgoodstype_helper.h"
#include "catalogue/ui/tvservicetype_helper.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/goods.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/orderno.h"
#include "orders/ui/dlggoodsout.h"
#include "orders/ui/dlgselectwaiter.h"
#include "orders/ui/dlgserviceout.h"
#include "widgets/basedlg.h"
#include "widgets/datasettablemodel.h"
#include "widgets/enterkey.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"
#include "widgets/procedure.h"

using namespace Qt::StringLiterals;

namespace {

// Fixed width of each catalogue grid, so the lines grid gets the spare width of the page.
constexpr int CatalogueGridWidth = 196;
constexpr int ButtonGap = 24;
constexpr int GridRowHeight = 18;

// Shows ADataSet in a new grid through a model attached to it, with compact rows.
QTableView* NewGrid(TDataSet* ADataSet) {
    auto* grid = new QTableView;
    TDataSetTableModel::Attach(grid, ADataSet);
    grid->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    return grid;
}

// Tree, catalogue, the add buttons, a gap, the line buttons, then the lines with their sum under them.
QWidget* NewPage(QTreeWidget* ATree, QTableView* ACatalogue, const QList<QPushButton*>& AAddButtons,
                 const QList<QPushButton*>& ALineButtons, QTableView* ALines, QLabel* ASum) {
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : AAddButtons) buttons->addWidget(button);
    // Separates the buttons that add lines from those that act on an existing line.
    buttons->addSpacing(ButtonGap);
    for (QPushButton* button : ALineButtons) buttons->addWidget(button);
    // Keeps the button column packed at the top of the page.
    buttons->addStretch();
    auto* lines = new QVBoxLayout;
    lines->addWidget(ALines);
    lines->addWidget(ASum);
    ACatalogue->setFixedWidth(CatalogueGridWidth);
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->addWidget(ATree);
    row->addWidget(ACatalogue);
    row->addLayout(buttons);
    // Stretch factor 1 gives the lines grid and its sum all the width the other parts leave.
    row->addLayout(lines, 1);
    return page;
}

// Shown until Init replaces it with TOrderEditor::SumText for the opened lines.
const QString InitialSumText = u"合计：                  数量0         金额0.00"_s;

}  // namespace

// FEditor works on the global AnyDB database for the dialog's whole life.
TDlgOrder::TDlgOrder(QWidget* AParent) : TBaseDlg(AParent), FEditor(*AnyDB) {
    setObjectName(u"DlgOrder"_s);
    setWindowTitle(u"开单"_s);
    // A size of its own rather than the frame's fit to the contents.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setFixedSize(796, 438);
    PageControl = new QTabWidget;
    ContentLayout()->addWidget(PageControl);
    // The pages create the grids and buttons that the connect steps use, so they come first; the
    // trees are built last, once their slots are connected.
    CreateServicePage();
    CreateGoodsPage();
    CreateButtons();
    ConnectServiceActions();
    ConnectGoodsActions();
    BuildCategoryTrees();
}

TDlgOrder::~TDlgOrder() = default;

void TDlgOrder::CreateServicePage() {
    tvServiceType = TtvType_Helper::NewTypeTree();
    DBGridService = NewGrid(&DataSetService);
    DBGridServiceOut = NewGrid(&FEditor.DataSetServiceOut);
    lblServiceOutSum = new QLabel(InitialSumText);
    btnServiceOut1 = NewActionButton(u"点单 ->"_s);
    btnServiceOutQty = NewActionButton(u"点单 >>"_s);
    btnServiceOutHalf = NewActionButton(u"点单0.5>"_s);
    btnServiceBack = NewActionButton(u"<- 退单"_s);
    btnServiceWaiter = NewActionButton(u"修改技师"_s);
    PageControl->addTab(
        NewPage(tvServiceType, DBGridService, {btnServiceOut1, btnServiceOutQty, btnServiceOutHalf},
                {btnServiceBack, btnServiceWaiter}, DBGridServiceOut, lblServiceOutSum),
        u" 服务项目 "_s);
}

void TDlgOrder::CreateGoodsPage() {
    tvGoodsType = TtvType_Helper::NewTypeTree();
    DBGridGoods = NewGrid(&DataSetGoods);
    DBGridGoodsOut = NewGrid(&FEditor.DataSetGoodsOut);
    lblGoodsOutSum = new QLabel(InitialSumText);
    btnGoodsOut1 = NewActionButton(u"销售 ->"_s);
    btnGoodsOutQty = NewActionButton(u"销售 >>"_s);
    btnGoodsBack = NewActionButton(u"<- 退货"_s);
    btnGoodsWaiter = NewActionButton(u"促销员"_s);
    PageControl->addTab(NewPage(tvGoodsType, DBGridGoods, {btnGoodsOut1, btnGoodsOutQty},
                                {btnGoodsBack, btnGoodsWaiter}, DBGridGoodsOut, lblGoodsOutSum),
                        u" 商品销售 "_s);
}

void TDlgOrder::CreateButtons() {
    btnCheckOut = new QPushButton(u"结 账"_s);
    btnCheckOut->setDefault(true);
    btnSave = NewActionButton(u"保 存"_s);
    btnCancel = NewActionButton(u"取 消"_s);
    ButtonLayout()->addWidget(btnCheckOut);
    ButtonLayout()->addWidget(btnSave);
    ButtonLayout()->addWidget(btnCancel);
    // Checkout and save share one path; only the flag passed on to IsCheckOut differs.
    connect(btnCheckOut, &QPushButton::clicked, this, [this] { SaveAndClose(true); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveAndClose(false); });
    // Closes without writing, so lines added since opening are dropped.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlgOrder::ConnectServiceActions() {
    connect(btnServiceOut1, &QPushButton::clicked, this, [this] { AddServiceLine(1); });
    connect(btnServiceOutHalf, &QPushButton::clicked, this, [this] { AddServiceLine(0.5); });
    // A cancelled dialog or an empty catalogue makes AskServiceQty return 0, and that 0 still goes
    // to AddServiceLine.
    connect(btnServiceOutQty, &QPushButton::clicked, this, [this] { AddServiceLine(AskServiceQty()); });
    connect(DBGridService, &QTableView::doubleClicked, this, &TDlgOrder::PickService);
    // Enter in the catalogue grid does what a double click does.
    OnEnterKey(DBGridService, [this] { PickService(); });
    connect(btnServiceBack, &QPushButton::clicked, this, &TDlgOrder::RemoveServiceLine);
    connect(btnServiceWaiter, &QPushButton::clicked, this, &TDlgOrder::ChangeServiceWaiter);
    // With no lines a double click does nothing, whereas the technician button shows a hint.
    connect(DBGridServiceOut, &QTableView::doubleClicked, this, [this] {
        if (!FEditor.DataSetServiceOut.IsEmpty()) ChangeServiceWaiter();
    });
}

void TDlgOrder::ConnectGoodsActions() {
    connect(btnGoodsOut1, &QPushButton::clicked, this, [this] { AddGoodsLine(1); });
    connect(btnGoodsOutQty, &QPushButton::clicked, this, [this] { AddGoodsLine(AskGoodsQty()); });
    connect(DBGridGoods, &QTableView::doubleClicked, this, &TDlgOrder::PickGoods);
    OnEnterKey(DBGridGoods, [this] { PickGoods(); });
    connect(btnGoodsBack, &QPushButton::clicked, this, &TDlgOrder::RemoveGoodsLine);
    connect(btnGoodsWaiter, &QPushButton::clicked, this, &TDlgOrder::ChangeGoodsWaiter);
    connect(DBGridGoodsOut, &QTableView::doubleClicked, this, [this] {
        if (!FEditor.DataSetGoodsOut.IsEmpty()) ChangeGoodsWaiter();
    });
}

void TDlgOrder::BuildCategoryTrees() {
    FServiceTypeHelper = std::make_unique<TtvServiceType_Helper>(tvServiceType);
    FGoodsTypeHelper = std::make_unique<TtvGoodsType_Helper>(tvGoodsType);
    // Connected before the trees are built and their all-folder selected, so that first selection
    // already opens the catalogue datasets.
    connect(tvServiceType, &QTreeWidget::currentItemChanged, this,
            [this] { FServiceTypeHelper->OpenDataSet(*AnyDB, DataSetService); });
    connect(tvGoodsType, &QTreeWidget::currentItemChanged, this,
            [this] { FGoodsTypeHelper->OpenDataSetByGoodsType(*AnyDB, DataSetGoods); });
    // Trees are filled from the global service and goods lists.
    FServiceTypeHelper->BuildTree_ByServiceList(*ServiceList);
    FGoodsTypeHelper->BuildTree_ByGoodsList(*GoodsList);
    FServiceTypeHelper->SelectAllFolder();
    FGoodsTypeHelper->SelectAllFolder();
    // The first opening made the fields; captions stay on them through later openings.
    LangDataSetMan->TranslateDataSet(DataSetService, u"DlgOrder\\\\t_Service"_s);
    LangDataSetMan->TranslateDataSet(DataSetGoods, u"DlgOrder\\\\t_Goods"_s);
}

bool TDlgOrder::Init(int AOrderID) {
    // 0 means a new order; otherwise the title shows the order's number.
    setWindowTitle(AOrderID == 0 ? u"开单"_s : u"改单，单号"_s + TOrderNo::GetOrderNo_ByID(AOrderID));
    // Without its data the dialog would write through missing fields: it says so and does not show.
    if (!DataSetService.Active() || !DataSetGoods.Active() ||
        !FEditor.Open(AOrderID, *ServiceList, *GoodsList)) {
        MsgBox->Show(u"单子的数据没有打开，无法开单或改单。\n"_s + AnyDB->LastErrorExplained(), QString(),
                     MB_ICONERROR);
        return false;
    }
    // Captions go on after FEditor.Open has opened the line datasets whose fields they name.
    LangDataSetMan->TranslateDataSet(FEditor.DataSetServiceOut, u"DlgOrder\\\\t_Service_Out"_s);
    LangDataSetMan->TranslateDataSet(FEditor.DataSetGoodsOut, u"DlgOrder\\\\t_Goods_Out"_s);
    // Replaces InitialSumText with the sums of the lines that were just loaded.
    DisplaySum_Service();
    DisplaySum_Goods();
    return true;
}

void TDlgOrder::DisplaySum_Service() {
    lblServiceOutSum->setText(TOrderEditor::SumText(FEditor.DataSetServiceOut));
}

void TDlgOrder::DisplaySum_Goods() {
    lblGoodsOutSum->setText(TOrderEditor::SumText(FEditor.DataSetGoodsOut));
}

// The line is built from the catalogue's current row and stamped with the cashier and the server's
// time. The sum is refreshed only when the editor reports that a line was added.
void TDlgOrder::AddServiceLine(double AQty) {
    if (FEditor.AddServiceLine(DataSetService, AQty, Sys->CashierName, Sys->GetServerDateTime()))
        DisplaySum_Service();
}

void TDlgOrder::AddGoodsLine(double AQty) {
    if (FEditor.AddGoodsLine(DataSetGoods, AQty, Sys->CashierName, Sys->GetServerDateTime()))
        DisplaySum_Goods();
}

// Locate makes the matched service the catalogue's current row, which AddServiceLine reads. Names
// the catalogue lacks are skipped. The technician is set right after each add, on the line
// dataset's current row.
void TDlgOrder::AddServiceLines(const QStringList& AServiceNames, const QString& AWaiterName) {
    for (const QString& name : AServiceNames) {
        if (!DataSetService.Locate(u"ServiceName"_s, name, false)) continue;
        AddServiceLine(1);
        TOrderEditor::SetWaiterName(FEditor.DataSetServiceOut, AWaiterName);
    }
}

void TDlgOrder::PickService() {
    if (!DataSetService.IsEmpty()) AddServiceLine(1);
}

void TDlgOrder::PickGoods() {
    if (!DataSetGoods.IsEmpty()) AddGoodsLine(1);
}

// Returns 0 for an empty catalogue or a cancelled dialog. An accepted dialog has already passed
// btnOKClick's check.
double TDlgOrder::AskServiceQty() {
    if (DataSetService.IsEmpty()) return 0;
    TDlgServiceOut dialog(this);
    dialog.BindService(DataSetService);
    return TModalRunner::Exec(dialog) == QDialog::Accepted ? dialog.OutQty() : 0;
}

double TDlgOrder::AskGoodsQty() {
    if (DataSetGoods.IsEmpty()) return 0;
    TDlgGoodsOut dialog(this);
    dialog.BindGoods(DataSetGoods);
    return TModalRunner::Exec(dialog) == QDialog::Accepted ? dialog.OutQty() : 0;
}

void TDlgOrder::RemoveServiceLine() {
    // When RemoveLine reports that nothing was removed, the hint points at the lines grid and the
    // sum stays as it was.
    if (!TOrderEditor::RemoveLine(FEditor.DataSetServiceOut)) {
        TProcedure::ShowHintText(DBGridServiceOut, u"一项服务也没有！"_s, MB_ICONWARNING);
        return;
    }
    DisplaySum_Service();
}

void TDlgOrder::RemoveGoodsLine() {
    if (!TOrderEditor::RemoveLine(FEditor.DataSetGoodsOut)) {
        TProcedure::ShowHintText(DBGridGoodsOut, u"一条商品销售记录也没有！"_s, MB_ICONWARNING);
        return;
    }
    DisplaySum_Goods();
}

void TDlgOrder::ChangeServiceWaiter() {
    TDataSet& lines = FEditor.DataSetServiceOut;
    if (lines.IsEmpty()) {
        TProcedure::ShowHintText(DBGridServiceOut, u"一项服务也没有！"_s, MB_ICONWARNING);
        return;
    }
    TDlgSelectWaiter dialog(this);
    // Preselects the technician already on the current line.
    dialog.BindServiceOut(lines);
    if (TModalRunner::Exec(dialog) == QDialog::Accepted)
        TOrderEditor::SetWaiterName(lines, dialog.WaiterName());
}

void TDlgOrder::ChangeGoodsWaiter() {
    TDataSet& lines = FEditor.DataSetGoodsOut;
    if (lines.IsEmpty()) {
        TProcedure::ShowHintText(DBGridGoodsOut, u"一个商品销售记录也没有！"_s, MB_ICONWARNING);
        return;
    }
    TDlgSelectWaiter dialog(this);
    dialog.BindGoodsOut(lines);
    if (TModalRunner::Exec(dialog) == QDialog::Accepted)
        TOrderEditor::SetWaiterName(lines, dialog.WaiterName());
}

bool TDlgOrder::sub_SaveData() {
    if (FEditor.IsEmptyNewOrder()) {
        // The hint goes to the lines grid of the tab on show: index 0 is the service page.
        QTableView* lines = PageControl->currentIndex() == 0 ? DBGridServiceOut : DBGridGoodsOut;
        TProcedure::ShowHintText(lines, u"一项服务或商品也没有，请先点单！"_s, MB_ICONWARNING);
        return false;
    }
    if (FEditor.Save()) return true;
    // The editor's error text is shown and the dialog stays open.
    MsgBox->Show(FEditor.SaveError(), QString(), MB_ICONERROR);
    return false;
}

void TDlgOrder::SaveAndClose(bool ACheckOut) {
    // Cleared first, so a failed save leaves result 0. IsCheckOut is set only after a successful
    // save, and accept() then closes the dialog as Accepted.
    setResult(0);
    if (!sub_SaveData()) return;
    IsCheckOut = ACheckOut;
    accept();
}
