/*
 * Tests the member-card lookup windows against a database seeded with three members. Modal windows
 * are answered by a scoped handler that records the dialogs it met and the message texts raised.
 * TUIMan::ShowMemberCard is checked end to end. The other tests build TDlgShowMemberCard directly
 * and press its buttons: a swipe matching one or several members, a keyword search, key routing
 * from a card reader, and the history button. A handler is created before any dialog can open, so
 * a window shown by mistake is answered rather than left waiting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "app/uiman.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/ui/dlgmemberhistory.h"
#include "members/ui/dlgreportlosscard.h"
#include "members/ui/dlgselectmoremember.h"
#include "members/ui/dlgshowmembercard.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

namespace {

// Three members; the typed text "0000012345" is member 1's number and member 2's card code.
class MemberLookupWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Member 1 is a normal card with a balance of 120.5. Member 2 is flagged lost. Member 3
        // leaves balance, points and the lost flag to the table defaults.
        Exec(
            u"insert into t_Member (MemberID, CardNo, CardCode, MemberName, Balance, Point, IsLost) "
            "values (1, '0000012345', 'A1', '王小美', 120.5, 30, 0)"_s);
        Exec(
            u"insert into t_Member (MemberID, CardNo, CardCode, MemberName, Balance, Point, IsLost) "
            "values (2, '0000000002', '0000012345', '李丽', 0, 0, 1)"_s);
        Exec(
            u"insert into t_Member (MemberID, CardNo, CardCode, MemberName) values (3, '0000000003', 'C3', '赵敏')"_s);
        // Inside SetUp a failed commit ends the test before its body runs.
        ASSERT_TRUE(AnyDB->CommitTrans());
    }
    static void Exec(const QString& ASQL) {
        // An ASSERT inside this void helper returns only from Exec, so SetUp goes on with the next
        // insert after a failure, though the test is marked failed.
        ASSERT_TRUE(AnyDB->DoExecNonQuery(ASQL)) << AnyDB->LastError().toStdString();
    }

    TTestGlobals FGlobals;
};

// Types ACard into the card box and presses "刷卡确定", then OK; the chooser, if shown, takes AChoice
// (a row number, or -1 to cancel).
TScopedModalHandler::TDialogHandler SwipeThenOK(const QString& ACard, int AChoice = 0) {
    // The values are captured by copy because the lambda is called after SwipeThenOK has returned.
    // The chooser branch comes first because the same handler answers both the card dialog and the
    // chooser opened from inside it.
    return [ACard, AChoice](QDialog& ADialog) {
        if (auto* chooser = qobject_cast<TDlgSelectMoreMember*>(&ADialog)) {
            // Cancelling closes the chooser as rejected without selecting a row.
            if (AChoice < 0) return int(QDialog::Rejected);
            chooser->DBGrid1->selectRow(AChoice);
            chooser->btnOK->click();
            return chooser->result();
        }
        // Any dialog other than the chooser must be the card dialog; otherwise dynamic_cast on a
        // reference throws std::bad_cast.
        auto& dialog = dynamic_cast<TDlgShowMemberCard&>(ADialog);
        dialog.EditCardCode->setText(ACard);
        // The swipe button looks the card up first, and only then does OK close the dialog with
        // the result returned to the caller.
        dialog.btnSwipeOK->click();
        dialog.btnOK->click();
        return dialog.result();
    };
}

}  // namespace

TEST_F(MemberLookupWindowsTest, ACardFindsNoneOneOrSeveralMembers) {
    const QString lost =
        u"会员卡0000000002（李丽）挂失中，禁止使用。\r\n\r\n卡找回后请先取消挂失（会员卡列表-挂失/取消），"
        "或者换卡补卡。"_s;
    // Accepted is what ShowMemberCard returns and MemberID is what it writes back. Dialogs lists
    // the dialogs met, in order, and Messages lists the message texts.
    const struct {
        const char* Name;
        QString Card;
        int Choice;
        bool Accepted;
        int MemberID;
        QStringList Dialogs;
        QStringList Messages;
    } cases[] = {
        {"a swipe with full-width sentinels", u"；A1？"_s, 0, true, 1, {u"DlgShowMemberCard"_s}, {}},
        {"no such card", u"999"_s, 0, true, 0, {u"DlgShowMemberCard"_s}, {u"找不到会员卡, 请重试!"_s}},
        {"number of one, code of another: the second chosen, a lost card the window does not give",
         u"0000012345"_s,
         1,
         false,
         0,
         {u"DlgShowMemberCard"_s, u"DlgSelectMoreMember"_s},
         {lost}},
        {"the choice cancelled",
         u"0000012345"_s,
         -1,
         true,
         0,
         {u"DlgShowMemberCard"_s, u"DlgSelectMoreMember"_s},
         {}},
    };
    for (const auto& c : cases) {
        // A fresh handler for each case starts Dialogs and Messages empty.
        TScopedModalHandler handler(SwipeThenOK(c.Card, c.Choice));
        int memberID = 0;
        // An empty QChar opens the card box with nothing in it, unlike the FFirstChar seeding in
        // the focus test below.
        EXPECT_EQ(TUIMan::ShowMemberCard(memberID, QChar()), c.Accepted) << c.Name;
        EXPECT_EQ(memberID, c.MemberID) << c.Name;
        EXPECT_EQ(handler.Dialogs, c.Dialogs) << c.Name;
        QStringList messages;
        for (const TMessageRequest& m : handler.Messages) messages << m.Text;
        EXPECT_EQ(messages, c.Messages) << c.Name;
    }
}

TEST_F(MemberLookupWindowsTest, TheChooserNamesTheNumberOfCardsAndTheMemberGroupShowsTheChoice) {
    TDlgShowMemberCard dialog;
    QString caption;
    // Accepting without touching the grid leaves its first row current, and that row holds member
    // 1.
    TScopedModalHandler handler([&caption](QDialog& ADialog) {
        caption = ADialog.windowTitle();
        return int(QDialog::Accepted);  // the first row stays current
    });
    dialog.EditCardCode->setText(u"0000012345"_s);
    dialog.btnSwipeOK->click();
    // "0000012345" is member 1's card number and member 2's card code, so the caption counts two
    // cards.
    EXPECT_EQ(caption, u"找到 2 张会员卡, 请选择"_s);
    EXPECT_EQ(dialog.CurrentMemberID(), 1);
    EXPECT_EQ(dialog.EditMemberName->text(), u"王小美"_s);
    // 120.5 is shown with the currency sign and two decimals.
    EXPECT_EQ(dialog.EditBalance->text(), u"￥120.50"_s);
    EXPECT_EQ(dialog.EditCardState->text(), u"正常"_s);
    // The card box is emptied after a successful swipe, ready for the next card.
    EXPECT_TRUE(dialog.EditCardCode->text().isEmpty());
}

TEST_F(MemberLookupWindowsTest, AKeywordFindsTheMemberAndAMissKeepsItForCorrection) {
    TDlgShowMemberCard dialog;
    TScopedModalHandler handler;
    // Page 1 of pcLookup is the keyword page, which btnFind searches.
    dialog.pcLookup->setCurrentIndex(1);
    dialog.EditKey->setText(u"赵"_s);
    dialog.btnFind->click();
    EXPECT_EQ(dialog.CurrentMemberID(), 3);
    // A hit clears the keyword, while a miss, below, keeps it and shows no member.
    EXPECT_TRUE(dialog.EditKey->text().isEmpty());

    dialog.EditKey->setText(u"钱"_s);
    dialog.btnFind->click();
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"找不到会员卡, 请重试!"_s);
    EXPECT_EQ(dialog.EditKey->text(), u"钱"_s);
    EXPECT_EQ(dialog.CurrentMemberID(), 0);

    // An emoji would reach the database as "?": refused before any search.
    dialog.EditKey->setText(u"赵\U0001F600"_s);
    dialog.btnFind->click();
    ASSERT_EQ(handler.Messages.size(), 2);
    EXPECT_EQ(handler.Messages[1].Text, u"关键词里有无法识别的字符，不能查找，请重新输入。"_s);
    EXPECT_EQ(dialog.CurrentMemberID(), 0);
}

// A card reader types into whatever has the focus: the dialog sends its keys to the card box, and its
// Enter looks the card up.
TEST_F(MemberLookupWindowsTest, ASwipeStartsTheLookUpWhereverTheFocusIs) {
    TScopedModalHandler handler;  // a box shown by mistake must not wait for a person
    TDlgShowMemberCard dialog;
    // The first character passed in is written into the card box when the dialog starts, as the
    // check below shows.
    dialog.FFirstChar = u'A';
    dialog.InitByMemberID(3);
    dialog.show();
    // The dialog must be the active window before the key routing can be checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.CurrentMemberID(), 3);
    EXPECT_EQ(dialog.EditCardCode->text(), u"A"_s);

    dialog.EditCardNo->setFocus();
    // Keys go, one at a time, to whichever widget has the focus. Typing "A" then "1" leaves "A1"
    // rather than "AA1", so the redirected swipe replaces the seeded character.
    for (const QChar c : u"A1"_s) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    EXPECT_EQ(dialog.EditCardCode->text(), u"A1"_s);
    EXPECT_TRUE(dialog.EditCardCode->hasFocus());
    QTest::keyClick(dialog.EditCardCode, Qt::Key_Return);
    EXPECT_TRUE(handler.Messages.isEmpty());
    EXPECT_EQ(dialog.CurrentMemberID(), 1);
    // After a successful lookup the focus moves from the card box to the card number box.
    EXPECT_TRUE(dialog.EditCardNo->hasFocus());
    EXPECT_TRUE(dialog.isVisible());  // Enter in the card box looks up; it does not close the dialog

    QTest::keyClick(dialog.EditCardNo, Qt::Key_Return);  // anywhere else Enter is OK
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// "历史记录查询" opens the history of the member shown, whether the dialog was opened for a member or found
// one itself, and nothing while no member is shown.
TEST_F(MemberLookupWindowsTest, TheHistoryButtonOpensTheHistoryOfTheMemberShown) {
    QStringList titles;
    // History windows are recorded by title and closed. In the loss-report window the handler
    // presses its history button before closing it.
    TScopedModalHandler handler([&titles](QDialog& ADialog) {
        if (qobject_cast<TDlgMemberHistory*>(&ADialog)) {
            titles << ADialog.windowTitle();
            return int(QDialog::Rejected);
        }
        if (auto* lossReport = qobject_cast<TDlgReportLossCard*>(&ADialog)) lossReport->btnHistory->click();
        return int(QDialog::Rejected);
    });
    // The loss report for member 2 opens its history from inside that dialog.
    TUIMan::MemberOperate_ReportLossCard(2);
    EXPECT_EQ(titles, QStringList{u"明细记录（会员卡号：0000000002   会员姓名：李丽）"_s});

    titles.clear();
    TDlgShowMemberCard dialog;
    // While no member is shown, the history button opens nothing.
    dialog.btnHistory->click();
    EXPECT_TRUE(titles.isEmpty()) << "no member shown yet";
    dialog.EditCardCode->setText(u"C3"_s);
    dialog.btnSwipeOK->click();
    dialog.btnHistory->click();
    EXPECT_EQ(titles, QStringList{u"明细记录（会员卡号：0000000003   会员姓名：赵敏）"_s});

    // With the member dataset closed there is no member to show, so no history window opens and
    // the count stays at one.
    dialog.QueryMember.Close();
    EXPECT_FALSE(TUIMan::ShowMemberHistory_ByDataSet(dialog.QueryMember));
    EXPECT_EQ(titles.size(), 1);
}
