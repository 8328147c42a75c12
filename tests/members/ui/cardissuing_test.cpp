/*
 * Drives the dialogs for issuing, changing and moving member cards through TUIMan entry points and
 * the dialogs' own widgets. Each TScopedModalHandler catches the modal dialogs opened while it
 * lives: its lambda clicks through the dialog and returns the dialog's result, and the messages
 * shown meanwhile are kept in Messages in order. After each run, the member is loaded from the
 * database with TMember::LoadByMemberID to see what was stored. The fixture gives every test two
 * levels and member 1 with code A1 and a balance of 30.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/uiman.h"
#include "data/anydbfirebird.h"
#include "members/member.h"
#include "members/ui/dlgchangecard.h"
#include "members/ui/dlgchangecardstep.h"
#include "members/ui/dlgmodifymember.h"
#include "members/ui/dlgnewmember.h"
#include "members/ui/memberinfopage.h"
#include "model/memberlevel.h"
#include "support/issuedmember.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

namespace {

// Two levels in place of the delivered one, and one issued card whose code is "A1".
class CardIssuingTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnyDB->DoExecNonQuery(u"delete from t_Member_Level where 1=1"_s);
        for (const char* level : {"('普通会员', 0.8)", "('金卡', 1.0)"}) {
            ASSERT_TRUE(AnyDB->DoExecNonQuery(
                u"insert into t_Member_Level (MemberLevelName, ServiceDiscount1) values "_s +
                QString::fromUtf8(level)))
                << AnyDB->LastError().toStdString();
        }
        // Member 1 is the holder that the duplicate-code checks run into, and its balance of 30 is
        // what the card change must keep.
        IssueMember(*AnyDB, {.MemberID = 1, .CardNo = u"000001"_s, .CardCode = u"A1"_s, .Balance = 30});
        MemberLevelList->LoadFromDB(*AnyDB);
    }

    TTestGlobals FGlobals;
};

// Message texts in the order they were shown, so one comparison checks both the texts and their
// order.
QStringList Texts(const TScopedModalHandler& AHandler) {
    QStringList texts;
    for (const TMessageRequest& message : AHandler.Messages) texts << message.Text;
    return texts;
}

}  // namespace

// "a1" is refused although the stored code is "A1", so the duplicate check ignores case.
// Full-width sentinels around digits leave just the digits as the card number; other swipes leave
// the number empty.
TEST_F(CardIssuingTest, TheWizardCopiesAMagneticCardsNumberAndRefusesACodeAlreadyIssued) {
    const struct {
        const char* Name;
        QString Swiped;
        int Step;  // after "下一步"
        QString CardNo;
    } cases[] = {
        {"a magnetic card with sentinels", u"；000123？"_s, 1, u"000123"_s},
        {"an ID card", u"b2c3"_s, 1, {}},
        {"no card reader", {}, 1, {}},
        {"a card already issued", u"a1"_s, 0, {}},
    };
    // The handler has no lambda here because the wizard is used directly; it only records
    // messages. A refusal keeps the wizard on step 0 with one message.
    for (const auto& c : cases) {
        TScopedModalHandler handler;
        TDlgNewMember wizard;
        EXPECT_FALSE(wizard.btnPre->isEnabled());
        EXPECT_FALSE(wizard.btnFinish->isEnabled());
        EXPECT_EQ(wizard.cbMemberLevel->currentText(), u"金卡"_s) << "the level without discount first";
        wizard.EditCardCode1->setText(c.Swiped);
        wizard.btnNext->click();
        EXPECT_EQ(wizard.StepManager.StepIndex(), c.Step) << c.Name;
        EXPECT_EQ(wizard.EditCardNo->text(), c.CardNo) << c.Name;
        EXPECT_EQ(handler.Messages.size(), c.Step == 0 ? 1 : 0) << c.Name;
        if (c.Step == 1) {
            EXPECT_FALSE(wizard.btnNext->isEnabled());
            EXPECT_TRUE(wizard.btnFinish->isEnabled());
        }
    }
}

TEST_F(CardIssuingTest, TheWizardSavesANewCardOrStaysOpenWithWhatWasTyped) {
    TScopedModalHandler handler([](QDialog& ADialog) {
        auto& wizard = dynamic_cast<TDlgNewMember&>(ADialog);
        wizard.btnNext->click();
        // The wizard stays open after each refusal, so the three attempts run in one dialog. The
        // ten-digit number and the number of member 1 each give one message, and only the
        // nine-digit one is saved.
        for (const QString& cardNo : {u"1234567890"_s, u"000001"_s, u"123456789"_s}) {
            wizard.EditCardNo->setText(cardNo);
            wizard.EditMemberName->setText(u"李丽"_s);
            wizard.btnFinish->click();
        }
        return wizard.result();
    });
    // The new member gets ID 2, the next after member 1, and is stored with the preselected level,
    // no birth date and no balance.
    const int memberID = TUIMan::NewMember();
    EXPECT_EQ(memberID, 2);
    ASSERT_EQ(handler.Messages.size(), 2);
    EXPECT_EQ(handler.Messages[0].Text, u"卡号位数不能超过9位"_s);
    EXPECT_TRUE(handler.Messages[1].Text.contains(u"会员卡<000001>"_s));
    TMember issued;
    ASSERT_TRUE(issued.LoadByMemberID(*AnyDB, 2));
    EXPECT_EQ(issued.CardNo, u"123456789"_s);
    EXPECT_EQ(issued.MemberLevelName, u"金卡"_s);
    EXPECT_EQ(issued.MemberBirth, NullDateTime);
    EXPECT_EQ(issued.Balance, 0);
}

// "包月": the wizard's validity page issues a card for December; the member dialog moves its end, and an end
// before the beginning is refused there.
TEST_F(CardIssuingTest, ATimeLimitedCardIsIssuedAndItsDatesChanged) {
    // "下一步" first, then the validity page marks the card time-limited from 1 to 31 December 2026.
    TScopedModalHandler issuing([](QDialog& ADialog) {
        auto& wizard = dynamic_cast<TDlgNewMember&>(ADialog);
        wizard.btnNext->click();
        wizard.EditCardNo->setText(u"000009"_s);
        wizard.PageValidity->chkIsTimeLimited->setChecked(true);
        wizard.PageValidity->EditBeginDateTime->setDate(QDate(2026, 12, 1));
        wizard.PageValidity->EditDeadDateTime->setDate(QDate(2026, 12, 31));
        wizard.btnFinish->click();
        return wizard.result();
    });
    const int memberID = TUIMan::NewMember();
    ASSERT_GT(memberID, 0);
    TMember issued;
    ASSERT_TRUE(issued.LoadByMemberID(*AnyDB, memberID));
    EXPECT_TRUE(issued.IsTimeLimited);
    EXPECT_EQ(issued.BeginDateTime, EncodeDateTime(2026, 12, 1));
    EXPECT_EQ(issued.EndDateTime, EncodeDateTime(2026, 12, 31));

    // The first OK gives an end before the beginning and is refused with one message while the
    // dialog stays open. The second OK stores the end of March 2027.
    TScopedModalHandler changing([](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TDlgModifyMember&>(ADialog);
        dialog.PageValidity->EditDeadDateTime->setDate(QDate(2026, 11, 30));
        dialog.btnOK->click();
        dialog.PageValidity->EditDeadDateTime->setDate(QDate(2027, 3, 31));
        dialog.btnOK->click();
        return dialog.result();
    });
    EXPECT_TRUE(TUIMan::ModifyMember(memberID));
    EXPECT_EQ(Texts(changing), QStringList{u"限期卡的有效期至不能早于开始时间！"_s});
    ASSERT_TRUE(issued.LoadByMemberID(*AnyDB, memberID));
    EXPECT_EQ(issued.EndDateTime, EncodeDateTime(2027, 3, 31));
}

TEST_F(CardIssuingTest, WithoutAMemberLevelTheWizardDoesNotOpen) {
    // With no level left, NewMember returns 0, no dialog is opened, and one message asks for a
    // level first.
    ASSERT_TRUE(AnyDB->DoExecNonQuery(u"delete from t_Member_Level where 1=1"_s));
    MemberLevelList->LoadFromDB(*AnyDB);
    TScopedModalHandler handler;
    EXPECT_EQ(TUIMan::NewMember(), 0);
    EXPECT_TRUE(handler.Dialogs.isEmpty());
    EXPECT_EQ(Texts(handler), QStringList{u"一个会员级别也没有，请先打开<会员级别>，增加一种会员级别！"_s});
}

TEST_F(CardIssuingTest, TheMemberDialogRefusesACodeAnotherMemberHolds) {
    IssueMember(*AnyDB, {.MemberID = 2, .CardNo = u"000002"_s, .MemberName = u"李丽"_s});
    TScopedModalHandler handler([](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TDlgModifyMember&>(ADialog);
        // The sentinels are stripped, so ";A1?" collides with member 1's code and is refused under
        // the caption checked below. The next OK stores "B7" and the lost flag together.
        dialog.EditCardCode->setText(u";A1?"_s);
        dialog.btnOK->click();
        dialog.EditCardCode->setText(u";B7?"_s);
        dialog.rbLost->setChecked(true);
        dialog.btnOK->click();
        return dialog.result();
    });
    EXPECT_TRUE(TUIMan::ModifyMember(2));
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Caption, u"重复的会员卡"_s);
    TMember stored;
    ASSERT_TRUE(stored.LoadByMemberID(*AnyDB, 2));
    EXPECT_EQ(stored.CardCode, u"B7"_s);
    EXPECT_TRUE(stored.IsLost);
}

TEST_F(CardIssuingTest, ACardChangeThroughItsWizardKeepsTheMembersMoney) {
    TScopedModalHandler handler([](QDialog& ADialog) {
        // The change-card dialog's wizard button opens TDlgChangeCardStep through the same
        // handler, so this branch handles the nested wizard: a swiped "0099" becomes the new card.
        if (auto* wizard = qobject_cast<TDlgChangeCardStep*>(&ADialog)) {
            wizard->EditCardCode0->setText(u"；0099？"_s);
            wizard->btnNext->click();
            wizard->btnFinish->click();
            return wizard->result();
        }
        auto& dialog = dynamic_cast<TDlgChangeCard&>(ADialog);
        // The first OK comes with nothing entered and gives the first message; the OK after the
        // wizard gives the success message.
        dialog.btnOK->click();  // nothing entered: the number is missing
        dialog.btnWizard->click();
        dialog.btnOK->click();
        return dialog.result();
    });
    EXPECT_TRUE(TUIMan::MemberOperate_ChangeCard(1));
    EXPECT_EQ(Texts(handler), (QStringList{u"新的会员卡号不能为空！"_s, u"换卡成功!"_s}));
    TMember moved;
    ASSERT_TRUE(moved.LoadByMemberID(*AnyDB, 1));
    // The swiped value becomes both the code and the number, and the balance of 30 stays on the
    // member.
    EXPECT_EQ(moved.CardCode, u"0099"_s);
    EXPECT_EQ(moved.CardNo, u"0099"_s);
    EXPECT_EQ(moved.Balance, 30);
}
