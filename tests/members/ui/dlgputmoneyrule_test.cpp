/*
 * Checks the recharge rule dialog, where a recharge amount and its bonus are typed. The tests
 * cover which pairs OK accepts, which it refuses (moving the focus to the box to fix and selecting
 * its text), and the rule that the caller's values change only when the dialog is accepted. They
 * also check that the boxes take only digits and that a read-only box shows the amount plus the
 * bonus.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/uiman.h"
#include "members/ui/dlgputmoneyrule.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

// The box OK sends the cashier back to, if any.
enum class TRefused { None, Accept, Present };

}  // namespace

TEST(PutMoneyRuleDialog, OkTakesOnlyARuleItCanHold) {
    TTestGlobals globals;
    // Zero recharge and a negative bonus are refused without a message, an empty, non-numeric or
    // over-999999 entry is refused with a message naming its box, and a zero bonus or 999999 in
    // both boxes is accepted.
    const struct {
        const char16_t* Accept;
        const char16_t* Present;
        TRefused Refused;
        const char16_t* Message;  // empty: no message
    } cases[] = {
        {u"100", u"10", TRefused::None, u""},
        {u"100", u"0", TRefused::None, u""},
        {u"999999", u"999999", TRefused::None, u""},
        {u"0", u"10", TRefused::Accept, u""},
        {u"100", u"-5", TRefused::Present, u""},
        {u"", u"10", TRefused::Accept, u"“客人充值”必须是一个数字！"},
        {u"100", u"", TRefused::Present, u"“赠送”必须是一个数字！"},
        {u"inf", u"10", TRefused::Accept, u"“客人充值”必须是一个数字！"},
        {u"1000000", u"10", TRefused::Accept, u"“客人充值”不能大于999999！"},
        {u"100", u"1000000", TRefused::Present, u"“赠送”不能大于999999！"},
    };
    for (const auto& c : cases) {
        const QString typedAccept = QString::fromUtf16(c.Accept);
        const QString typedPresent = QString::fromUtf16(c.Present);
        SCOPED_TRACE((typedAccept + u" / "_s + typedPresent).toStdString());
        TScopedModalHandler handler([&](QDialog& ADialog) {
            auto& dialog = dynamic_cast<TDlgPutMoneyRule&>(ADialog);
            dialog.EditAccept->setText(typedAccept);
            dialog.EditPresent->setText(typedPresent);
            dialog.btnOK->click();
            // A refused entry keeps the dialog open with the focus on the offending box and its
            // whole text selected, ready to be typed over.
            if (c.Refused != TRefused::None) {
                QLineEdit* box = c.Refused == TRefused::Accept ? dialog.EditAccept : dialog.EditPresent;
                EXPECT_EQ(dialog.focusWidget(), box);
                EXPECT_EQ(box->selectedText(), box->text());
            }
            return dialog.result();
        });
        // 7 and 3 are sentinels that show whether the call wrote anything back.
        int accept = 7;
        int present = 3;
        // The call returns true only for an accepted rule.
        EXPECT_EQ(TUIMan::Show_DlgPutMoneyRule(accept, present), c.Refused == TRefused::None);
        QStringList messages;
        for (const TMessageRequest& shown : handler.Messages) messages << shown.Text;
        // An empty Message string in the table means no message is expected.
        EXPECT_EQ(messages, c.Message[0] ? QStringList{QString::fromUtf16(c.Message)} : QStringList());
        const bool stored = c.Refused == TRefused::None;  // nothing of a refused entry comes back
        EXPECT_EQ(QString::number(accept), stored ? typedAccept : u"7"_s);
        EXPECT_EQ(QString::number(present), stored ? typedPresent : u"3"_s);
    }
}

TEST(PutMoneyRuleDialog, BoxesTakeDigitsAndShowWhatGoesOntoTheCard) {
    TTestGlobals globals;
    TDlgPutMoneyRule dialog;
    EXPECT_EQ(dialog.windowTitle(), u"充值规则"_s);
    EXPECT_EQ(dialog.EditFact->text(), u"0"_s);
    EXPECT_TRUE(dialog.EditFact->isReadOnly());
    dialog.EditAccept->clear();
    // Only digits get through: typing "-1a0.0" leaves "100".
    QTest::keyClicks(dialog.EditAccept, u"-1a0.0"_s);
    EXPECT_EQ(dialog.EditAccept->text(), u"100"_s);
    dialog.SetPresentMoney(10);
    // 100 recharged plus a bonus of 10 puts 110 on the card.
    EXPECT_EQ(dialog.FactMoney(), 110);
    dialog.EditPresent->setText(u"x"_s);  // no number reads as 0
    EXPECT_EQ(dialog.FactMoney(), 100);
}

// The dialog opens pre-filled with the caller's rule and its total, and rejecting it leaves the
// rule untouched.
TEST(PutMoneyRuleDialog, ShowsTheRuleItChanges) {
    TTestGlobals globals;
    QString shown;
    TScopedModalHandler handler([&](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TDlgPutMoneyRule&>(ADialog);
        shown =
            dialog.EditAccept->text() + u' ' + dialog.EditPresent->text() + u' ' + dialog.EditFact->text();
        // Rejects without editing or pressing anything.
        return int(QDialog::Rejected);
    });
    int accept = 500;
    int present = 80;
    EXPECT_FALSE(TUIMan::Show_DlgPutMoneyRule(accept, present));
    // 500 recharged plus 80 bonus shows a total of 580.
    EXPECT_EQ(shown, u"500 80 580"_s);
    EXPECT_EQ(accept, 500);
}
