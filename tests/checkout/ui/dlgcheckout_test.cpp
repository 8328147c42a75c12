#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/uiman.h"
#include "checkout/checkout.h"
#include "checkout/ui/dlgbill.h"
#include "checkout/ui/dlgcheckout.h"
#include "checkout/ui/dlgsmallchange.h"
#include "core/clock.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/ui/basedlgmemberoperate.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/order.h"
#include "support/issuedmember.h"
#include "support/ui/pdftext.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

namespace {

// Order 1 with one 法式美甲 (128.00) waiting at the checkout; member 000007 holds 500.00.
class DlgCheckoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AnyDB->DoExecNonQuery(
            u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('法式美甲', '美甲', 128)"_s));
        ASSERT_TRUE(AnyDB->DoExecNonQuery(u"insert into t_Order (OrderID) values (1)"_s));
        ASSERT_TRUE(AnyDB->DoExecNonQuery(
            u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty) values (1, 1, '法式美甲', 1)"_s));
        ASSERT_TRUE(AnyDB->CommitTrans());
        ServiceList->LoadFromDB(*AnyDB);  // as the main window's refresh does
        IssueMember(*AnyDB, {.MemberID = 7, .CardNo = u"000007"_s, .Balance = 500});
        FOrder.LoadFromDB_ByOrderID(*AnyDB, 1);
        FOrder.ServiceOutList().LoadFromDB_ByOrderID(*AnyDB, 1);
        FDialog.Init_ByOrder(FOrder);
    }
    bool OrderIsOpen() const {
        return AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Order where CashDateTime is null"_s) == 1;
    }

    TTestGlobals FGlobals;
    TOrder FOrder;
    TDlgCheckout FDialog;
};

}  // namespace

TEST_F(DlgCheckoutTest, ACardTakenBackLeavesAGuestEverywhere) {
    TScopedModalHandler handler([](QDialog& ADialog) {
        auto& card = dynamic_cast<TBaseDlgMemberOperate&>(ADialog);
        card.EditCardCode->setText(u"000007"_s);
        card.btnSwipeOK->click();
        card.btnOK->click();
        return card.result();
    });
    FDialog.btnSwipeCard->click();
    ASSERT_EQ(FDialog.lblBalance->text(), u"￥500.00"_s);
    ASSERT_TRUE(FDialog.MemoBill->toPlainText().contains(u"会员卡号:000007"_s));

    FDialog.btnCancelSwipe->click();
    EXPECT_EQ(FDialog.lblCardNo->text(), QString());
    EXPECT_EQ(FDialog.lblBalance->text(), QString());
    EXPECT_EQ(FDialog.EditPayByMemberCard->text(), u"0.00"_s);
    EXPECT_FALSE(FDialog.MemoBill->toPlainText().contains(u"会员"_s));
    FDialog.btnOK->click();
    EXPECT_EQ(FDialog.result(), QDialog::Accepted);
    const auto order =
        AnyDB->DoSelect_DataSet(u"select MemberID, CardNo, MemberName, PayByMemberCard from t_Order"_s);
    EXPECT_EQ(order->FieldByName(u"MemberID"_s)->AsInteger(), 0);
    EXPECT_EQ(order->FieldByName(u"CardNo"_s)->AsString(), QString());
    EXPECT_EQ(order->FieldByName(u"MemberName"_s)->AsString(), QString());
    EXPECT_EQ(order->FieldByName(u"PayByMemberCard"_s)->AsFloat(), 0.0);
    EXPECT_EQ(AnyDB->DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble(), 500.0);
}

TEST_F(DlgCheckoutTest, AFailedConfirmationKeepsTheDialogOpenAndWritesNothing) {
    ASSERT_TRUE(AnyDB->DoExecNonQuery(u"delete from t_Order where OrderID=1"_s));
    ASSERT_TRUE(AnyDB->CommitTrans());
    TScopedModalHandler handler;
    FDialog.btnOK->click();
    EXPECT_EQ(FDialog.result(), 0) << "neither accepted nor rejected";
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"结账异常，请重启计算机再结账！"_s);
    EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
    EXPECT_EQ(AnyDB->DoSelect_Scalar(u"select DiscountedOutPrice from t_Service_Out"_s), QVariant());
}

TEST_F(DlgCheckoutTest, EscapeLeavesTheOrderOpen) {
    FDialog.show();
    QTest::keyClick(FDialog.MemoBill, Qt::Key_Escape);
    EXPECT_EQ(FDialog.result(), QDialog::Rejected);
    EXPECT_TRUE(OrderIsOpen());
}

TEST(DlgSmallChange, OffersTheRoundAmountsAndRefusesMoreCashThanDue) {
    TTestGlobals globals;
    TDlgSmallChange dialog;
    dialog.Bind(123.45, 123.45);
    QStringList offers;
    for (int i = 0; i < dialog.cboNewMoney->count(); ++i) offers << dialog.cboNewMoney->itemText(i);
    EXPECT_EQ(offers, QStringList({u"120.00"_s, u"123.00"_s, u"123.45"_s}));
    EXPECT_EQ(dialog.cboSmallChange->currentText(), u"0.00"_s);

    TScopedModalHandler handler;
    dialog.cboNewMoney->setCurrentText(u"125"_s);
    dialog.btnOK->click();
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"不能多收客人钱，请重新输入。"_s);
    EXPECT_EQ(dialog.result(), 0);

    dialog.cboNewMoney->setCurrentText(u"120.00"_s);
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NEAR(dialog.SmallChange(), 3.45, 1e-9);
}

TEST_F(DlgCheckoutTest, TheStoredReceiptIsShownAndSavedAsAPdfWithTheSameText) {
    FDialog.btnOK->click();
    ASSERT_EQ(FDialog.result(), QDialog::Accepted);
    const QString receipt = FDialog.MemoBill->toPlainText();

    TDlgBill bill;
    bill.Init_ByOrderID(1);
    EXPECT_EQ(bill.windowTitle(), u"单号000001"_s);
    EXPECT_EQ(bill.MemoBill->toPlainText(), receipt);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"receipt.pdf"_s);
    TScopedModalHandler handler([&pdf](QDialog& ADialog) {
        auto& files = dynamic_cast<QFileDialog&>(ADialog);
        files.selectFile(pdf);
        return int(QDialog::Accepted);
    });
    bill.btnSavePdf->click();
    EXPECT_TRUE(handler.Messages.isEmpty());
    const QString text = PdfText(pdf);
    for (const QString& line : {u"小票号：000001"_s, u"法式美甲"_s, u"现金支付：  ￥128.00"_s})
        EXPECT_TRUE(text.contains(WithSingleBlanks(line))) << text.toStdString();
}
