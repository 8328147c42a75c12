#include "app/mainform.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/globalobjects.h"
#include "app/lvorder_helper.h"
#include "app/mainmenu.h"
#include "app/menutree.h"
#include "app/orderrow.h"
#include "app/uiman.h"
#include "appointments/ui/upcomingbookings.h"
#include "captions/captiontables.h"
#include "captions/langlistviewman_forres.h"
#include "captions/ui/langlistviewui.h"
#include "core/ansi.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "core/righttimer.h"
#include "core/starttrace.h"
#include "core/urlencodeansi.h"
#include "data/anydbfirebird.h"
#include "data/firebird/firebirdconnectionparams.h"
#include "data/schemaadditions.h"
#include "members/memberlookup.h"
#include "model/const.h"
#include "model/goods.h"
#include "model/goodstypelist.h"
#include "model/memberlevel.h"
#include "model/service.h"
#include "model/sys.h"
#include "model/usermanual.h"
#include "orders/order.h"
#include "orders/orderlist.h"
#include "platform/terminationsignals.h"
#include "platform/ui/workarea.h"
#include "reports/salessummary.h"
#include "widgets/bannerview.h"
#include "widgets/fonts.h"
#include "widgets/msgbox.h"
#include "widgets/orvlistview.h"
#include "widgets/procedure.h"
#include "widgets/userinputblocker.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int BannerHeight = 76;
constexpr int BrowserHeight = 71;
constexpr int MenuWidth = 189;
constexpr int MenuMinimumWidth = 100;
constexpr int ToolbarHeight = 53;
constexpr double OrderListScale = 6;
constexpr int UpcomingBookingsWidth = 210;
// A refresh the cashier asked for shows the empty list at least this long, so it is seen to happen.
constexpr quint32 MinimumEmptyListMs = 200;
// The banner is first shown 2 s after the window is made (and again until the window shows), then the
// site's page is reloaded hourly.
constexpr int FirstBannerDelayMs = 2000;
constexpr int BannerReloadMs = 60 * 60 * 1000;
// A page in the banner may not open windows of its own so soon after it was loaded.
constexpr quint32 BannerPopupGuardMs = 10000;

// Any Firebird file opens; only ours holds the settings table (the name as Firebird stores it).
bool DatabaseHoldsOurTables() {
    return AnyDB->DoSelect_ScalarInt(
               u"select count(*) from rdb$relations where rdb$relation_name = 'T_SYS'"_s) > 0;
}

}  // namespace

TMainForm::TMainForm() {
    setObjectName(u"MainForm"_s);
    setFont(SongTiFont());
    setMinimumSize(MinimumWidth, MinimumHeight);
    resize(834, 515);
    RightTimer1 = new TRightTimer(this);
    RightTimer1->SetIntervalMinutes(10);
    connect(RightTimer1, &TRightTimer::OnRightTimer, this,
            [](TDateTime AAt) { Sys->BackupDataBaseTo_D(u"定时备份"_s, AAt); });
}

void TMainForm::ConnectWebLinks() {
    tmrDelayWebNavigate = new QTimer(this);
    tmrDelayWebNavigate->setInterval(FirstBannerDelayMs);
    connect(tmrDelayWebNavigate, &QTimer::timeout, this, &TMainForm::tmrDelayWebNavigateTimer);
    tmrDelayWebNavigate->start();
    connect(WebBrowser1, &TBannerView::NewWindowRequested, this, &TMainForm::WebBrowser1NewWindow2);
    connect(btnAccessWeb1, &QPushButton::clicked, this,
            [] { TProcedure::OpenSitePage(Const->CompanyWebsite); });
    connect(btnAccessWeb2, &QPushButton::clicked, this, &TProcedure::OpenUserManual);
    connect(btnUpdate, &QPushButton::clicked, this,
            [] { TProcedure::OpenSitePage(TProcedure::MakeUpdateUrl(Const->VersionText)); });
}

QString TMainForm::BannerUrl() {
    return Const->CompanyWebsite +
           Format(u"/_Client/F001.aspx?v=100&name=%s&addr=%s&tel=%s"_s,
                  {UrlEncodeAnsi(Ansi::Encode(Sys->ClubName)), UrlEncodeAnsi(Ansi::Encode(Sys->ClubAddr)),
                   UrlEncodeAnsi(Ansi::Encode(Sys->ClubTel))});
}

void TMainForm::tmrDelayWebNavigateTimer() {
    // While the log-in is asked the window is not shown yet; the timer tries again later.
    if (!isVisible()) return;
    // Without a web site the program stays off the internet: the manual's first page stands there for good.
    if (Const->CompanyWebsite.isEmpty()) {
        tmrDelayWebNavigate->stop();
        WebBrowser1->ShowLocalPage(UserManualIndexFile());
        return;
    }
    tmrDelayWebNavigate->setInterval(BannerReloadMs);
    WebBrowser1->Navigate(QUrl(BannerUrl()));
    FTickCount_TopNav = TClock::GetTickCount();
}

void TMainForm::WebBrowser1NewWindow2(const QUrl& AUrl) {
    if (TClock::GetTickCount() - FTickCount_TopNav < BannerPopupGuardMs) return;
    TProcedure::OpenUrl(AUrl.toString());
}

TMainForm::~TMainForm() {
    delete tvMenu;  // its nodes point into MainMenu1, which goes before the window's children
    if (FRegIsLoaded) SavePosition();
    if (Sys) Sys->SaveToReg();
    FreeGlobalObjects();
}

QWidget* TMainForm::BuildBanner() {
    layoutTop = new QWidget;
    layoutTop->setObjectName(u"layoutTop"_s);
    layoutTop->setFixedHeight(BannerHeight);
    auto* layout = new QVBoxLayout(layoutTop);
    layout->setContentsMargins(0, 0, 0, BannerHeight - BrowserHeight);
    WebBrowser1 = new TBannerView;
    WebBrowser1->setObjectName(u"WebBrowser1"_s);
    WebBrowser1->setFixedHeight(BrowserHeight);
    layout->addWidget(WebBrowser1);
    return layoutTop;
}

QPushButton* TMainForm::AddToolButton(const QString& ACaption, const QString& AName) {
    auto* button = new QPushButton(ACaption);
    button->setObjectName(AName);
    button->setMinimumHeight(ToolbarHeight - 12);
    return button;
}

QWidget* TMainForm::BuildToolbar() {
    pnlToolbar = new QWidget;
    pnlToolbar->setObjectName(u"pnlToolbar"_s);
    pnlToolbar->setFixedHeight(ToolbarHeight);
    auto* layout = new QHBoxLayout(pnlToolbar);
    layout->setContentsMargins(6, 6, 6, 6);
    btnNewOrder = AddToolButton(u"开 单"_s, u"btnNewOrder"_s);
    btnModifyOrder = AddToolButton(u"修 改"_s, u"btnModifyOrder"_s);
    btnCheckOut = AddToolButton(u"结 账"_s, u"btnCheckOut"_s);
    btnRefresh = AddToolButton(u"刷 新"_s, u"btnRefresh"_s);
    btnAppointments = AddToolButton(u"预 约"_s, u"btnAppointments"_s);
    btnAccessWeb1 = AddToolButton(u"官方网站"_s, u"btnAccessWeb1"_s);
    btnAccessWeb2 = AddToolButton(u"软件教程"_s, u"btnAccessWeb2"_s);
    btnUpdate = AddToolButton(u"软件升级"_s, u"btnUpdate"_s);
    for (QPushButton* button : {btnNewOrder, btnModifyOrder, btnCheckOut, btnRefresh, btnAppointments})
        layout->addWidget(button);
    layout->addStretch();
    for (QPushButton* button : {btnAccessWeb1, btnAccessWeb2, btnUpdate}) layout->addWidget(button);
    return pnlToolbar;
}

void TMainForm::BuildLayout() {
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildBanner());

    layoutLeft = new QWidget;
    layoutLeft->setObjectName(u"layoutLeft"_s);
    layoutLeft->setMinimumWidth(MenuMinimumWidth);
    auto* left = new QVBoxLayout(layoutLeft);
    left->setContentsMargins(0, 0, 0, 0);
    tvMenu = new QTreeWidget;
    tvMenu->setObjectName(u"tvMenu"_s);
    tvMenu->setHeaderHidden(true);
    left->addWidget(tvMenu);

    layoutClient = new QWidget;
    layoutClient->setObjectName(u"layoutClient"_s);
    auto* right = new QVBoxLayout(layoutClient);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(BuildToolbar());
    lvOrder = new TOrvListView;
    lvOrder->setObjectName(u"lvOrder"_s);
    lvOrder->setHeaderLabels({QString()});  // the caption table names the columns
    lstUpcomingBookings = new TUpcomingBookings;
    lstUpcomingBookings->setFixedWidth(UpcomingBookingsWidth);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(0);
    lists->addWidget(lvOrder, 1);
    lists->addWidget(lstUpcomingBookings);
    right->addLayout(lists, 1);

    splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(u"splitter"_s);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(layoutLeft);
    splitter->addWidget(layoutClient);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({MenuWidth, width() - MenuWidth});
    column->addWidget(splitter, 1);
    setCentralWidget(central);
    ConnectListEvents();
    ConnectWebLinks();
}

void TMainForm::ConnectListEvents() {
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Refresh(true); });
    // An arrival may have opened or paid an order.
    connect(btnAppointments, &QPushButton::clicked, this, [this] {
        TUIMan::Show_FormAppointments();
        Refresh(false);
    });
    connect(btnNewOrder, &QPushButton::clicked, this, &TMainForm::btnNewOrderClick);
    connect(btnModifyOrder, &QPushButton::clicked, this, &TMainForm::btnModifyOrderClick);
    connect(btnCheckOut, &QPushButton::clicked, this, &TMainForm::btnCheckOutClick);
    const auto modifySelected = [this] {
        if (!lvOrder->selectedItems().isEmpty()) btnModifyOrder->click();
    };
    connect(lvOrder, &QTreeWidget::itemDoubleClicked, this, modifySelected);
    connect(lvOrder, &TOrvListView::EnterPressed, this, modifySelected);
}

// Only what the login window needs comes before it; the rest is made behind it while the cashier reads it.
bool TMainForm::FormCreate() {
    CreateGlobalObjects(WorkArea());
    StartTrace::Step("global objects");
    Sys->Init();
    TFormPlacement placement;
    if (Sys->LoadFromReg_MainFormPosition(placement)) ApplyPlacement(placement);
    Sys->LoadFromReg();
    FRegIsLoaded = true;
    StartTrace::Step("till settings");
    if (!TUIMan::ShowLogin(Sys->CashierName, [this] { return PrepareBehindLogin(); })) return false;
    StartTrace::Step("logged in");
    Sys->LoadFromDB();
    setWindowTitle(Const->SoftwareName + u' ' + Const->VersionText);
    Refresh(false);
    return true;
}

bool TMainForm::PrepareBehindLogin() {
    TProcedure::LoadLangFormRes();
    StartTrace::Step("caption tables");
    BuildLayout();
    lvOrder_Helper->SetControl(lvOrder);
    StartTrace::Step("main window made");
    if (!OpenDatabase()) {
        HideControls();
        return false;
    }
    AddMissingTables();
    StartTrace::Step("tables checked");
    BuildTreeMenu();
    TLangListViewUI::TranslateHeaders(*LangListViewMan, lvOrder, u"MainForm\\\\lvOrder"_s, OrderListScale);
    StartTrace::Step("menu tree and headers");
    return true;
}

bool TMainForm::OpenDatabase() {
    Sys->SetDatabaseParams(TSys::DatabaseConnection(QCoreApplication::arguments()));
    AnyDB->SetConnectionParams(Sys->DatabaseParams());
    if (!AnyDB->OpenConnection()) {
        TProcedure::MsgStop_ConnectingDatabaseIsFailed(AnyDB->LastErrorExplained());
        return false;
    }
    StartTrace::Step("database attached");
    TTerminationSignals::Reinstall();
    if (!DatabaseHoldsOurTables()) {
        MsgBox->Show(
            u"数据库文件不是本软件的数据库，无法打开本软件！\r\n请检查软件文件夹中的数据库文件：%1"_s.arg(
                QDir::toNativeSeparators(Sys->dbFilePath())),
            u"数据库文件错误"_s, MB_ICONERROR);
        return false;
    }
    FDatabaseOpened = true;
    return true;
}

// A database made by an earlier version gets the tables added since. A till that cannot make them (a user
// without the right on a server) still sells; the windows that need them report the database's refusal.
void TMainForm::AddMissingTables() {
    QString failure;
    if (TSchemaAdditions::AddMissing(*AnyDB, &failure)) return;
    MsgBox->Show(u"数据库没有升级完成，新增的功能可能用不了。\n"_s + failure, QString(), MB_ICONWARNING);
}

void TMainForm::BuildTreeMenu() {
    MainMenu1 = std::make_unique<TMainMenu>();
    const TMenuTree* tree = TMenuTree::BuildTreeMenu(tvMenu, *MainMenu1);
    connect(tree, &TMenuTree::RefreshRequested, this, [this] { Refresh(true); });
}

void TMainForm::Refresh(bool AHasSender) {
    // A till whose server went away keeps showing the orders it had rather than an empty list.
    if (!AnyDB->CheckConnection()) {
        MsgBox->Show(u"连接不上数据库服务器，单子列表没有刷新。\n"_s + AnyDB->LastErrorExplained(), QString(),
                     MB_ICONERROR);
        return;
    }
    // The pause below keeps the event loop going; a click then would start a refresh inside this one
    // or act on the emptied list.
    const TUserInputBlocker ignoreCommands;
    const int selectedOrderID = lvOrder_Helper->SelectedOrderID();
    lvOrder->clear();
    lvOrder->repaint();
    const quint32 emptiedAt = TClock::GetTickCount();
    if (AHasSender) TProcedure::LoadLangFormRes();
    Sys->LoadFromDB();
    MemberLevelList->LoadFromDB(*AnyDB);
    GoodsList->LoadFromDB(*AnyDB);
    GoodsTypeList->LoadFromGoodsList(*GoodsList);
    ServiceList->LoadFromDB(*AnyDB);
    OrderList->LoadFromDB(*AnyDB);
    OrderList->AssoGoodsOutList(*AnyDB);
    OrderList->AssoServiceOutList(*AnyDB);
    lstUpcomingBookings->Refresh(*AnyDB, TClock::Now());
    // Nothing is left uncommitted between units of work: ending the reads' transaction here keeps an idle
    // till from holding back the collection of old record versions that other tills make.
    AnyDB->CommitTrans();
    // Once per connection: the member search's index is read in the background while the till starts.
    TMemberLookup::PrepareKeywordSearch(*AnyDB);
    // Once a day: the months gone by are summed for the reports in the background.
    TSalesSummary::SumPastMonthsInBackground(*AnyDB, DateTimeToQDateTime(TClock::Now()).date());
    RightTimer1->SetIntervalMinutes(Sys->BackupIntervalMinutes);
    RightTimer1->SetEnabled(Sys->BackupIntervalMinutes > 0);
    if (AHasSender) {
        const quint32 elapsed = TClock::GetTickCount() - emptiedAt;
        if (elapsed < MinimumEmptyListMs) TClock::SleepProcessingMessages(int(MinimumEmptyListMs - elapsed));
    }
    RefillOrderList(selectedOrderID);
}

void TMainForm::RefillOrderList(int ASelectedOrderID) {
    lvOrder_Helper->LoadOrderAndDisplay();
    lvOrder_Helper->SetSelectedOrderID(ASelectedOrderID);
    lvOrder->StopSelectedDelayTickcount();
    if (lvOrder->selectedItems().isEmpty() && lvOrder->topLevelItemCount() > 0) {
        lvOrder->setCurrentItem(lvOrder->topLevelItem(0));
        lvOrder->scrollToItem(lvOrder->topLevelItem(0));
    }
    lvOrder->StopSelectedDelayTickcount();
    if (lvOrder->isVisible() && lvOrder->isEnabled()) lvOrder->setFocus();
}

void TMainForm::btnNewOrderClick() {
    int orderID = 0;
    bool checkOut = false;
    if (!TUIMan::Show_DlgOrder(orderID, checkOut)) return;
    TOrder* order = OrderList->AddNew();
    LoadOrderWithLines(*order, orderID);
    TOrderRow* row = lvOrder_Helper->AddRow();
    row->SetOrder(order);
    row->Display();
    lvOrder->setCurrentItem(row);
    lvOrder->scrollToItem(row);
    if (checkOut) btnCheckOut->click();
}

void TMainForm::btnModifyOrderClick() {
    TOrderRow* row = lvOrder_Helper->SelectedRow();
    if (!row) {
        lvOrder_Helper->ShowWarning_PleaseSelectOneOpeningRoom();
        return;
    }
    int orderID = lvOrder_Helper->SelectedOrderID();
    bool checkOut = false;
    if (!TUIMan::Show_DlgOrder(orderID, checkOut)) return;
    if (row->Order()) LoadOrderWithLines(*row->Order(), orderID);
    row->Display();
    if (checkOut) btnCheckOut->click();
}

void TMainForm::LoadOrderWithLines(TOrder& AOrder, int AOrderID) {
    AOrder.LoadWithLines(*AnyDB, AOrderID);
}

void TMainForm::btnCheckOutClick() {
    TOrderRow* row = lvOrder_Helper->SelectedRow();
    if (!row) {
        lvOrder_Helper->ShowWarning_PleaseSelectOneOpeningRoom();
        return;
    }
    TOrder* order = row->Order();
    if (!order) return;
    // A paid order without a line would be takings nobody can account for.
    if (order->ServiceOutList().Count() == 0 && order->GoodsOutList().Count() == 0) {
        MsgBox->Show(u"这张单据没有消费项目，不能结账。请先点单，或删除这张单据。"_s, QString(),
                     MB_ICONWARNING);
        return;
    }
    if (!TUIMan::Show_DlgCheckout(*order)) {
        // The dialog priced the lines for whoever presented a card: the list shows the order as stored.
        LoadOrderWithLines(*order, order->OrderID);
        row->Display();
        return;
    }
    RemoveCheckedOutRow(row);
}

// The row that takes the removed one's place is selected: the next one, or the previous one at the end.
void TMainForm::RemoveCheckedOutRow(TOrderRow* ARow) {
    const int index = lvOrder->indexOfTopLevelItem(ARow);
    OrderList->Remove(ARow->Order());
    delete ARow;
    const int count = lvOrder->topLevelItemCount();
    if (count == 0) return;
    QTreeWidgetItem* neighbour = lvOrder->topLevelItem(std::min(index, count - 1));
    lvOrder->setCurrentItem(neighbour);
    lvOrder->scrollToItem(neighbour);
}

void TMainForm::HideControls() {
    for (QWidget* child : centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->hide();
}

void TMainForm::ApplyPlacement(const TFormPlacement& APlacement) {
    const TWect& wect = APlacement.Wect;
    setGeometry(wect.Left, wect.Top, wect.Width, wect.Height);
    if (APlacement.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

void TMainForm::SavePosition() {
    if (!Sys) return;
    const QRect bounds = geometry();
    Sys->SaveToReg_MainFormPosition({bounds.x(), bounds.y(), bounds.width(), bounds.height()}, isMaximized());
}

void TMainForm::RepaintChildren() {
    for (QWidget* child : findChildren<QWidget*>()) child->update();
}

void TMainForm::resizeEvent(QResizeEvent* AEvent) {
    QMainWindow::resizeEvent(AEvent);
    if (isVisible() && Sys) SavePosition();
    RepaintChildren();
}

void TMainForm::closeEvent(QCloseEvent* AEvent) {
    QMainWindow::closeEvent(AEvent);
    if (FDatabaseOpened && Sys) Sys->BackupDataBaseTo_D(u"退出备份"_s, TClock::Now());
}

void TMainForm::changeEvent(QEvent* AEvent) {
    QMainWindow::changeEvent(AEvent);
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow()) RepaintChildren();
}
