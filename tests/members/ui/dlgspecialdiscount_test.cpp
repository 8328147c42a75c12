/*
 * Tests the dialog that edits the two discount rates for one item type. The tests cover how Init
 * fills it, that OK takes any finite number (the level editor checks the range), that text,
 * infinity and very large numbers are refused with a message naming the box, and that Cancel
 * leaves the values as Init set them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "members/ui/dlgspecialdiscount.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

TEST(DlgSpecialDiscount, InitShowsTheEntry) {
    TDlgSpecialDiscount dialog;
    EXPECT_EQ(dialog.windowTitle(), u"特殊类别折扣率"_s);
    // Init takes the type name and the two rates; each rate is shown with two decimals, so 0.8
    // reads "0.80" and 1 reads "1.00".
    dialog.Init(u"服务\\美甲"_s, 0.8, 1);
    EXPECT_EQ(dialog.EditTypeName->text(), u"服务\\美甲"_s);
    EXPECT_TRUE(dialog.EditTypeName->isReadOnly());
    EXPECT_EQ(dialog.cboDiscount1->currentText(), u"0.80"_s);
    EXPECT_EQ(dialog.cboDiscount2->currentText(), u"1.00"_s);
    EXPECT_TRUE(dialog.cboDiscount1->isEditable());
    // The second box offers four preset rates, the last of them 0.70.
    EXPECT_EQ(dialog.cboDiscount2->count(), 4);
    EXPECT_EQ(dialog.cboDiscount2->itemText(3), u"0.70"_s);
    EXPECT_DOUBLE_EQ(dialog.Discount1(), 0.8);
    EXPECT_DOUBLE_EQ(dialog.Discount2(), 1);
}

TEST(DlgSpecialDiscount, OKAcceptsAnyNumberTheEditorCanJudge) {
    const struct {
        QString Typed1;
        QString Typed2;
        double Discount1;
        double Discount2;
    } rows[] = {
        {u"0.75"_s, u"0.9"_s, 0.75, 0.9},
        {u"1.5"_s, u"-1"_s, 1.5, -1},  // the range is the level editor's check
    };
    // The second row shows that 1.5 and −1 pass here, since this dialog checks only that the text
    // is a usable number.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Typed1.toStdString());
        TDlgSpecialDiscount dialog;
        dialog.Init(u"商品\\X"_s, 1, 1);
        TScopedModalHandler handler([&row](QDialog& ADialog) {
            auto& shown = dynamic_cast<TDlgSpecialDiscount&>(ADialog);
            shown.cboDiscount1->setEditText(row.Typed1);
            shown.cboDiscount2->setEditText(row.Typed2);
            shown.btnOK->click();
            return shown.result();
        });
        // Exec runs the dialog modally through the handler and returns the code the handler gives.
        EXPECT_EQ(TModalRunner::Exec(dialog), QDialog::Accepted);
        EXPECT_TRUE(handler.Messages.isEmpty());
        EXPECT_DOUBLE_EQ(dialog.Discount1(), row.Discount1);
        EXPECT_DOUBLE_EQ(dialog.Discount2(), row.Discount2);
    }
}

TEST(DlgSpecialDiscount, ARateThatIsNoSensibleNumberIsRefusedNamingItsBox) {
    // 1e9 parses as a number but is refused like text, and so is infinity.
    for (const QString& typed : {u"abc"_s, u"inf"_s, u"1e9"_s}) {
        TDlgSpecialDiscount dialog;
        dialog.Init(u"商品\\X"_s, 1, 1);
        TScopedModalHandler handler([&typed](QDialog& ADialog) {
            auto& shown = dynamic_cast<TDlgSpecialDiscount&>(ADialog);
            shown.cboDiscount2->setEditText(typed);
            shown.btnOK->click();
            return shown.result();
        });
        EXPECT_NE(TModalRunner::Exec(dialog), QDialog::Accepted) << typed.toStdString();
        ASSERT_EQ(handler.Messages.size(), 1) << typed.toStdString();
        // The message names the second box by its caption, the rate used when the card holds no
        // money.
        EXPECT_TRUE(handler.Messages[0].Text.contains(u"卡里没钱时的折扣率"_s))
            << handler.Messages[0].Text.toStdString();
    }
}

TEST(DlgSpecialDiscount, CancelIsRejected) {
    TDlgSpecialDiscount dialog;
    dialog.Init(u"商品\\X"_s, 0.9, 1);
    TScopedModalHandler handler;  // rejects
    EXPECT_EQ(TModalRunner::Exec(dialog), QDialog::Rejected);
    // After a cancel, the rate still reads 0.9 as Init set it.
    EXPECT_DOUBLE_EQ(dialog.Discount1(), 0.9);
}
