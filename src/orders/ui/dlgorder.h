#pragma once

#include <QStringList>
#include <memory>

#include "data/dataset/dataset.h"
#include "orders/ordereditor.h"
#include "widgets/basedlg.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;
class TtvGoodsType_Helper;
class TtvServiceType_Helper;

// Opening a new order or changing an open one: services and goods picked from the catalogues become the
// order's lines, kept in memory until "保 存" or "结 账" writes them all.
class TDlgOrder : public TBaseDlg {
    Q_OBJECT
public:
    explicit TDlgOrder(QWidget* AParent = nullptr);
    ~TDlgOrder() override;

    // A new order for AOrderID 0, else order AOrderID. Always true.
    bool Init(int AOrderID);
    // Writes the order and its lines; on failure the database's reason is shown and nothing is kept. A new
    // order without a line is not written: the cashier gets a hint instead.
    bool sub_SaveData();
    // One line of each service named that the catalogue has, done by AWaiterName: an order for a booking.
    void AddServiceLines(const QStringList& AServiceNames, const QString& AWaiterName);
    void DisplaySum_Service();
    void DisplaySum_Goods();

    // The order's ID once it is saved.
    int OrderID() const { return FEditor.OrderID(); }
    TOrderEditor& Editor() { return FEditor; }

    // Closed with "结 账": the caller checks the saved order out at once.
    bool IsCheckOut = false;

    TDataSet DataSetService;
    TDataSet DataSetGoods;

    QTabWidget* PageControl;
    QTreeWidget* tvServiceType;
    QTableView* DBGridService;
    QTableView* DBGridServiceOut;
    QLabel* lblServiceOutSum;
    QPushButton* btnServiceOut1;
    QPushButton* btnServiceOutQty;
    QPushButton* btnServiceOutHalf;
    QPushButton* btnServiceBack;
    QPushButton* btnServiceWaiter;
    QTreeWidget* tvGoodsType;
    QTableView* DBGridGoods;
    QTableView* DBGridGoodsOut;
    QLabel* lblGoodsOutSum;
    QPushButton* btnGoodsOut1;
    QPushButton* btnGoodsOutQty;
    QPushButton* btnGoodsBack;
    QPushButton* btnGoodsWaiter;
    QPushButton* btnCheckOut;
    QPushButton* btnSave;
    QPushButton* btnCancel;

private:
    void CreateServicePage();
    void CreateGoodsPage();
    void CreateButtons();
    void ConnectServiceActions();
    void ConnectGoodsActions();
    void BuildCategoryTrees();

    // A double click or Enter in a catalogue grid adds one of its current item.
    void PickService();
    void PickGoods();
    void AddServiceLine(double AQty);
    void AddGoodsLine(double AQty);
    double AskServiceQty();
    double AskGoodsQty();
    void RemoveServiceLine();
    void RemoveGoodsLine();
    void ChangeServiceWaiter();
    void ChangeGoodsWaiter();
    void SaveAndClose(bool ACheckOut);

    TOrderEditor FEditor;
    std::unique_ptr<TtvServiceType_Helper> FServiceTypeHelper;
    std::unique_ptr<TtvGoodsType_Helper> FGoodsTypeHelper;
};
