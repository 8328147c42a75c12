/*
 * Checks the main window's list of open orders against a fresh database. SetUp logs in, creates
 * and shows the form, inserts three open orders and one checked-out order, commits them and clicks
 * refresh. Each test then reads the rows, changes the selection or an order held in memory, or
 * clicks the refresh, modify and check-out buttons. The result is judged by the row texts, the
 * selected order ID and the hint panels that appear.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/globalobjects.h"
#include "app/lvorder_helper.h"
#include "app/mainform.h"
#include "app/orderrow.h"
#include "data/anydb.h"
#include "data/anydbfirebird.h"
#include "orders/order.h"
#include "orders/orderlist.h"
#include "settings/ui/dlglogin.h"
#include "support/ui/login.h"
#include "support/ui/testglobals.h"
#include "widgets/fadeouthintpanel.h"
#include "widgets/modalrunner.h"
#include "widgets/orvlistview.h"

using namespace Qt::StringLiterals;

namespace {

// Inserts an order with no lines; a CashDateTime marks it checked out, which keeps it off the open
// list, as order 9 shows in SetUp.
void InsertOrder(int AOrderID, bool ACheckedOut = false) {
    TAnyDB& db = *AnyDB;
    db.ClearParamsAndSqlText();
    db.AddInParam(u"OrderID"_s, AOrderID);
    if (ACheckedOut) db.AddInParam(u"CashDateTime"_s, 45000.5);
    ASSERT_TRUE(db.DoInsert(u"t_Order"_s)) << db.LastError().toStdString();
}

// Inserts one sold line of an order into the service or goods table given by ATable, at the same
// original and discounted price, so the line's amount is AQty×APrice.
void InsertLine(const QString& ATable, const QString& ANameField, int AOutID, int AOrderID,
                const QString& AName, double AQty, double APrice) {
    TAnyDB& db = *AnyDB;
    db.ClearParamsAndSqlText();
    db.AddInParam(u"OutID"_s, AOutID);
    db.AddInParam(u"OrderID"_s, AOrderID);
    db.AddInParam(ANameField, AName);
    db.AddInParam(u"OutQty"_s, AQty);
    db.AddInParam(u"OriginalOutPrice"_s, APrice);
    db.AddInParam(u"DiscountedOutPrice"_s, APrice);
    ASSERT_TRUE(db.DoInsert(ATable)) << db.LastError().toStdString();
}

// Collects the text of every column of a list row, in column order, so a whole row can be compared
// at once.
QStringList RowTexts(QTreeWidgetItem* AItem) {
    QStringList texts;
    for (int i = 0; i < AItem->columnCount(); ++i) texts << AItem->text(i);
    return texts;
}

// The main window started on a fresh database, then given open orders and refreshed.
class OpenOrderListTest : public ::testing::Test {
protected:
    void SetUp() override {
        TScopedModalHandler handler(LogInAs());
        ASSERT_TRUE(FForm.FormCreate());
        FForm.show();
        // Order 7 has one service at 30. Order 8 has a service at 0.5×40 = 20 and goods at 2×12.5
        // = 25, 45 in all. Order 1234567 has no lines, and order 9 is checked out.
        InsertOrder(7);
        InsertLine(u"t_Service_Out"_s, u"ServiceName"_s, 1, 7, u"法式美甲"_s, 1, 30);
        InsertOrder(8);
        InsertLine(u"t_Service_Out"_s, u"ServiceName"_s, 2, 8, u"手部护理"_s, 0.5, 40);
        InsertLine(u"t_Goods_Out"_s, u"GoodsName"_s, 1, 8, u"护手霜"_s, 2, 12.5);
        InsertOrder(1234567);
        InsertOrder(9, true);
        ASSERT_TRUE(AnyDB->CommitTrans());
        FForm.btnRefresh->click();
    }

    TTestProgramFolder FFolder;
    TMainForm FForm;
};

}  // namespace

TEST_F(OpenOrderListTest, RowsShowNumbersAmountsAndSummaries) {
    const TOrvListView* list = FForm.lvOrder;
    ASSERT_EQ(list->columnCount(), 5);
    EXPECT_EQ(list->headerItem()->text(0), u"单号"_s);
    EXPECT_EQ(list->columnWidth(4), 480);
    // There are three rows because the checked-out order 9 is not listed.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // Numbers are padded to six digits after a space. The amount columns are services, goods and
    // total, followed by the lines written as name*quantity.
    EXPECT_EQ(RowTexts(list->topLevelItem(0)),
              (QStringList{u" 000007"_s, u"30.00"_s, u"0.00"_s, u"30.00"_s, u"法式美甲"_s}));
    EXPECT_EQ(RowTexts(list->topLevelItem(1)),
              (QStringList{u" 000008"_s, u"20.00"_s, u"25.00"_s, u"45.00"_s, u"手部护理*0.5，护手霜*2"_s}));
    // Seven digits need no padding, so only the leading space is added.
    EXPECT_EQ(list->topLevelItem(2)->text(0), u" 1234567"_s);
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(1), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(lvOrder_Helper->SelectedOrderID(), 7);  // nothing chosen yet: the first row
}

TEST_F(OpenOrderListTest, RefreshKeepsTheSelectedOrderAndShowsNewOnes) {
    lvOrder_Helper->SetSelectedOrderID(8);
    InsertOrder(5);
    ASSERT_TRUE(AnyDB->CommitTrans());
    FForm.btnRefresh->click();
    EXPECT_EQ(FForm.lvOrder->topLevelItemCount(), 4);
    // The new order 5 comes first, ahead of order 7.
    EXPECT_EQ(FForm.lvOrder->topLevelItem(0)->text(0), u" 000005"_s);
    EXPECT_EQ(lvOrder_Helper->SelectedOrderID(), 8);
    EXPECT_FALSE(FForm.lvOrder->SelectedDelayPending());
}

TEST_F(OpenOrderListTest, LineChangedInMemoryShowsAtTheNextRedisplay) {
    TOrder* order = OrderList->FindByOrderID(7);
    ASSERT_NE(order, nullptr);
    // Only the order in memory changes, not the database, so the timer refresh has to show 2×30 =
    // 60.
    order->ServiceOutList()[0]->OutQty = 2;
    lvOrder_Helper->TimerRefresh();
    EXPECT_EQ(FForm.lvOrder->topLevelItem(0)->text(3), u"60.00"_s);
    EXPECT_EQ(FForm.lvOrder->topLevelItem(0)->text(4), u"法式美甲*2"_s);
}

TEST_F(OpenOrderListTest, ClickOnEmptySpaceKeepsTheSelection) {
    FForm.resize(1000, 700);
    lvOrder_Helper->SetSelectedOrderID(8);
    QWidget* viewport = FForm.lvOrder->viewport();
    // The click lands five pixels above the viewport's bottom, below the three rows of the
    // 1000×700 window.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 5));
    EXPECT_EQ(lvOrder_Helper->SelectedOrderID(), 8);
}

TEST_F(OpenOrderListTest, ButtonsNeedASelectedOrder) {
    FForm.lvOrder->clearSelection();
    EXPECT_EQ(lvOrder_Helper->SelectedOrderID(), 0);
    FForm.btnModifyOrder->click();
    FForm.btnCheckOut->click();
    // With no order selected, each button shows a hint panel of its own, two in all.
    const QList<TFadeOutHintPanel*> hints = FForm.lvOrder->parentWidget()->findChildren<TFadeOutHintPanel*>();
    ASSERT_EQ(hints.size(), 2);
    EXPECT_EQ(hints[0]->Caption(), u"请先选择一个单子"_s);
}

TEST_F(OpenOrderListTest, ClicksWhileTheListIsEmptiedAreIgnored) {
    int listResets = 0;
    QObject::connect(FForm.lvOrder->model(), &QAbstractItemModel::modelReset, [&] { ++listResets; });
    QTest::mouseClick(FForm.btnRefresh, Qt::LeftButton);
    // Counts the resets caused by one refresh made while no other clicks are pending.
    const int resetsOfOneRefresh = listResets;
    listResets = 0;
    // Its Dialogs list has to stay empty below.
    TScopedModalHandler handler;
    // Runs in the pause that shows the emptied list.
    QTimer::singleShot(0, [this] {
        QTest::mouseClick(FForm.btnRefresh, Qt::LeftButton);
        QTest::mouseClick(FForm.btnModifyOrder, Qt::LeftButton);
    });
    // The timer's clicks land while this refresh runs. An equal reset count shows the nested
    // refresh did nothing, and modify opened no dialog and showed no hint.
    QTest::mouseClick(FForm.btnRefresh, Qt::LeftButton);
    EXPECT_EQ(listResets, resetsOfOneRefresh);
    EXPECT_TRUE(handler.Dialogs.isEmpty());
    EXPECT_TRUE(FForm.lvOrder->parentWidget()->findChildren<TFadeOutHintPanel*>().isEmpty());
    EXPECT_EQ(FForm.lvOrder->topLevelItemCount(), 3);
    // Once the list is back, the buttons work again.
    FForm.lvOrder->clearSelection();
    // With no selection, modify now shows exactly one hint.
    QTest::mouseClick(FForm.btnModifyOrder, Qt::LeftButton);
    EXPECT_EQ(FForm.lvOrder->parentWidget()->findChildren<TFadeOutHintPanel*>().size(), 1);
}
