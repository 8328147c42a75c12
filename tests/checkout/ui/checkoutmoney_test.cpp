/*
 * Drives the checkout dialog end to end against the test database and compares every money figure
 * to the fen: the boxes after a card and a waived amount, the stored order, member and card
 * transaction, and the receipt text. Further tests cover the change shown for cash handed over,
 * the refusal of a cash figure with three decimals, the receipt windows on the widest paper, and
 * re-showing and reprinting a paid order's receipt. The fixture inserts and commits its rows, then
 * loads the service and level lists and the order before any dialog is built.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "checkout/bill.h"
#include "checkout/ui/dlgbill.h"
#include "checkout/ui/dlgcheckout.h"
#include "checkout/ui/dlgpaidorders.h"
#include "checkout/ui/dlgsmallchange.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "data/dataset/dataset.h"
#include "members/ui/basedlgmemberoperate.h"
#include "model/memberlevel.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/order.h"
#include "support/issuedmember.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

namespace {

// Order 1 with three Gel Polish at 99.99, which the level 金卡 sells at 0.85 (84.9915, to the fen 84.99);
// member 000007 of that level holds 100.005, a balance beyond the fen as an older file may hold it.
class CheckoutMoneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (
            const QString& sql : {
                u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('Gel Polish', '美甲', 99.99)"_s,
                u"insert into t_Member_Level (MemberLevelName, ServiceDiscount1, ServiceDiscount2, "
                "GoodsDiscount1, GoodsDiscount2) values ('金卡', 0.85, 0.85, 1, 1)"_s,
                u"insert into t_Order (OrderID) values (1)"_s,
                u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty) values (1, 1, 'Gel Polish', 3)"_s,
            })
            ASSERT_TRUE(AnyDB->DoExecNonQuery(sql)) << AnyDB->LastError().toStdString();
        // Commits the inserted rows before the lists and the order are read back from the
        // database.
        ASSERT_TRUE(AnyDB->CommitTrans());
        ServiceList->LoadFromDB(*AnyDB);
        MemberLevelList->LoadFromDB(*AnyDB);
        Sys->AllowDeductServiceMoney = Sys->AllowDeductGoodsMoney = true;
        // A 32-column receipt, the width that atTheRight pads to below.
        Sys->PaperWidth = 32;
        IssueMember(*AnyDB,
                    {.MemberID = 7, .CardNo = u"000007"_s, .MemberLevelName = u"金卡"_s, .Balance = 100.005});
        // The order row and its service lines are loaded separately, and both are needed before
        // Init_ByOrder.
        FOrder.LoadFromDB_ByOrderID(*AnyDB, 1);
        FOrder.ServiceOutList().LoadFromDB_ByOrderID(*AnyDB, 1);
    }
    double Stored(const QString& ASql) { return AnyDB->DoSelect_Scalar(ASql).toDouble(); }

    TTestGlobals FGlobals;
    TOrder FOrder;
};

// The cashier presents card 000007 and lowers the cash to 150.00.
int PresentCardAndWaiveTheChange(QDialog& ADialog) {
    // One handler answers both windows the checkout opens. The card window is found by its base
    // class, and anything else is taken as the small-change window. Any other window makes the
    // reference cast throw std::bad_cast.
    if (auto* card = dynamic_cast<TBaseDlgMemberOperate*>(&ADialog)) {
        card->EditCardCode->setText(u"000007"_s);
        card->btnSwipeOK->click();
        card->btnOK->click();
        return card->result();
    }
    auto& smallChange = dynamic_cast<TDlgSmallChange&>(ADialog);
    // 150.00 is below the 154.96 left after the card, so 4.96 is waived.
    smallChange.cboNewMoney->setCurrentText(u"150.00"_s);
    smallChange.btnOK->click();
    return smallChange.result();
}

}  // namespace

// Every amount of the checkout to the fen: the boxes, the stored order, card and transaction, and the
// receipt stored and printed carry the same figures.
TEST_F(CheckoutMoneyTest, WhatIsStoredIsWhatIsShownAndPrintedToTheFen) {
    TDlgCheckout dialog;
    dialog.Init_ByOrder(FOrder);
    // Installed before the clicks, so each modal window opened by btnSwipeCard and btnSmallChange
    // is answered by PresentCardAndWaiveTheChange.
    TScopedModalHandler handler(PresentCardAndWaiveTheChange);
    dialog.btnSwipeCard->click();
    dialog.btnSmallChange->click();
    // The balance of 100.005 is shown to the fen as 100.01, and the card pays that whole figure.
    // The amount due is 3 x 84.99 = 254.97.
    EXPECT_EQ(dialog.lblBalance->text(), u"￥100.01"_s);
    EXPECT_EQ(dialog.EditDiscountedTotalMoney->text(), u"254.97"_s);
    EXPECT_EQ(dialog.EditPayByMemberCard->text(), u"100.01"_s);
    EXPECT_EQ(dialog.EditPayByCash1->text(), u"150.00"_s);

    // Handing over 200 against 150.00 in cash shows 50.00 change.
    dialog.EditCashHanded->setText(u"200"_s);
    EXPECT_EQ(dialog.EditChange->text(), u"50.00"_s);
    dialog.btnOK->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << AnyDB->LastError().toStdString();

    // 84.9915 for each line, stored to the fen.
    EXPECT_EQ(Stored(u"select DiscountedOutPrice from t_Service_Out"_s), 84.99);
    const auto order = AnyDB->DoSelect_DataSet(u"select * from t_Order"_s);
    const auto column = [&order](const QString& AName) { return order->FieldByName(AName)->AsFloat(); };
    EXPECT_EQ(column(u"OriginalTotalMoney"_s), 299.97);
    // 45.00 = 299.97 - 254.97.
    EXPECT_EQ(column(u"CuttedTotalMoney"_s), 45.0);
    EXPECT_EQ(column(u"DiscountedTotalMoney"_s), 254.97);
    EXPECT_EQ(column(u"PayByMemberCard"_s), 100.01);
    // 254.97 - 100.01 = 154.96 was due in cash before waiving, and 154.96 - 150.00 = 4.96 is
    // waived.
    EXPECT_EQ(column(u"PayByCash0"_s), 154.96);
    EXPECT_EQ(column(u"SmallChange"_s), 4.96);
    EXPECT_EQ(column(u"PayByCash1"_s), 150.0);
    EXPECT_EQ(column(u"AcceptMoney"_s), 150.0) << "the cash handed over is shown, not stored";
    EXPECT_EQ(column(u"BackMoney"_s), 0.0);
    // The card is emptied, and the transaction moves the rounded 100.01 rather than the stored
    // 100.005.
    EXPECT_EQ(Stored(u"select Balance from t_Member"_s), 0.0);
    EXPECT_EQ(Stored(u"select OldMoney from t_Member_Trans"_s), 100.01);
    EXPECT_EQ(Stored(u"select OutMoney from t_Member_Trans"_s), 100.01);
    EXPECT_EQ(Stored(u"select NewMoney from t_Member_Trans"_s), 0.0);

    const QString bill = order->FieldByName(u"Bill"_s)->AsString();
    // The shown text ends lines with \n and the stored bill with \r\n, so the shown text is
    // converted before comparing.
    EXPECT_EQ(bill, dialog.MemoBill->toPlainText().replace(u'\n', u"\r\n"_s)) << "what is printed is stored";
    const QStringList lines = bill.split(u"\r\n"_s);
    // Pads a figure with blanks so it ends at column 32. TBill::Width does the measuring, so wide
    // characters count as the bill counts them.
    const auto atTheRight = [](const QString& AText) {
        return QString(32 - TBill::Width(AText), u' ') + AText;
    };
    // The label line keeps only the right half of the padded figure, so label and figure fill the
    // 32 columns together. Lines are matched whole, so a wrong padding fails too.
    for (const QString& line :
         {atTheRight(u"￥254.97"_s), u"服务费合计(折后)"_s + atTheRight(u"￥254.97"_s).mid(16),
          u"应付金额：    ￥254.97"_s, u"会员卡支付：  ￥100.01"_s, u"抹零优惠：    ￥  4.96"_s,
          u"现金支付：    ￥150.00"_s, u"上次余额：￥100.01"_s, u"本次扣除：￥100.01"_s,
          u"结存余额：￥  0.00"_s})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << bill.toStdString();
}

TEST_F(CheckoutMoneyTest, ChangeIsShownForCashThatCoversTheCashCharged) {
    TDlgCheckout dialog;
    dialog.Init_ByOrder(FOrder);  // a guest: 299.97 in cash
    const struct {
        QString Handed, Change;
    } cases[] = {{u"300"_s, u"0.03"_s}, {u"299.97"_s, u"0.00"_s}, {u"500.5"_s, u"200.53"_s},
                 {u"200"_s, QString()}, {u"abc"_s, QString()},    {QString(), QString()}};
    // Change appears only when the cash handed covers 299.97: 300 gives 0.03 and 500.5 gives
    // 200.53. For 200, letters or an empty box, nothing is shown.
    for (const auto& c : cases) {
        dialog.EditCashHanded->setText(c.Handed);
        EXPECT_EQ(dialog.EditChange->text(), c.Change) << c.Handed.toStdString();
    }

    // Records the messages and windows the dialog opens from here on.
    TScopedModalHandler handler;
    dialog.show();
    dialog.EditCashHanded->clear();
    // Typed key by key, unlike setText, so the dialog's key handling sees each digit.
    QTest::keyClicks(dialog.EditCashHanded, u"300.005"_s);
    EXPECT_TRUE(handler.Dialogs.isEmpty()) << "figures typed into the box open no card window";
    EXPECT_EQ(dialog.EditCashHanded->text(), u"300.005"_s);
    dialog.btnOK->click();
    // Three decimals are refused on OK with one message, and the dialog stays open with the order
    // unpaid.
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"“客人付款”最多只能有2位小数！"_s);
    EXPECT_EQ(dialog.result(), 0) << "nothing is charged on a refused entry";
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Order where CashDateTime is null"_s), 1);

    dialog.EditCashHanded->setText(u"300"_s);
    // Return in the box accepts the dialog once the figure is valid.
    QTest::keyClick(dialog.EditCashHanded, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "Enter in the box confirms as anywhere in the window";
}

// An 80 mm roll holds 48 columns: both receipt windows show every one of them.
TEST_F(CheckoutMoneyTest, TheWidestPaperIsShownWhole) {
    // 48 columns, the widest paper width tried here.
    Sys->PaperWidth = 48;
    TDlgCheckout checkout;
    checkout.Init_ByOrder(FOrder);
    checkout.show();
    // A scroll range of zero means every column fits without scrolling.
    EXPECT_EQ(checkout.MemoBill->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(checkout.MemoBill->geometry().right(), checkout.width());
    // Paying first stores the receipt that TDlgBill then loads by order ID.
    checkout.btnOK->click();
    ASSERT_EQ(checkout.result(), QDialog::Accepted);

    TDlgBill bill;
    bill.Init_ByOrderID(1);
    bill.show();
    EXPECT_EQ(bill.MemoBill->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(bill.MemoBill->geometry().right(), bill.width());
}

TEST_F(CheckoutMoneyTest, AReceiptIsPrintedAgainFromTheDaysPaidOrders) {
    // Order 2 is a guest's order paid today. Order 3 was paid with card 000007 two days back.
    for (const QString& sql : {u"insert into t_Order (OrderID, CashDateTime, Bill, PayByCash1) values "
                               "(2, current_timestamp, '小票号：000002', 10)"_s,
                               u"insert into t_Order (OrderID, CashDateTime, Bill, CardNo) values "
                               "(3, current_timestamp - 2, '小票号：000003', '000007')"_s})
        ASSERT_TRUE(AnyDB->DoExecNonQuery(sql));
    ASSERT_TRUE(AnyDB->CommitTrans());
    TDlgPaidOrders dialog;
    // Lists the orders paid on the given date.
    ASSERT_TRUE(dialog.Init(QDate::currentDate()));
    ASSERT_EQ(dialog.gridOrders->model()->rowCount(), 1) << "a guest's order of today; not yesterday's";
    // The first column shows 000002 for order 2.
    EXPECT_EQ(dialog.gridOrders->model()->index(0, 0).data().toString(), u"000002"_s);
    // The first row starts selected, so the buttons below act on order 2.
    EXPECT_EQ(dialog.gridOrders->currentIndex().row(), 0);

    QString shown;
    // Answers the bill window by reading its text and accepting, so btnShowBill returns at once.
    TScopedModalHandler handler([&shown](QDialog& ADialog) {
        shown = dynamic_cast<TDlgBill&>(ADialog).MemoBill->toPlainText();
        return int(QDialog::Accepted);
    });
    dialog.btnShowBill->click();
    // The bill window shows the stored Bill text unchanged.
    EXPECT_EQ(shown, u"小票号：000002"_s);
    dialog.btnPrintBill->click();
    // Printing fails here and reports it in exactly one message.
    ASSERT_EQ(handler.Messages.size(), 1) << "no printer here";
    EXPECT_EQ(handler.Messages[0].Text, u"小票打印失败，请检查打印机。"_s);

    // No order was paid ten days back, so neither button is enabled.
    TDlgPaidOrders empty;
    ASSERT_TRUE(empty.Init(QDate::currentDate().addDays(-10)));
    EXPECT_FALSE(empty.btnPrintBill->isEnabled());
    EXPECT_FALSE(empty.btnShowBill->isEnabled());
}
