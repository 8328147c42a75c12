/*
 * Drives the settings window as a user would, clicking its buttons and typing into its boxes, then
 * checks what each action leaves in the t_Sys table, read back through AnyDB. Dialogs the window
 * opens, such as the new-password and recharge-rule dialogs, are answered by a
 * TScopedModalHandler. The same handler answers the message boxes the window raises, so it must be
 * in scope while the click that opens them runs. Each test gets a fresh TTestGlobals from the
 * fixture. Rows a test changes are written and committed through Exec before the window is built,
 * so that the window sees them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/ui/dlgputmoneyrule.h"
#include "model/sys.h"
#include "settings/ui/dlginputnewpassword.h"
#include "settings/ui/formsetting.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

class FormSettingTest : public ::testing::Test {
protected:
    // Runs a statement and commits at once. A failing ASSERT returns only from this helper and
    // marks the test failed, so the calling test carries on.
    static void Exec(const QString& ASQL) {
        ASSERT_TRUE(AnyDB->DoExecNonQuery(ASQL)) << AnyDB->LastError().toStdString();
        ASSERT_TRUE(AnyDB->CommitTrans());
    }
    // Reads one column of t_Sys as text. The select has no where clause, so it relies on the table
    // holding a single row.
    static QString Stored(const QString& AColumn) {
        return AnyDB->DoSelect_ScalarStr(u"select "_s + AColumn + u" from t_Sys"_s);
    }

    // A fixture member, so it is set up before each test body and torn down after it.
    TTestGlobals globals;
};

// Types APassword into every showing of the new-password dialog.
TScopedModalHandler::TDialogHandler TypePassword(const QString& APassword) {
    // The lambda holds its own copy of APassword. The reference dynamic_cast throws std::bad_cast
    // if any other dialog shows, which fails the test.
    return [APassword](QDialog& ADialog) {
        dynamic_cast<TDlgInputNewPassword&>(ADialog).EditPwd->setText(APassword);
        return int(QDialog::Accepted);
    };
}

}  // namespace

// With every t_Sys row whose SysID is above zero deleted, OK must insert the row with key 1 rather
// than update nothing. The first page's defaults are checked before anything is typed.
TEST_F(FormSettingTest, OkOnADatabaseWithoutSettingsCreatesTheRow) {
    Exec(u"delete from t_Sys where SysID>0"_s);
    TScopedModalHandler handler;
    TFormSetting window;
    EXPECT_EQ(window.cboPrinterName->itemText(0), u"默认打印机"_s);
    EXPECT_EQ(window.tvMenu->topLevelItemCount(), 7);
    EXPECT_EQ(window.tvMenu->currentItem()->text(0), u"店铺信息"_s);
    window.EditClubName->setText(u"丽人美甲"_s);
    window.EditPaperWidth->setText(u"42"_s);
    window.btnOK->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(handler.Messages.isEmpty());
    const auto row = AnyDB->DoSelect_DataSet(u"select * from t_Sys"_s);
    ASSERT_EQ(row->RecordCount(), 1);
    EXPECT_EQ(row->FieldByName(u"SysID"_s)->AsInteger(), 1);
    EXPECT_EQ(row->FieldByName(u"Club_Name"_s)->AsString(), u"丽人美甲"_s);
    EXPECT_EQ(row->FieldByName(u"Paper_Width"_s)->AsInteger(), 42);
    // Every numeric setting the test left alone, flags included, must read back as the text 0.
    for (const QString& zero : {u"Paper_Top"_s, u"Backup_Interval_Minutes"_s, u"Is_Print_CheckOut"_s,
                                u"PutMoney_Rule_Used"_s, u"Point_Qty_When_Checkout"_s})
        EXPECT_EQ(row->FieldByName(zero)->AsString(), u"0"_s) << zero.toStdString();
    // The main window's next refresh reads them.
    ASSERT_TRUE(Sys->LoadFromDB());
    EXPECT_EQ(Sys->ClubName, u"丽人美甲"_s);
    EXPECT_EQ(Sys->PaperWidth, 42);
}

// In both rounds the typed password reaches the form's box. Only the round ending in OK writes it
// to Boss_Pwd; the Cancel round must leave the value read at the start.
TEST_F(FormSettingTest, NewOwnerPasswordIsStoredOnlyOnOk) {
    const QString stored = Stored(u"Boss_Pwd"_s);
    for (const bool ok : {false, true}) {
        TFormSetting window;
        {
            // Scoped to the password button's click only; its block ends before OK or Cancel is
            // pressed.
            TScopedModalHandler handler(TypePassword(u"4321"_s));
            window.btnInputPwdBoss->click();
        }
        EXPECT_EQ(window.EditBossPwd->text(), u"4321"_s);
        (ok ? window.btnOK : window.btnCancel)->click();
        EXPECT_EQ(Stored(u"Boss_Pwd"_s), ok ? u"4321"_s : stored);
    }
}

// Each refused width raises exactly one message naming the paper-width box and leaves the window
// unaccepted, so the same window takes the next case. Cancel at the end must write neither the
// width nor the club name typed earlier.
TEST_F(FormSettingTest, RefusedNumberNamesItsBoxAndKeepsTheWindowOpen) {
    const struct {
        QString Width;
        QString Said;
    } Cases[] = {
        {u"abc"_s, u"“打印纸张宽度”必须是一个数字！"_s},
        {u"35.5"_s, u"“打印纸张宽度”必须是0到200之间的整数！"_s},
        {u"-3"_s, u"“打印纸张宽度”必须是0到200之间的整数！"_s},
    };
    const QString stored = Stored(u"Paper_Width"_s);
    TFormSetting window;
    window.EditClubName->setText(u"改过"_s);
    for (const auto& c : Cases) {
        window.EditPaperWidth->setText(c.Width);
        // A new handler per case, so Messages holds only the box raised by this click.
        TScopedModalHandler handler;
        window.btnOK->click();
        ASSERT_EQ(handler.Messages.size(), 1);
        EXPECT_EQ(handler.Messages[0].Text, c.Said);
        EXPECT_NE(window.result(), QDialog::Accepted);
    }
    window.btnCancel->click();
    EXPECT_EQ(Stored(u"Paper_Width"_s), stored);
    EXPECT_NE(Stored(u"Club_Name"_s), u"改过"_s);
}

// Starts with recharge rules switched on and an empty rule text. Modify on an empty list opens the
// rule dialog at zero and adds what it returns. Unticking the switch hides the list and the add
// button, yet OK still stores the rule as 100=10 with the switch at 0.
TEST_F(FormSettingTest, RechargeRulesAreEditedAndKeptWhileSwitchedOff) {
    Exec(u"update t_Sys set PutMoney_Rule='', PutMoney_Rule_Used=1 where SysID>0"_s);
    TFormSetting window;
    EXPECT_FALSE(window.lvPutRule->isHidden());
    {
        // "修改" on an empty list adds a rule.
        TScopedModalHandler handler([](QDialog& ADialog) {
            auto& dialog = dynamic_cast<TDlgPutMoneyRule&>(ADialog);
            EXPECT_EQ(dialog.AcceptMoney(), 0);
            dialog.SetAcceptMoney(100);
            dialog.SetPresentMoney(10);
            return int(QDialog::Accepted);
        });
        window.btnRuleModify->click();
    }
    ASSERT_EQ(window.lvPutRule->topLevelItemCount(), 1);
    EXPECT_EQ(window.lvPutRule->topLevelItem(0)->text(0), u"充100送10"_s);
    // The box starts ticked because the row had PutMoney_Rule_Used=1, so this click unticks it.
    window.cbxPutMoneyRuleUsed->click();
    EXPECT_TRUE(window.lvPutRule->isHidden());
    EXPECT_TRUE(window.btnRuleAdd->isHidden());
    window.btnOK->click();
    EXPECT_EQ(Stored(u"PutMoney_Rule"_s), u"100=10"_s);
    EXPECT_EQ(Stored(u"PutMoney_Rule_Used"_s), u"0"_s);
}

// The rule boxes follow the stored switches as read when the window is built: hidden for 0, shown
// for 1.
TEST_F(FormSettingTest, RuleBoxesShowOnlyWhileTheirRulesAreOnFromTheStart) {
    for (const bool on : {false, true}) {
        // The same %1 fills both columns; int(on) gives 0, then 1.
        Exec(u"update t_Sys set Point_Rule_Used=%1, PutMoney_Rule_Used=%1 where SysID>0"_s.arg(int(on)));
        TFormSetting window;
        EXPECT_EQ(!window.EditPointQtyWhenPutMoney->isHidden(), on);
        EXPECT_EQ(!window.lvPutRule->isHidden(), on);
    }
}

// Text typed into the backup-interval combo box is stored verbatim, 0 included. The box is cleared
// first because keyClicks types after what is already there.
TEST_F(FormSettingTest, TypedChoicesAreKeptAsTyped) {
    TFormSetting window;
    for (const QString& typed : {u"2"_s, u"0"_s}) {
        window.cboBackupInterval->lineEdit()->clear();
        QTest::keyClicks(window.cboBackupInterval->lineEdit(), typed);
        window.btnOK->click();
        EXPECT_EQ(Stored(u"Backup_Interval_Minutes"_s), typed);
    }
}

// Starts from two stored rules separated by CR LF. Adding a rule for an amount already listed asks
// a yes/no question, and only Yes replaces that rule's bonus. Modifying one rule into another's
// amount asks too and merges the two into one.
TEST_F(FormSettingTest, ADoubleClickedRuleIsEditedAndARuleForATakenAmountReplacesItOnlyIfAgreed) {
    Exec(
        u"update t_Sys set PutMoney_Rule='100=10'||ascii_char(13)||ascii_char(10)||'500=80', "
        u"PutMoney_Rule_Used=1 where SysID>0"_s);
    TFormSetting window;
    // Collects the list's item texts in order, for comparing with the expected lists.
    const auto rules = [&window] {
        QStringList texts;
        for (int i = 0; i < window.lvPutRule->topLevelItemCount(); ++i)
            texts << window.lvPutRule->topLevelItem(i)->text(0);
        return texts;
    };
    // Builds a dialog handler that fills in both amounts and accepts.
    const auto typeRule = [](int AAccept, int APresent) {
        return [AAccept, APresent](QDialog& ADialog) {
            auto& dialog = dynamic_cast<TDlgPutMoneyRule&>(ADialog);
            dialog.SetAcceptMoney(AAccept);
            dialog.SetPresentMoney(APresent);
            return int(QDialog::Accepted);
        };
    };
    {
        // The rule double-clicked is the one the dialog shows.
        int shownAccept = 0;
        TScopedModalHandler handler([&shownAccept](QDialog& ADialog) {
            shownAccept = dynamic_cast<TDlgPutMoneyRule&>(ADialog).AcceptMoney();
            return int(QDialog::Rejected);
        });
        // The second item is made current as well as passed to the signal, so the window finds the
        // same rule either way.
        QTreeWidgetItem* second = window.lvPutRule->topLevelItem(1);
        window.lvPutRule->setCurrentItem(second);
        emit window.lvPutRule->itemDoubleClicked(second, 0);
        EXPECT_EQ(shownAccept, 500);
    }
    // Round one answers No and the list stays as it was. Round two answers Yes: the 100 rule's
    // bonus becomes 20 and the rule keeps first place.
    for (const auto& [answer, after] : {std::pair{int(IDNO), QStringList{u"充100送10"_s, u"充500送80"_s}},
                                        std::pair{int(IDYES), QStringList{u"充100送20"_s, u"充500送80"_s}}}) {
        // The second function answers the confirmation box with this round's answer.
        TScopedModalHandler handler(typeRule(100, 20), [answer](const TMessageRequest&) { return answer; });
        window.btnRuleAdd->click();
        ASSERT_EQ(handler.Messages.size(), 1);
        EXPECT_EQ(handler.Messages[0].Flags, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(rules(), after);
    }
    {
        // Modifying 500 into 100 asks too, and leaves one rule for 100.
        TScopedModalHandler handler(typeRule(100, 30), [](const TMessageRequest&) { return int(IDYES); });
        // The 500 rule is selected and changed to 100 with Yes, so it disappears and only the
        // edited 100 rule is left.
        window.lvPutRule->setCurrentItem(window.lvPutRule->topLevelItem(1));
        window.btnRuleModify->click();
        EXPECT_EQ(handler.Messages.size(), 1);
        EXPECT_EQ(rules(), QStringList{u"充100送30"_s});
    }
}
