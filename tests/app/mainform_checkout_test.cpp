/*
 * Drives a whole checkout through the main window against a seeded database and checks what it
 * leaves behind. The fixture logs in, inserts the catalogue, two open orders and a member card,
 * then refreshes so the form reads them. Each test installs a TScopedModalHandler whose callback
 * answers each modal dialog as it opens and records dialog names and messages.
 * CheckOutWithCardAndSmallChange is that callback for the checkout dialog and for the card and
 * small-change dialogs opened from inside it. The report test reuses it to check out first, then
 * opens both reports from the navigation tree.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/lvorder_helper.h"
#include "app/mainform.h"
#include "checkout/ui/dlgcheckout.h"
#include "checkout/ui/dlgsmallchange.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/ui/dlgshowmembercard.h"
#include "reports/ui/dlgbusinessreport.h"
#include "reports/ui/dlgcommissionreport.h"
#include "support/issuedmember.h"
#include "support/ui/login.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"
#include "widgets/orvlistview.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

namespace {

// Two open orders of 法式美甲 (128) and 护手霜 (35); member 000007 of level 金卡 (0.9 on both) holds 83.25,
// and cards may pay for services and goods. Receipts are printed, but no printer is installed.
class MainFormCheckoutTest : public ::testing::Test {
protected:
    // The handler lives only for this scope, so it answers the login dialog and nothing the tests
    // open later.
    void SetUp() override {
        TScopedModalHandler handler(LogInAs());
        ASSERT_TRUE(FForm.FormCreate());
        FForm.show();
        for (
            const QString& sql : {
                u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('法式美甲', '美甲', 128)"_s,
                u"insert into t_Goods (GoodsName, GoodsType, OutPrice) values ('护手霜', '护理品', 35)"_s,
                u"insert into t_Member_Level (MemberLevelName, ServiceDiscount1, ServiceDiscount2, "
                "GoodsDiscount1, GoodsDiscount2) values ('金卡', 0.9, 0.9, 0.9, 0.9)"_s,
                u"update t_Sys set ALLOW_DEDUCT_SERVICE_MONEY=1, ALLOW_DEDUCT_GOODS_MONEY=1, Is_Print_CheckOut=1 where SysID=1"_s,
            }) {
            // LastError is streamed into the failure so a rejected statement shows the database's
            // reason.
            ASSERT_TRUE(AnyDB->DoExecNonQuery(sql)) << AnyDB->LastError().toStdString();
        }
        // Orders 1 and 2 are identical: one 法式美甲 at 128 and one 护手霜 at 35, so either can be
        // checked out and the other stays in the list.
        for (int order : {1, 2}) {
            ASSERT_TRUE(AnyDB->DoExecNonQuery(u"insert into t_Order (OrderID) values (%1)"_s.arg(order)));
            ASSERT_TRUE(AnyDB->DoExecNonQuery(
                u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty, OriginalOutPrice, "
                "DiscountedOutPrice) values (%1, %1, '法式美甲', 1, 128, 128)"_s.arg(order)));
            ASSERT_TRUE(AnyDB->DoExecNonQuery(
                u"insert into t_Goods_Out (OutID, OrderID, GoodsName, OutQty, OriginalOutPrice, "
                "DiscountedOutPrice) values (%1, %1, '护手霜', 1, 35, 35)"_s.arg(order)));
        }
        // Commit before IssueMember and the refresh so the form's reads see these rows.
        ASSERT_TRUE(AnyDB->CommitTrans());
        IssueMember(*AnyDB,
                    {.MemberID = 7, .CardNo = u"000007"_s, .MemberLevelName = u"金卡"_s, .Balance = 83.25});
        FForm.btnRefresh->click();  // settings, catalogue and orders are read at a refresh
        // Both orders are open, so both must be listed before any test starts.
        ASSERT_EQ(FForm.lvOrder->topLevelItemCount(), 2);
    }

    TTestProgramFolder FFolder;
    TMainForm FForm;
};

// The cashier's hands at the checkout: a card reader types 000007 into the dialog, the cash is lowered to
// the offered 60.00, and Enter confirms.
int CheckOutWithCardAndSmallChange(QDialog& ADialog, QString& AShownSmallChange) {
    // The handler is re-entered for each nested dialog, so the dialog's type picks which part of
    // the cashier to play.
    if (auto* card = dynamic_cast<TDlgShowMemberCard*>(&ADialog)) {
        EXPECT_EQ(card->FFirstChar, u'0') << "the first character typed reaches the card box";
        // Replacing the whole text stands for the reader's full swipe after the first character.
        card->EditCardCode->setText(u"000007"_s);
        card->btnSwipeOK->click();
        card->btnOK->click();
        return card->result();
    }
    if (auto* smallChange = dynamic_cast<TDlgSmallChange*>(&ADialog)) {
        // 128 + 35 = 163 at 金卡's 0.9 is 146.70; less the card's 83.25 leaves 63.45 to pay in cash.
        EXPECT_EQ(smallChange->EditOldMoney->text(), u"63.45"_s);
        // Lowering 63.45 to 60.00 waives 3.45, the small change checked later in the bill, the
        // order row and the report.
        smallChange->cboNewMoney->setCurrentText(u"60.00"_s);
        smallChange->btnOK->click();
        return smallChange->result();
    }
    // A reference dynamic_cast throws std::bad_cast if any other dialog appears, which fails the
    // test instead of letting it run on.
    auto& checkout = dynamic_cast<TDlgCheckout&>(ADialog);
    // This key press is what brings up the card dialog, which is why the card branch expects
    // FFirstChar to be this '0'.
    QTest::keyClick(checkout.MemoBill, Qt::Key_0);
    EXPECT_EQ(checkout.lblCardNo->text(), u"000007"_s);
    EXPECT_EQ(checkout.EditPayByMemberCard->text(), u"83.25"_s);
    // The small-change dialog opens from here; its outcome is read back from the label before
    // confirming.
    checkout.btnSmallChange->click();
    AShownSmallChange = checkout.lblSmallChange->text();
    // Return in the bill memo confirms the checkout; the dialog's result then goes back to the
    // main form.
    QTest::keyClick(checkout.MemoBill, Qt::Key_Return);
    return checkout.result();
}

}  // namespace

TEST_F(MainFormCheckoutTest, AMemberPaysByCardAndCashLessSmallChangeAndTheOrderLeavesTheList) {
    QString shownSmallChange;
    // shownSmallChange is declared before the handler and captured by reference, so it outlives
    // every call of the callback.
    TScopedModalHandler handler([&shownSmallChange](QDialog& ADialog) {
        return CheckOutWithCardAndSmallChange(ADialog, shownSmallChange);
    });
    // Row 0 is order 1, the one queried below as paid.
    FForm.lvOrder->setCurrentItem(FForm.lvOrder->topLevelItem(0));
    FForm.btnCheckOut->click();

    // The order shows the nesting: the checkout opens first, then the card and small-change
    // dialogs from inside it.
    EXPECT_EQ(handler.Dialogs, QStringList({u"DlgCheckout"_s, u"DlgShowMemberCard"_s, u"DlgSmallChange"_s}));
    EXPECT_EQ(shownSmallChange, u"抹零优惠：3.45"_s);
    ASSERT_EQ(FForm.lvOrder->topLevelItemCount(), 1);
    // Once order 1 leaves the list, the selection moves to the remaining row rather than being
    // cleared.
    EXPECT_EQ(lvOrder_Helper->SelectedOrderID(), 2) << "the neighbour row is selected";
    const auto paid = AnyDB->DoSelect_DataSet(
        u"select MemberID, PayByMemberCard, SmallChange, PayByCash1, Bill from t_Order "
        "where OrderID=1 and CashDateTime is not null"_s);
    ASSERT_EQ(paid->RecordCount(), 1);
    EXPECT_EQ(paid->FieldByName(u"MemberID"_s)->AsInteger(), 7);
    // EXPECT_NEAR because the money columns are read back as floating point.
    EXPECT_NEAR(paid->FieldByName(u"PayByMemberCard"_s)->AsFloat(), 83.25, 1e-9);
    EXPECT_NEAR(paid->FieldByName(u"SmallChange"_s)->AsFloat(), 3.45, 1e-9);
    EXPECT_NEAR(paid->FieldByName(u"PayByCash1"_s)->AsFloat(), 60, 1e-9);
    // The bill pads the label and amount with spaces and a currency sign, so only this fragment is
    // matched.
    EXPECT_TRUE(paid->FieldByName(u"Bill"_s)->AsString().contains(u"抹零优惠：    ￥  3.45"_s));
    // The card's whole 83.25 balance went to the bill, leaving 83.25 − 83.25 = 0.
    EXPECT_EQ(AnyDB->DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble(), 0.0);
    // Exactly one member transaction is written for the card payment of this order.
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Member_Trans where OrderID=1"_s), 1);
    // With Is_Print_CheckOut set and no printer, the printing failure is the only message
    // expected.
    ASSERT_EQ(handler.Messages.size(), 1) << "only the printer's failure is told";
    EXPECT_EQ(handler.Messages[0].Flags, MB_ICONWARNING);
    EXPECT_TRUE(handler.Messages[0].Text.contains(u"小票未能打印"_s));
}

// An order whose lines were all taken off is not checked out: it would be takings without a sale.
TEST_F(MainFormCheckoutTest, AnOrderWithoutLinesIsNotCheckedOut) {
    // Removing both kinds of lines leaves order 1 existing but empty.
    for (const QString& table : {u"t_Service_Out"_s, u"t_Goods_Out"_s})
        ASSERT_TRUE(AnyDB->DoExecNonQuery(u"delete from %1 where OrderID = 1"_s.arg(table)));
    ASSERT_TRUE(AnyDB->CommitTrans());
    // The refresh makes the list reflect the emptied order before it is selected.
    FForm.btnRefresh->click();
    FForm.lvOrder->setCurrentItem(FForm.lvOrder->topLevelItem(0));
    ASSERT_EQ(lvOrder_Helper->SelectedOrderID(), 1);
    // No callback is given, and none should be needed: the checkout must stop before any dialog
    // opens.
    TScopedModalHandler handler;
    FForm.btnCheckOut->click();

    EXPECT_TRUE(handler.Dialogs.isEmpty());
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_TRUE(handler.Messages[0].Text.contains(u"没有消费项目"_s));
    // Both rows stay and no order gains a CashDateTime, so nothing was booked.
    EXPECT_EQ(FForm.lvOrder->topLevelItemCount(), 2);
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Order where CashDateTime is not null"_s), 0);
}

// As a new owner would look after the day: the checkout above shows in both reports of the navigation, the
// requested 法式美甲 for 小红 earning its requested-technician commission.
TEST_F(MainFormCheckoutTest, TheDaysCheckoutShowsInBothReports) {
    // DianZhong = 1 marks the line as a requested technician's, so the report is expected to pay
    // MarkedCommission 15 rather than Commission 10.
    for (const QString& sql :
         {u"update t_Service set Commission = 10, MarkedCommission = 15 where ServiceName = '法式美甲'"_s,
          u"update t_Goods set Commission = 2 where GoodsName = '护手霜'"_s,
          u"update t_Service_Out set WaiterName = '小红', DianZhong = 1 where OrderID = 1"_s})
        ASSERT_TRUE(AnyDB->DoExecNonQuery(sql));
    ASSERT_TRUE(AnyDB->CommitTrans());
    FForm.btnRefresh->click();
    {
        // This block ends the checkout's handler before the report's handler is installed, so each
        // answers only its own dialogs.
        QString shownSmallChange;
        TScopedModalHandler handler([&shownSmallChange](QDialog& ADialog) {
            return CheckOutWithCardAndSmallChange(ADialog, shownSmallChange);
        });
        FForm.lvOrder->setCurrentItem(FForm.lvOrder->topLevelItem(0));
        FForm.btnCheckOut->click();
    }

    TBusinessTotals totals;
    QList<TCommissionLine> services, goods;
    TScopedModalHandler handler([&](QDialog& ADialog) {
        if (const auto* business = dynamic_cast<TDlgBusinessReport*>(&ADialog))
            totals = business->Report().Totals();
        if (const auto* commission = dynamic_cast<TDlgCommissionReport*>(&ADialog)) {
            services = commission->Report().ServiceLines();
            goods = commission->Report().GoodsLines();
        }
        // Accepting with an empty password still passes both owner-password prompts in the test
        // setup.
        return int(QDialog::Accepted);  // the owner's password too
    });
    const QTreeWidgetItem* group = FForm.tvMenu->findItems(u"统计报表"_s, Qt::MatchExactly).value(0);
    ASSERT_NE(group, nullptr);
    // Every child of the group is selected in turn, including the trailing spacer, which opens
    // nothing.
    for (int i = 0; i < group->childCount(); ++i) {
        FForm.tvMenu->setCurrentItem(group->child(i));
        QApplication::processEvents();  // the entry runs once the click is handled
    }

    // 重打小票 opens DlgPaidOrders without an owner password; the two reports each ask for one first.
    EXPECT_EQ(handler.Dialogs,
              (QStringList{u"DlgInputBossPwd"_s, u"DlgBusinessReport"_s, u"DlgInputBossPwd"_s,
                           u"DlgCommissionReport"_s, u"DlgPaidOrders"_s}));
    EXPECT_EQ(totals.OrderCount, 1);
    // Report money uses the lines' undiscounted prices: 128 + 35 = 163, while 83.25 + 3.45 + 60 =
    // 146.70 was actually settled.
    EXPECT_NEAR(totals.ServiceMoney + totals.GoodsMoney, 163, 1e-9);
    EXPECT_NEAR(totals.PaidByCard, 83.25, 1e-9);
    EXPECT_NEAR(totals.SmallChange, 3.45, 1e-9);
    EXPECT_NEAR(totals.CashTakenIn(), 60, 1e-9);
    ASSERT_EQ(services.size(), 1);
    EXPECT_EQ(services[0].WaiterName, u"小红"_s);
    // The requested-technician figure 15, not the plain 10, confirms DianZhong was honoured.
    EXPECT_EQ(services[0].Commission, 15);
    ASSERT_EQ(goods.size(), 1);
    EXPECT_EQ(goods[0].WaiterName, QString()) << "a sale nobody was credited with is still listed";
    EXPECT_EQ(goods[0].Commission, 2);
}
