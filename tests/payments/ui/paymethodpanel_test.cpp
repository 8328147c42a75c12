/*
 * Drives the pay method panel inside the checkout and recharge dialogs, then reads back what lands
 * in t_Payment. The fixture puts one 128.00 service on order 1, issues a member card and sets the
 * shift. Each test then chooses methods by key, click or typed amount and presses OK under a
 * TScopedModalHandler, which answers the dialogs and records their message boxes. Payments()
 * renders each payment row as kind/method:amount#reference@shift, so a whole result compares as
 * one list.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/uiman.h"
#include "checkout/ui/dlgcheckout.h"
#include "data/anydbfirebird.h"
#include "members/ui/dlgmoneyput.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/order.h"
#include "payments/paymethods.h"
#include "payments/ui/paymethodpanel.h"
#include "support/issuedmember.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

namespace {

// Order 1 with one 法式美甲 (128.00) waiting at the checkout of shift 3.
class PayMethodPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AnyDB->DoExecNonQuery(
            u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('法式美甲', '美甲', 128)"_s));
        ASSERT_TRUE(AnyDB->DoExecNonQuery(u"insert into t_Order (OrderID) values (1)"_s));
        ASSERT_TRUE(AnyDB->DoExecNonQuery(
            u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty) values (1, 1, '法式美甲', 1)"_s));
        ASSERT_TRUE(AnyDB->CommitTrans());
        ServiceList->LoadFromDB(*AnyDB);
        IssueMember(*AnyDB, {.MemberID = 1, .CardNo = u"000001"_s});
        FOrder.LoadFromDB_ByOrderID(*AnyDB, 1);
        FOrder.ServiceOutList().LoadFromDB_ByOrderID(*AnyDB, 1);
        // Every payment made in these tests is expected to carry shift 3.
        Sys->ShiftID = 3;
    }
    // The amount is cast to two decimals so that 100 reads as 100.00. A missing reference becomes
    // empty rather than null, because a null would make the whole concatenated string null.
    static QStringList Payments() {
        const QStringList rows = AnyDB->DoSelect_StringList(
            u"select Kind || '/' || MethodID || ':' || cast(Amount as numeric(18, 2)) || '#' || "
            u"coalesce(RefNo, '')"
            " || '@' || ShiftID from t_Payment order by PaymentID"_s);
        AnyDB->CommitTrans();
        return rows;
    }

    TTestGlobals FGlobals;
    TOrder FOrder;
};

// The window is shown and activated first so the key click reaches its shortcuts.
void PressKey(QWidget& AWindow, Qt::Key AKey) {
    AWindow.show();
    AWindow.activateWindow();
    QTest::keyClick(&AWindow, AKey);
}

}  // namespace

// F2 chooses WeChat; the scanner types the reference; a second method takes a typed part.
TEST_F(PayMethodPanelTest, TheCheckoutTakesTheMethodsChosenByKeyAndClick) {
    TDlgCheckout dialog;
    dialog.Init_ByOrder(FOrder);
    TPayMethodPanel& panel = *dialog.PayMethodPanel;
    // Five methods are shown: index 0 is cash and index 1 is WeChat, with F2 as its key.
    ASSERT_EQ(panel.MethodButtons.size(), 5);
    EXPECT_EQ(panel.MethodButtons[1]->text(), u"F2 微信"_s);
    EXPECT_TRUE(panel.MethodButtons[0]->isChecked()) << "cash unless chosen otherwise";

    PressKey(dialog, Qt::Key_F2);
    EXPECT_TRUE(panel.MethodButtons[1]->isChecked());
    EXPECT_EQ(dialog.lblPayByCash1->text(), u"微信支付"_s);
    EXPECT_TRUE(dialog.MemoBill->toPlainText().contains(u"微信支付：  ￥128.00"_s));
    panel.EditRefNo->setText(u"4200009"_s);
    // Ticking a second method splits the bill; the 28 typed below leaves 100 of the 128 on WeChat.
    panel.chkSecond->setChecked(true);
    EXPECT_EQ(panel.cboSecondMethod->currentText(), u"现金"_s) << "never the method chosen first";
    panel.EditSecondAmount->setText(u"28"_s);
    EXPECT_TRUE(dialog.MemoBill->toPlainText().contains(
        u"微信支付：  ￥100.00\n  单号：4200009\n现金支付：  ￥ 28.00"_s))
        << dialog.MemoBill->toPlainText().toStdString();

    // The change is the 50 handed over minus the 28 cash share, not minus the 128.
    dialog.EditCashHanded->setText(u"50"_s);
    EXPECT_EQ(dialog.EditChange->text(), u"22.00"_s) << "the change is of the cash share only";

    TScopedModalHandler handler;
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Kind 1 marks checkout payments: WeChat (method 2) with the scanned reference, then cash
    // (method 1), both on shift 3.
    EXPECT_EQ(Payments(), (QStringList{u"1/2:100.00#4200009@3"_s, u"1/1:28.00#@3"_s}));
}

// The owner hid WeChat at another till while it was chosen here: nothing is paid, the cashier is told and
// chooses again.
TEST_F(PayMethodPanelTest, AMethodHiddenMeanwhileIsRefusedAndChosenAgain) {
    TDlgCheckout dialog;
    dialog.Init_ByOrder(FOrder);
    // Button 1 is WeChat, method 2, which the separate list below hides.
    dialog.PayMethodPanel->MethodButtons[1]->click();
    TPayMethodList owner;
    // An empty message back means the hide was stored.
    ASSERT_EQ(owner.SetHidden(*AnyDB, 2, true), QString());

    TScopedModalHandler handler;
    dialog.btnOK->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"“支付方式”中的“微信”已停用，请重新选择！"_s);
    // The panel reloads without WeChat, leaving four buttons.
    EXPECT_EQ(dialog.PayMethodPanel->MethodButtons.size(), 4);
    EXPECT_TRUE(Payments().isEmpty());
    // Order 1 still has no cash time, so it is still unpaid.
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Order where CashDateTime is null"_s), 1);
}

TEST_F(PayMethodPanelTest, ARechargeIsPaidByTheMethodChosen) {
    // The handler runs the recharge dialog itself: it swipes card 000001, puts 200 on it and picks
    // button 2, which the result shows is Alipay (method 3).
    TScopedModalHandler handler([](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TDlgMoneyPut&>(ADialog);
        dialog.EditCardCode->setText(u"000001"_s);
        dialog.btnSwipeOK->click();
        dialog.cboAccept->setEditText(u"200"_s);
        dialog.PayMethodPanel->MethodButtons[2]->click();
        dialog.PayMethodPanel->chkSecond->setChecked(true);
        // A second amount of x is refused on OK with a number message, the first of the two
        // messages counted below; unticking the box lets the next OK go through.
        dialog.PayMethodPanel->EditSecondAmount->setText(u"x"_s);
        dialog.btnOK->click();
        dialog.PayMethodPanel->chkSecond->setChecked(false);
        dialog.btnOK->click();
        return dialog.result();
    });
    EXPECT_TRUE(TUIMan::MemberOperate_PutMoney(0));
    ASSERT_EQ(handler.Messages.size(), 2);
    EXPECT_EQ(handler.Messages[0].Text, u"“第二种方式金额”必须是一个数字！"_s);
    // Kind 2 marks the recharge payment: 200 by Alipay on shift 3.
    EXPECT_EQ(Payments(), QStringList{u"2/3:200.00#@3"_s});
}
