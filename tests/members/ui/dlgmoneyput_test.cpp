/*
 * Tests the recharge and deduction dialogs through the UI manager's entry points. A scripted modal
 * handler fills in each dialog, presses its buttons and records every message box shown. The test
 * then reads the database back to check the balance, the points and the transaction rows. Before
 * each test the fixture issues one card, turns on the recharge bonus and point rules, and reloads
 * the system settings so the dialogs work from them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/uiman.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/member.h"
#include "members/ui/dlgdeductmoney.h"
#include "members/ui/dlgmoneyput.h"
#include "model/sys.h"
#include "support/issuedmember.h"
#include "support/ui/cardpassword.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

namespace {

// A card with 100 yuan and 5 points; the rules 100=10 and 500=80 are on, one point per yuan recharged.
class DlgMoneyPutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Balance 100 and 5 points are the starting figures that every expected total below counts
        // from.
        IssueMember(*AnyDB, {.MemberID = 1, .CardNo = u"000001"_s, .Balance = 100, .Point = 5});
        // The rule text joins two rules with ascii 13 and 10, a CR LF, so the settings hold two
        // lines: 100=10 and 500=80.
        ASSERT_TRUE(AnyDB->DoExecNonQuery(
            u"update t_Sys set PutMoney_Rule='100=10'||ascii_char(13)||ascii_char(10)||'500=80', "
            "PutMoney_Rule_Used=1, Point_Rule_Used=1, Point_Qty_When_PutMoney=1 where SysID=1"_s));
        ASSERT_TRUE(AnyDB->CommitTrans());
        // The settings are reloaded after the commit so that the rules written above are the ones
        // the dialogs read.
        ASSERT_TRUE(Sys->LoadFromDB());
    }
    TTestGlobals FGlobals;
};

// Finds card 000001 by its typed number, takes ACash and presses OK; the dialog's boxes are reported.
TScopedModalHandler::TDialogHandler RechargeCard(const QString& ACash, QStringList& ABoxes) {
    // ACash is captured by value, while ABoxes is captured by reference so the caller's list
    // receives the box texts after the dialog closes.
    return [ACash, &ABoxes](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TDlgMoneyPut&>(ADialog);
        dialog.EditCardCode->setText(u"000001"_s);
        // The card is looked up before any amount is typed; the bonus and total boxes are read
        // only after the amount is set, so they show what the rules give for that amount.
        dialog.btnSwipeOK->click();
        dialog.cboAccept->setEditText(ACash);
        ABoxes = {dialog.EditPresent->text(), dialog.EditPut->text()};
        dialog.btnOK->click();
        // The dialog's own result goes back to the modal runner, so a refused amount that leaves
        // the dialog open reads as not accepted.
        return dialog.result();
    };
}

}  // namespace

TEST_F(DlgMoneyPutTest, ARechargeFoundByTheTypedCardNumberPutsCashAndBonusOnTheCard) {
    QStringList boxes;
    TScopedModalHandler handler(RechargeCard(u"300"_s, boxes));
    // With 0 the dialog is left to find the card from the number typed into it.
    EXPECT_TRUE(TUIMan::MemberOperate_PutMoney(0));
    // Worked: 300 passes the 100=10 rule three times but not the 500=80 rule, so the bonus is 30
    // and the total put on the card is 330.
    EXPECT_EQ(boxes, (QStringList{u"30"_s, u"330"_s}));
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"成功充值330元。充值后卡内余额为430元。"_s);
    EXPECT_EQ(handler.Messages[0].Caption, u"充值成功"_s);
    // 100 already on the card plus 330 gives 430.
    EXPECT_EQ(AnyDB->DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble(), 430.0);
    // Points count only the cash paid, not the bonus: 5 + 300 = 305.
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select Point from t_Member"_s), 305);
    EXPECT_EQ(
        AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Member_Trans where TransType=1 and InMoney=330"_s),
        1);
    // The point transaction records the 300 paid in cash, not the 330 total.
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Point_Trans where Point_PutMoney=300"_s), 1);
}

TEST_F(DlgMoneyPutTest, ARefusedAmountNamesItsBoxAndWritesNothing) {
    // Text, infinity, zero and an amount too large are each refused with one error message.
    for (const QString& cash : {u"abc"_s, u"inf"_s, u"0"_s, u"20000"_s}) {
        QStringList boxes;
        TScopedModalHandler handler(RechargeCard(cash, boxes));
        EXPECT_FALSE(TUIMan::MemberOperate_PutMoney(0)) << cash.toStdString();
        ASSERT_EQ(handler.Messages.size(), 1) << cash.toStdString();
        EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
    }
    // Checked after the loop: no refused amount wrote a transaction or changed the points.
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Member_Trans"_s), 0);
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select Point from t_Member"_s), 5);
}

TEST_F(DlgMoneyPutTest, ADeductionForAGivenMemberSkipsTheLookUp) {
    TScopedModalHandler handler([](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TDlgDeductMoney&>(ADialog);
        // 100.01 is one cent more than the 100 on the card.
        dialog.EditDeduct->setText(u"100.01"_s);
        dialog.btnOK->click();  // more than the card holds
        dialog.EditDeduct->setText(u"40"_s);
        dialog.btnOK->click();
        return dialog.result();
    });
    // Given a member ID, the deduct dialog opens for that member directly, with no card look-up
    // step.
    EXPECT_TRUE(TUIMan::DeductMoney_ByMemberID(1));
    ASSERT_EQ(handler.Messages.size(), 1);
    // Only the first press shows a message; the second press, for 40, goes through without one.
    EXPECT_EQ(handler.Messages[0].Text, u"扣款金额必须小于当前卡内余额！"_s);
    // 100 − 40 = 60.
    EXPECT_EQ(AnyDB->DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble(), 60.0);
}

// A deduction from a card with a password asks for it; three wrong entries refuse the card in that dialog,
// and the next dialog asks again.
TEST_F(DlgMoneyPutTest, ADeductionAsksForTheCardsPassword) {
    // The password is committed before any dialog opens, so the deduction has to ask for it.
    ASSERT_TRUE(TMember::T_UpdatePassword(*AnyDB, 1, u"2468"_s) && AnyDB->CommitTrans());
    // Builds a handler for both dialogs: a password dialog gets the listed passwords, and the
    // deduct dialog gets 40 and up to AOKPresses presses of OK.
    const auto deduct = [](QStringList APasswords, int AOKPresses) {
        return [APasswords, AOKPresses](QDialog& ADialog) mutable {
            if (auto* password = dynamic_cast<TDlgCardPassword*>(&ADialog))
                return TypeCardPasswords(*password, APasswords);
            auto& dialog = dynamic_cast<TDlgDeductMoney&>(ADialog);
            dialog.EditDeduct->setText(u"40"_s);
            // result() stays 0 while the dialog is open, so the loop stops pressing OK once the
            // dialog has closed.
            for (int i = 0; i < AOKPresses && dialog.result() == 0; ++i) dialog.btnOK->click();
            return dialog.result();
        };
    };
    {
        // Three wrong passwords and two presses of OK.
        TScopedModalHandler handler(deduct({u"1"_s, u"2"_s, u"3"_s}, 2));
        EXPECT_FALSE(TUIMan::DeductMoney_ByMemberID(1));
        EXPECT_EQ(handler.Dialogs, (QStringList{u"DlgDeductMoney"_s, u"DlgCardPassword"_s}))
            << "the second OK is refused without asking";
        // The last two messages both carry the refusal: one comes at the third wrong entry and one
        // at the second OK.
        ASSERT_EQ(handler.Messages.size(), 4);
        EXPECT_EQ(handler.Messages[3].Text, handler.Messages[2].Text);
        EXPECT_EQ(handler.Messages[3].Text,
                  u"会员卡000001的消费密码已连续输错3次，本次不能使用这张会员卡。"_s);
        // The refused card keeps its full 100.
        EXPECT_EQ(AnyDB->DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble(), 100.0);
    }
    // A fresh deduct dialog asks for the password again, and the right one lets the deduction
    // through.
    TScopedModalHandler handler(deduct({u"2468"_s}, 1));
    EXPECT_TRUE(TUIMan::DeductMoney_ByMemberID(1));
    // A correct password and a completed deduction show no message at all.
    EXPECT_TRUE(handler.Messages.isEmpty());
    EXPECT_EQ(AnyDB->DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble(), 60.0);
}
