/*
 * Tests the checkout dialog's member handling and its confirmation on an order of one 128.00
 * service. This covers presenting and taking back a card, the card window's answer for found,
 * unknown, lost and password-protected cards, and keys typed by a card reader or queued before the
 * dialog appeared. TScopedModalHandler answers each modal window through a function, or records
 * its messages and names. Confirming writes the order and card figures, while a failed
 * confirmation, Escape and early keys leave the order open, which OrderIsOpen checks through its
 * null CashDateTime. The small-change window and the stored receipt, both shown and saved as PDF,
 * are checked as well.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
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
#include "members/member.h"
#include "members/ui/basedlgmemberoperate.h"
#include "members/ui/dlgshowmembercard.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/order.h"
#include "support/issuedmember.h"
#include "support/ui/cardpassword.h"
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
        // The rows are committed before the lists and the order are loaded from them.
        ASSERT_TRUE(AnyDB->CommitTrans());
        ServiceList->LoadFromDB(*AnyDB);  // as the main window's refresh does
        // Member 7 with a balance of 500.00, enough to pay the whole 128.00.
        IssueMember(*AnyDB, {.MemberID = 7, .CardNo = u"000007"_s, .Balance = 500});
        FOrder.LoadFromDB_ByOrderID(*AnyDB, 1);
        FOrder.ServiceOutList().LoadFromDB_ByOrderID(*AnyDB, 1);
        // The dialog is filled from the loaded order before any test clicks.
        FDialog.Init_ByOrder(FOrder);
    }
    // True while order 1, the only order SetUp creates, has no CashDateTime.
    bool OrderIsOpen() const {
        return AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Order where CashDateTime is null"_s) == 1;
    }

    TTestGlobals FGlobals;
    TOrder FOrder;
    TDlgCheckout FDialog;
};

}  // namespace

TEST_F(DlgCheckoutTest, ACardTakenBackLeavesAGuestEverywhere) {
    // Answers the card window by presenting 000007 and pressing OK, and returns the window's
    // result to the checkout.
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

    // Taking the card back must clear the labels, the card payment and every member line of the
    // bill.
    FDialog.btnCancelSwipe->click();
    EXPECT_EQ(FDialog.lblCardNo->text(), QString());
    EXPECT_EQ(FDialog.lblBalance->text(), QString());
    EXPECT_EQ(FDialog.EditPayByMemberCard->text(), u"0.00"_s);
    EXPECT_FALSE(FDialog.MemoBill->toPlainText().contains(u"会员"_s));
    // Confirming afterwards stores a guest order with no member fields and nothing paid by card,
    // and the balance stays at 500.00.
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

// The card window's answer is the member it shows when OK is pressed, or a guest when it shows nobody.
TEST_F(DlgCheckoutTest, TheCardWindowGivesTheMemberItShowsOrAGuest) {
    // Opens the card window once and presses OK. ACard is typed and looked up first, unless it is
    // empty. Returns the texts of the messages shown in the meantime.
    const auto present = [this](const QString& ACard) {
        TScopedModalHandler handler([ACard](QDialog& ADialog) {
            auto& card = dynamic_cast<TDlgShowMemberCard&>(ADialog);
            if (!ACard.isEmpty()) {
                card.EditCardCode->setText(ACard);
                card.btnSwipeOK->click();
            }
            card.btnOK->click();
            return card.result();
        });
        FDialog.btnSwipeCard->click();
        QStringList messages;
        for (const TMessageRequest& message : handler.Messages) messages << message.Text;
        return messages;
    };
    // A known card gives no message, and its state appears in lblCardState.
    EXPECT_EQ(present(u"000007"_s), QStringList());
    ASSERT_EQ(FDialog.lblCardNo->text(), u"000007"_s);
    EXPECT_EQ(FDialog.lblCardState->text(), u"正常"_s);

    // An unknown card shows one message and clears the member presented before, along with its
    // card payment.
    EXPECT_EQ(present(u"999999"_s), QStringList{u"找不到会员卡, 请重试!"_s});
    EXPECT_EQ(FDialog.lblCardNo->text(), QString()) << "the member shown before is not kept";
    EXPECT_EQ(FDialog.EditPayByMemberCard->text(), u"0.00"_s);

    ASSERT_EQ(present(u"000007"_s), QStringList());
    // With no card typed, OK keeps the member the window already shows.
    EXPECT_EQ(present(QString()), QStringList()) << "OK with the member shown keeps it";
    EXPECT_EQ(FDialog.lblCardNo->text(), u"000007"_s);
    // Once QueryMember is closed the window shows nobody, so OK answers with a guest.
    TScopedModalHandler nobodyShown([](QDialog& ADialog) {
        auto& card = dynamic_cast<TDlgShowMemberCard&>(ADialog);
        card.QueryMember.Close();  // as a look-up the cashier cancelled leaves it
        card.btnOK->click();
        return card.result();
    });
    FDialog.btnSwipeCard->click();
    EXPECT_TRUE(nobodyShown.Messages.isEmpty()) << "no database error for a guest";
    EXPECT_EQ(FDialog.lblCardNo->text(), QString());

    // The order is stored with MemberID 0 and the balance untouched.
    FDialog.btnOK->click();
    ASSERT_EQ(FDialog.result(), QDialog::Accepted);
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select MemberID from t_Order"_s), 0);
    EXPECT_EQ(AnyDB->DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble(), 500.0);
}

// A card reader types "10086" on the shown checkout: its first digit opens the card window and is the first
// character of the card box there.
TEST_F(DlgCheckoutTest, TheFirstCharacterTypedIsTheFirstOfTheCardBox) {
    // Card 10086 is issued so that the typed digits find a member.
    IssueMember(*AnyDB, {.MemberID = 8, .CardNo = u"10086"_s});
    QString typed;
    TScopedModalHandler handler([&typed](QDialog& ADialog) {
        auto& card = dynamic_cast<TDlgShowMemberCard&>(ADialog);
        card.show();  // as running it would
        EXPECT_TRUE(QTest::qWaitForWindowActive(&card));
        // Only the remaining four digits are typed here, because the 1 came from the checkout.
        QTest::keyClicks(QApplication::focusWidget(), u"0086"_s);
        typed = card.EditCardCode->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // looks the card up
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // OK
        card.hide();
        return card.result();
    });
    FDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FDialog));
    // A digit typed into the bill box opens the card window and is passed on as its first
    // character.
    QTest::keyClick(FDialog.MemoBill, Qt::Key_1);
    // typed was read inside the handler, before the card window closed.
    EXPECT_EQ(typed, u"10086"_s);
    EXPECT_TRUE(handler.Messages.isEmpty());
    EXPECT_EQ(FDialog.lblCardNo->text(), u"10086"_s);
}

// Keys waiting when the dialog is shown were typed before it was on screen (a second Enter for the order
// dialog, the start of a swipe): they neither confirm it nor open the card window.
TEST_F(DlgCheckoutTest, KeysTypedBeforeTheDialogWasOnScreenDoNothing) {
    TScopedModalHandler handler;
    // Press and release of Return and of 1 are posted before show, so they wait in the event
    // queue.
    for (const auto& [key, text] : {std::pair{Qt::Key_Return, u"\r"_s}, {Qt::Key_1, u"1"_s}}) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(&FDialog, new QKeyEvent(type, key, Qt::NoModifier, text));
    }
    FDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FDialog));
    // Delivers the queued keys once the window is active.
    QApplication::processEvents();
    // None of the queued keys confirmed the dialog, opened a window or paid the order.
    EXPECT_TRUE(FDialog.isVisible());
    EXPECT_EQ(FDialog.result(), 0);
    EXPECT_TRUE(handler.Dialogs.isEmpty());
    EXPECT_TRUE(OrderIsOpen());

    // A Return typed now confirms the dialog and pays the order.
    QTest::keyClick(FDialog.MemoBill, Qt::Key_Return);
    EXPECT_EQ(FDialog.result(), QDialog::Accepted);
    EXPECT_FALSE(OrderIsOpen());
}

// A lost card is refused in the card window, which stays open; so is a card whose password was typed wrong
// three times. The owner's password opens a card whose member forgot theirs.
TEST_F(DlgCheckoutTest, TheCardWindowRefusesALostCardAndAWrongPassword) {
    // Member 8 has a balance of 80.00, less than the 128.00 due.
    IssueMember(*AnyDB, {.MemberID = 8, .CardNo = u"000008"_s, .MemberName = u"李丽"_s, .Balance = 80});
    // Card 7 is marked lost and card 8 gets password 2468. The single commit covers both.
    ASSERT_TRUE(TMember::T_UpdateIsLost(*AnyDB, 7, true));
    ASSERT_TRUE(TMember::T_UpdatePassword(*AnyDB, 8, u"2468"_s) && AnyDB->CommitTrans());
    QStringList shownStates;
    // Builds a handler that answers both windows. The password window gets APasswords through
    // TypeCardPasswords. The card window gets ACard typed, looked up and confirmed with OK, and
    // each state it shows is recorded.
    const auto typeCardThenOK = [&shownStates](const QString& ACard, QStringList APasswords) {
        // The lambda is mutable, so each handler works on its own copy of the passwords.
        return [ACard, APasswords, &shownStates](QDialog& ADialog) mutable {
            if (auto* password = dynamic_cast<TDlgCardPassword*>(&ADialog))
                return TypeCardPasswords(*password, APasswords);
            auto& card = dynamic_cast<TDlgShowMemberCard&>(ADialog);
            card.EditCardCode->setText(ACard);
            card.btnSwipeOK->click();
            shownStates << card.EditCardState->text();
            card.btnOK->click();
            return card.result();  // 0 while the window stays open
        };
    };
    {
        TScopedModalHandler handler(typeCardThenOK(u"000007"_s, {}));
        FDialog.btnSwipeCard->click();
        // One refusal, with the window showing the lost state, and no member reaches the checkout.
        ASSERT_EQ(handler.Messages.size(), 1);
        EXPECT_TRUE(handler.Messages[0].Text.startsWith(u"会员卡000007（张三）挂失中，禁止使用。"_s));
        EXPECT_EQ(shownStates, QStringList{u"挂失中"_s});
        EXPECT_EQ(FDialog.lblCardNo->text(), QString());
    }
    {
        // Three wrong passwords in a row. The first two messages count the tries left, and the
        // third refuses the card for this checkout.
        TScopedModalHandler handler(typeCardThenOK(u"000008"_s, {u"1"_s, u"2"_s, u"3"_s}));
        FDialog.btnSwipeCard->click();
        QStringList messages;
        for (const TMessageRequest& message : handler.Messages) messages << message.Text;
        EXPECT_EQ(messages,
                  (QStringList{u"消费密码错误，请重新输入！还可以输入2次。"_s,
                               u"消费密码错误，请重新输入！还可以输入1次。"_s,
                               u"会员卡000008的消费密码已连续输错3次，本次不能使用这张会员卡。"_s}));
        EXPECT_EQ(FDialog.lblCardNo->text(), QString());
    }
    {
        // Accepted after one password window with no message. Card 8 then pays its whole 80.00
        // towards the 128.00.
        TScopedModalHandler handler(typeCardThenOK(u"000008"_s, {u"8888"_s}));
        FDialog.btnSwipeCard->click();
        EXPECT_TRUE(handler.Messages.isEmpty());
        // Dialogs holds the object names of the windows in the order they opened.
        EXPECT_EQ(handler.Dialogs, (QStringList{u"DlgShowMemberCard"_s, u"DlgCardPassword"_s}));
        EXPECT_EQ(FDialog.lblCardNo->text(), u"000008"_s);
        EXPECT_EQ(FDialog.EditPayByMemberCard->text(), u"80.00"_s);
    }
}

TEST_F(DlgCheckoutTest, AFailedConfirmationKeepsTheDialogOpenAndWritesNothing) {
    // Deleting the order row makes the confirmation fail.
    ASSERT_TRUE(AnyDB->DoExecNonQuery(u"delete from t_Order where OrderID=1"_s));
    ASSERT_TRUE(AnyDB->CommitTrans());
    TScopedModalHandler handler;
    FDialog.btnOK->click();
    EXPECT_EQ(FDialog.result(), 0) << "neither accepted nor rejected";
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"结账异常，请重启计算机再结账！"_s);
    EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
    // DiscountedOutPrice stays null, so no service line was written.
    EXPECT_EQ(AnyDB->DoSelect_Scalar(u"select DiscountedOutPrice from t_Service_Out"_s), QVariant());
}

TEST_F(DlgCheckoutTest, EscapeLeavesTheOrderOpen) {
    FDialog.show();
    // Escape rejects the dialog without paying the order.
    QTest::keyClick(FDialog.MemoBill, Qt::Key_Escape);
    EXPECT_EQ(FDialog.result(), QDialog::Rejected);
    EXPECT_TRUE(OrderIsOpen());
}

TEST(DlgSmallChange, OffersTheRoundAmountsAndRefusesMoreCashThanDue) {
    TTestGlobals globals;
    TDlgSmallChange dialog;
    dialog.Bind(123.45, 123.45);
    QStringList offers;
    // The offers for 123.45 match TSmallChange::NewMoneyOffers, and nothing is waived at first.
    for (int i = 0; i < dialog.cboNewMoney->count(); ++i) offers << dialog.cboNewMoney->itemText(i);
    EXPECT_EQ(offers, QStringList({u"120.00"_s, u"123.00"_s, u"123.45"_s}));
    EXPECT_EQ(dialog.cboSmallChange->currentText(), u"0.00"_s);

    TScopedModalHandler handler;
    // 125 in cash is more than the 123.45 due. It is refused with a message and the window stays
    // open.
    dialog.cboNewMoney->setCurrentText(u"125"_s);
    dialog.btnOK->click();
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"不能多收客人钱，请重新输入。"_s);
    EXPECT_EQ(dialog.result(), 0);

    dialog.cboNewMoney->setCurrentText(u"120.00"_s);
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The comparison allows a small double error in the waived 3.45.
    EXPECT_NEAR(dialog.SmallChange(), 3.45, 1e-9);
}

TEST_F(DlgCheckoutTest, TheStoredReceiptIsShownAndSavedAsAPdfWithTheSameText) {
    // Confirming stores the receipt that the bill window reads back.
    FDialog.btnOK->click();
    ASSERT_EQ(FDialog.result(), QDialog::Accepted);
    const QString receipt = FDialog.MemoBill->toPlainText();

    TDlgBill bill;
    bill.Init_ByOrderID(1);
    // The bill window's title carries the order number as six digits.
    EXPECT_EQ(bill.windowTitle(), u"单号000001"_s);
    EXPECT_EQ(bill.MemoBill->toPlainText(), receipt);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"receipt.pdf"_s);
    // Answers the save dialog by choosing a file in a temporary folder, which is removed when
    // folder goes out of scope.
    TScopedModalHandler handler([&pdf](QDialog& ADialog) {
        auto& files = dynamic_cast<QFileDialog&>(ADialog);
        files.selectFile(pdf);
        return int(QDialog::Accepted);
    });
    bill.btnSavePdf->click();
    EXPECT_TRUE(handler.Messages.isEmpty());
    // Reads the text back out of the PDF. Each line is looked for through WithSingleBlanks rather
    // than as typed.
    const QString text = PdfText(pdf);
    for (const QString& line : {u"小票号：000001"_s, u"法式美甲"_s, u"现金支付：  ￥128.00"_s})
        EXPECT_TRUE(text.contains(WithSingleBlanks(line))) << text.toStdString();
}
