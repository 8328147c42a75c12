/*
 * Exercises the main window's order list: opening a new order, modifying it from the toolbar,
 * cancelling, and refreshing without a database. The fixture logs in, inserts two services, one
 * goods item and one technician, and refreshes so the form reads them. Each test installs a
 * TScopedModalHandler whose callback plays the cashier in the order dialog and, when it asks, in
 * the technician dialog. Results are read from the list's columns and from the database.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include "app/globalobjects.h"
#include "app/lvorder_helper.h"
#include "app/mainform.h"
#include "data/anydb.h"
#include "data/anydbfirebird.h"
#include "orders/ui/dlgorder.h"
#include "orders/ui/dlgselectwaiter.h"
#include "settings/ui/dlglogin.h"
#include "support/ui/login.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"
#include "widgets/orvlistview.h"

using namespace Qt::StringLiterals;

namespace {

// Picks the first technician in the technician dialog.
int PickFirstWaiter(QDialog& ADialog) {
    // The reference cast throws std::bad_cast on any other dialog, failing the test.
    auto& waiters = dynamic_cast<TDlgSelectWaiter&>(ADialog);
    waiters.lvWaiter->setCurrentItem(waiters.lvWaiter->topLevelItem(0));
    return QDialog::Accepted;
}

// A cashier at the front desk: logged in, with a small catalogue in the database.
class MainFormOrdersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scoped to SetUp, so it only answers the login.
        TScopedModalHandler handler(LogInAs());
        ASSERT_TRUE(FForm.FormCreate());
        FForm.show();
        for (
            const QString& sql : {
                u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('法式美甲', '美甲', 128)"_s,
                u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('手部护理', '护理', 60)"_s,
                u"insert into t_Goods (GoodsName, GoodsType, OutPrice) values ('护手霜', '护理品', 35)"_s,
                u"insert into t_Waiter (WaiterName) values ('张三')"_s,
            }) {
            ASSERT_TRUE(AnyDB->DoExecNonQuery(sql)) << AnyDB->LastError().toStdString();
        }
        ASSERT_TRUE(AnyDB->CommitTrans());
        FForm.btnRefresh->click();  // the catalogue is read at a refresh
    }

    // Column 4 holds the order's summary of item names separated by '，'.
    QString SummaryOfRow(int ARow) const { return FForm.lvOrder->topLevelItem(ARow)->text(4); }

    TTestProgramFolder FFolder;
    TMainForm FForm;
};

}  // namespace

TEST_F(MainFormOrdersTest, NewOrderThenModifyItFromTheToolbar) {
    {
        TScopedModalHandler handler([](QDialog& ADialog) {
            if (dynamic_cast<TDlgSelectWaiter*>(&ADialog)) return PickFirstWaiter(ADialog);
            auto& order = dynamic_cast<TDlgOrder&>(ADialog);
            // Each service is added, then given a technician; btnServiceWaiter opens the
            // technician dialog that PickFirstWaiter answers, so both lines get 张三.
            for (int row : {0, 1}) {
                order.DBGridService->selectRow(row);
                order.btnServiceOut1->click();
                order.btnServiceWaiter->click();
            }
            order.DBGridGoods->selectRow(0);
            order.btnGoodsOut1->click();
            order.btnSave->click();
            return order.result();
        });
        FForm.btnNewOrder->click();
    }
    ASSERT_EQ(FForm.lvOrder->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = FForm.lvOrder->topLevelItem(0);
    // The order number is shown zero-padded to six digits behind a leading space.
    EXPECT_EQ(row->text(0), u" 000001"_s);
    // Services 128 + 60 = 188, goods 35, total 188 + 35 = 223.
    EXPECT_EQ(row->text(1), u"188.00"_s);
    EXPECT_EQ(row->text(2), u"35.00"_s);
    EXPECT_EQ(row->text(3), u"223.00"_s);
    // The summary lists the service names in a different order from the one they were added in.
    EXPECT_EQ(SummaryOfRow(0), u"手部护理，法式美甲，护手霜"_s);
    EXPECT_EQ(lvOrder_Helper->SelectedOrderID(), 1);
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Service_Out where WaiterName='张三'"_s), 2);

    {
        TScopedModalHandler handler([](QDialog& ADialog) {
            auto& order = dynamic_cast<TDlgOrder&>(ADialog);
            // Service-out row 0 is the 60 line, as the remaining 128.00 shows.
            order.DBGridServiceOut->selectRow(0);
            order.btnServiceBack->click();
            order.btnSave->click();
            return order.result();
        });
        FForm.btnModifyOrder->click();
    }
    ASSERT_EQ(FForm.lvOrder->topLevelItemCount(), 1);
    EXPECT_EQ(FForm.lvOrder->topLevelItem(0)->text(1), u"128.00"_s);
    // One separator means two items remain.
    EXPECT_EQ(SummaryOfRow(0).count(u'，'), 1);
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Service_Out"_s), 1);
}

TEST_F(MainFormOrdersTest, CancelledOrderDialogChangesNothing) {
    TScopedModalHandler handler([](QDialog& ADialog) {
        auto& order = dynamic_cast<TDlgOrder&>(ADialog);
        order.DBGridService->selectRow(0);
        order.btnServiceOut1->click();
        // Rejected without btnSave: the added service must not reach the database.
        return int(QDialog::Rejected);
    });
    FForm.btnNewOrder->click();
    EXPECT_EQ(FForm.lvOrder->topLevelItemCount(), 0);
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Order"_s), 0);
}

// A till that cannot reach its database says so on a refresh and keeps showing the orders it had.
TEST_F(MainFormOrdersTest, ARefreshWithoutTheDatabaseKeepsTheList) {
    ASSERT_TRUE(AnyDB->DoExecNonQuery(u"insert into t_Order (OrderID) values (1)"_s));
    ASSERT_TRUE(AnyDB->CommitTrans());
    FForm.btnRefresh->click();
    ASSERT_EQ(FForm.lvOrder->topLevelItemCount(), 1);

    // Closing the connection stands for a database that cannot be reached.
    AnyDB->CloseConnection();
    TScopedModalHandler handler;
    FForm.btnRefresh->click();
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_TRUE(handler.Messages[0].Text.startsWith(u"连接不上数据库服务器"_s))
        << handler.Messages[0].Text.toStdString();
    EXPECT_EQ(FForm.lvOrder->topLevelItemCount(), 1);
    // Reopens so later work in this process finds the database open.
    ASSERT_TRUE(AnyDB->OpenConnection());
}
