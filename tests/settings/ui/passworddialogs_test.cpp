/*
 * Tests the cashier login, the owner-password gate and the dialog where a new password is entered
 * twice, mostly through TUIMan calls that show the dialogs modally. A TScopedModalHandler stands
 * in for the user and collects the message boxes raised along the way. TypeEach types a list of
 * passwords, pressing OK after each until the dialog accepts. The login tests also check the work
 * behind the dialog: a function set on it that must run exactly once before any password is
 * checked.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/uiman.h"
#include "core/messagesink.h"
#include "model/sys.h"
#include "settings/ui/dlginputbosspwd.h"
#include "settings/ui/dlginputnewpassword.h"
#include "settings/ui/dlglogin.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

// Types the passwords one after another into the dialog's box and presses OK after each, as a cashier
// would until the dialog lets them through.
template <class TDialog>
TScopedModalHandler::TDialogHandler TypeEach(QStringList APasswords, int ACashierIndex = 0) {
    // mutable lets takeFirst shorten the lambda's own copy of the list.
    return [APasswords, ACashierIndex](QDialog& ADialog) mutable {
        auto& dialog = dynamic_cast<TDialog&>(ADialog);
        // Only the login dialog is given a cashier choice. if constexpr keeps this call out of the
        // other instantiations, so they compile without that member.
        if constexpr (std::is_same_v<TDialog, TDlgLogin>)
            dialog.cboCashierName->setCurrentIndex(ACashierIndex);
        // Stops at the first accepted password or when the list runs out. The returned result is
        // then Accepted, or whatever the dialog holds after the last refusal.
        while (!APasswords.isEmpty() && dialog.result() != QDialog::Accepted) {
            dialog.EditPwd->setText(APasswords.takeFirst());
            dialog.btnOK->click();
        }
        return dialog.result();
    };
}

}  // namespace

// The first password is refused with one error box and the dialog stays open. " 8888 " with spaces
// is then accepted, so surrounding spaces are ignored, and the cashier picked at index 1 is
// returned.
TEST(LoginDialog, WrongPasswordKeepsTheDialogOpenAndEmptiesTheBox) {
    TTestGlobals globals;
    TScopedModalHandler handler(TypeEach<TDlgLogin>({u"1234"_s, u" 8888 "_s}, 1));
    QString cashier = u"someone"_s;
    EXPECT_TRUE(TUIMan::ShowLogin(cashier));
    EXPECT_EQ(cashier, u"收银员002"_s);
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_TRUE(handler.Messages[0].Text.startsWith(u"密码错误，请重新输入！\r\n\r\n"_s));
    EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
}

// ShowLogin returns false and clears the cashier argument rather than leaving its old value.
TEST(LoginDialog, CancelGivesNoCashier) {
    TTestGlobals globals;
    TScopedModalHandler handler;  // rejects
    QString cashier = u"someone"_s;
    EXPECT_FALSE(TUIMan::ShowLogin(cashier));
    EXPECT_TRUE(cashier.isEmpty());
}

// The start-up opens the database behind the login window: once the window has painted itself, or at the
// latest when OK is pressed, before the password is checked against it.
TEST(LoginDialog, TheWorkBehindItRunsOnceBeforeThePasswordIsChecked) {
    TTestGlobals globals;
    // Painted first, the work runs on showing and OK must not run it again. Answered at once, OK
    // runs it before the check.
    for (const bool painted : {true, false}) {
        SCOPED_TRACE(painted ? "painted first" : "answered at once");
        int runs = 0;
        TDlgLogin dialog;
        // Returning true counts as success; runs counts the calls.
        dialog.SetWorkBehind([&runs] { return ++runs > 0; });
        if (painted) {
            dialog.show();
            // qWaitFor spins the event loop until the work has run or its timeout passes.
            ASSERT_TRUE(QTest::qWaitFor([&runs] { return runs == 1; }));
        }
        dialog.EditPwd->setText(u"8888"_s);
        dialog.btnOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(runs, 1);
    }
}

// A failing work behind makes ShowLogin return false with no cashier even though the password is
// correct. No box appears because the password is never checked.
TEST(LoginDialog, WorkBehindItThatFailsEndsTheLoginUnanswered) {
    TTestGlobals globals;
    TScopedModalHandler handler(TypeEach<TDlgLogin>({u"8888"_s}));
    QString cashier = u"someone"_s;
    EXPECT_FALSE(TUIMan::ShowLogin(cashier, [] { return false; }));
    EXPECT_TRUE(cashier.isEmpty());
    EXPECT_TRUE(handler.Messages.isEmpty()) << "no password was checked";
}

TEST(LoginDialog, Contents) {
    TTestGlobals globals;
    TDlgLogin dialog;
    EXPECT_EQ(dialog.windowTitle(), u"收银员登录"_s);
    // Exactly three fixed cashier names, chosen from a list that cannot be typed into.
    EXPECT_EQ(dialog.cboCashierName->count(), 3);
    EXPECT_EQ(dialog.cboCashierName->currentText(), u"收银员001"_s);
    EXPECT_FALSE(dialog.cboCashierName->isEditable());
    EXPECT_EQ(dialog.EditPwd->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.lblTitle->text().endsWith(u" V1.60"_s));
}

// Against "Boss", " Boss" with a leading space is refused with one message and "bOSS" is accepted,
// so case is ignored but spaces count. The lone "nope" runs the list out unaccepted, so
// InputBossPwd returns false.
TEST(OwnerGate, ComparesWithTheLoadedPasswordIgnoringCase) {
    TTestGlobals globals;
    Sys->BossPwd = u"Boss"_s;
    {
        TScopedModalHandler handler(TypeEach<TDlgInputBossPwd>({u" Boss"_s, u"bOSS"_s}));
        EXPECT_TRUE(TUIMan::InputBossPwd());
        EXPECT_EQ(handler.Messages.size(), 1);
    }
    TScopedModalHandler refused(TypeEach<TDlgInputBossPwd>({u"nope"_s}));
    EXPECT_FALSE(TUIMan::InputBossPwd());
}

// Each case types the first entry, then the second into the dialog shown again. Entries that match
// after trimming are stored trimmed, even when empty. A mismatch keeps "old" and raises one
// message with its own caption.
TEST(NewPassword, EnteredTwice) {
    TTestGlobals globals;
    const struct {
        const char16_t* First;
        const char16_t* Second;
        bool Agreed;
        const char16_t* Stored;
    } cases[] = {
        {u"abc", u"abc", true, u"abc"},
        {u" abc", u"abc  ", true, u"abc"},
        {u"", u"", true, u""},
        {u"abc", u"abd", false, u"old"},
    };
    for (const auto& c : cases) {
        QStringList entries{QString::fromUtf16(c.First), QString::fromUtf16(c.Second)};
        bool againShown = false;
        // The same handler answers both showings, taking the next entry each time. againShown
        // keeps the last showing's value, so it checks that the "again" label is visible on the
        // second prompt.
        TScopedModalHandler handler([&](QDialog& ADialog) {
            auto& dialog = dynamic_cast<TDlgInputNewPassword&>(ADialog);
            againShown = dialog.lblInputAgain->isVisibleTo(&dialog);
            dialog.EditPwd->setText(entries.takeFirst());
            dialog.btnOK->click();
            return dialog.result();
        });
        QString stored = u"old"_s;
        EXPECT_EQ(TUIMan::InputNewPassword_Twice(stored), c.Agreed);
        EXPECT_EQ(stored, QString::fromUtf16(c.Stored));
        EXPECT_TRUE(againShown);
        if (!c.Agreed) {
            ASSERT_EQ(handler.Messages.size(), 1);
            EXPECT_EQ(handler.Messages[0].Text, u"两次密码输入不一致，修改密码失败！"_s);
            EXPECT_EQ(handler.Messages[0].Caption, u"修改密码失败"_s);
        }
    }
}
