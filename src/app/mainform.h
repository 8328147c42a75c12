#pragma once

#include <QMainWindow>
#include <memory>

#include "model/applicationsys.h"

class QLabel;
class QPushButton;
class QSplitter;
class QTimer;
class TBannerView;
class QTreeWidget;
class TMainMenu;
class TOrder;
class TOrderRow;
class TOrvListView;
class TRightTimer;
class TUpcomingBookings;

// The main window: banner on top, navigation tree on the left, toolbar and open-order list on the right.
// It is the only window that stays open; everything else is a modal dialog opened from here.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 700;
    static constexpr int MinimumHeight = 550;

    TMainForm();
    ~TMainForm() override;

    // The start-up sequence. False when the program must end without showing this window.
    bool FormCreate();

    // Reloads settings, catalogue and open orders and refills the list, keeping the selected order.
    // A refresh the cashier asked for (AHasSender) also reloads the caption tables and leaves the list
    // empty long enough to be seen.
    void Refresh(bool AHasSender);
    void btnNewOrderClick();
    void btnModifyOrderClick();
    void btnCheckOutClick();
    // Once the window shows: the site's banner page, loaded again every hour, or without a site the
    // manual's first page.
    void tmrDelayWebNavigateTimer();
    // The banner page for the shop's name, address and telephone.
    static QString BannerUrl();

    // The widgets are made behind the login (FormCreate), which needs none of them.
    QWidget* layoutTop = nullptr;
    TBannerView* WebBrowser1 = nullptr;
    QTimer* tmrDelayWebNavigate = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* layoutLeft = nullptr;
    QTreeWidget* tvMenu = nullptr;
    QWidget* layoutClient = nullptr;
    QWidget* pnlToolbar = nullptr;
    QPushButton* btnNewOrder = nullptr;
    QPushButton* btnModifyOrder = nullptr;
    QPushButton* btnCheckOut = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnAppointments = nullptr;
    QPushButton* btnAccessWeb1 = nullptr;
    QPushButton* btnAccessWeb2 = nullptr;
    QPushButton* btnUpdate = nullptr;
    TOrvListView* lvOrder = nullptr;
    TUpcomingBookings* lstUpcomingBookings = nullptr;
    TRightTimer* RightTimer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    // Behind the login: the caption tables, the widgets, the database opened and known for ours, the menu
    // tree.
    bool PrepareBehindLogin();
    bool OpenDatabase();
    void BuildLayout();
    QWidget* BuildBanner();
    QWidget* BuildToolbar();
    QPushButton* AddToolButton(const QString& ACaption, const QString& AName);
    void ApplyPlacement(const TFormPlacement& APlacement);
    void SavePosition();
    void RepaintChildren();
    void HideControls();
    void ConnectListEvents();
    void AddMissingTables();
    void BuildTreeMenu();
    void ConnectWebLinks();
    void WebBrowser1NewWindow2(const QUrl& AUrl);
    static void LoadOrderWithLines(TOrder& AOrder, int AOrderID);
    void RemoveCheckedOutRow(TOrderRow* ARow);
    void RefillOrderList(int ASelectedOrderID);

    std::unique_ptr<TMainMenu> MainMenu1;  // the navigation tree's entries; the tree points into it
    bool FRegIsLoaded = false;
    bool FDatabaseOpened = false;
    quint32 FTickCount_TopNav = 0;  // when the banner was last loaded
};
