/*
 * Drives the package catalogue window and the package sale dialog the way staff would, against the
 * shared database AnyDB. TypePackage fills in and saves one package in the catalogue window, and
 * Catalogue reads back what was stored. Each test then checks the stored rows, the card balance
 * and the messages that TScopedModalHandler collected while it was in scope. The sale tests save
 * their package straight to the catalogue first. A handler lambda then presses the sell dialog's
 * buttons when TUIMan::SellPackage shows it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "app/uiman.h"
#include "data/anydbfirebird.h"
#include "data/dataset/dataset.h"
#include "members/member.h"
#include "model/service.h"
#include "packages/heldpackage.h"
#include "packages/package.h"
#include "packages/ui/dlgpackages.h"
#include "packages/ui/dlgsellpackage.h"
#include "payments/ui/paymethodpanel.h"
#include "support/catalogue.h"
#include "support/issuedmember.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

// A card with 300 yuan, and 手部护理 and 法式美甲 in the catalogue.
class PackageWindowsTest : public ::testing::Test {
protected:
    // Each test starts from member 1 with a balance of 300 and two services in FServices, which
    // the catalogue window lists as rows of its items table.
    void SetUp() override {
        IssueMember(*AnyDB, {.MemberID = 1, .CardNo = u"000001"_s, .Balance = 300});
        AddService(FServices, u"手部护理"_s, u"护理"_s, 30);
        AddService(FServices, u"法式美甲"_s, u"美甲"_s, 50);
    }

    // The owner types a package into the catalogue window and saves it.
    void TypePackage(TDlgPackages& AWindow, const QString& AName, const QString& APrice,
                     const QString& AHandCareUses) {
        // Each call starts from btnNew, so the refused attempts and the final one are each typed
        // as a new package.
        AWindow.btnNew->click();
        AWindow.EditName->setText(AName);
        AWindow.EditPrice->setText(APrice);
        AWindow.EditValidDays->setText(u"365"_s);
        // Only the 手部护理 row is ticked and given a use count; the loop finds that row by the name
        // in colService rather than by its position.
        for (int row = 0; row < AWindow.tblItems->rowCount(); ++row) {
            if (AWindow.tblItems->item(row, TDlgPackages::colService)->text() != u"手部护理"_s) continue;
            AWindow.tblItems->item(row, TDlgPackages::colService)->setCheckState(Qt::Checked);
            AWindow.tblItems->item(row, TDlgPackages::colUses)->setText(AHandCareUses);
        }
        AWindow.btnSave->click();
    }

    // EXPECT_TRUE is used rather than ASSERT_TRUE because gtest's fatal assertions only work in
    // functions returning void; a failed load still returns whatever the list holds.
    QList<TPackage> Catalogue() {
        QList<TPackage> packages;
        EXPECT_TRUE(TPackageCatalogue::Load(*AnyDB, packages));
        return packages;
    }

    TTestGlobals FGlobals;
    TServiceList FServices;
};

}  // namespace

// The first two saves are refused, one for a price below zero and one for zero uses, and each
// shows one message; only the third, with 10 uses at 240, reaches the database.
TEST_F(PackageWindowsTest, TheOwnerSavesAPackageAndARefusedOneIsNotStored) {
    TScopedModalHandler handler;
    TDlgPackages window(FServices);
    TypePackage(window, u"10次手部护理"_s, u"-1"_s, u"10"_s);
    TypePackage(window, u"10次手部护理"_s, u"240"_s, u"0"_s);
    // Neither refused save may leave a row behind.
    EXPECT_TRUE(Catalogue().isEmpty());
    ASSERT_EQ(handler.Messages.size(), 2);
    EXPECT_EQ(handler.Messages[0].Text, u"“价格”不能小于0！"_s);
    EXPECT_EQ(handler.Messages[1].Text, u"服务项目“手部护理”的次数必须大于0！"_s);

    TypePackage(window, u"10次手部护理"_s, u"240"_s, u"10"_s);
    ASSERT_EQ(Catalogue().size(), 1);
    // UsesText renders each service entry as count × name.
    EXPECT_EQ(Catalogue()[0].UsesText(), u"10 × 手部护理"_s);
    EXPECT_EQ(window.lstPackages->currentItem()->text(), u"10次手部护理"_s) << "the saved package is shown";
    // The price typed as 240 is shown back with two decimals once the saved package is selected.
    EXPECT_EQ(window.EditPrice->text(), u"240.00"_s);
}

// Sold from the card at 240, the card keeps 300 − 240 = 60 and the member holds one package with
// all 10 uses left.
TEST_F(PackageWindowsTest, ACashierSellsAPackagePaidFromTheCard) {
    TPackage package{0, u"10次手部护理"_s, 240, 365, 0, {{u"手部护理"_s, 10}}};
    // Saved directly rather than typed, so this test depends only on the sell dialog.
    ASSERT_TRUE(TPackageCatalogue::Save(*AnyDB, package));
    // The lambda stands in for the cashier: it chooses payment from the card, presses OK and
    // returns the dialog's result as the modal outcome.
    TScopedModalHandler handler([](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TDlgSellPackage&>(ADialog);
        dialog.rbCard->setChecked(true);
        dialog.btnOK->click();
        return dialog.result();
    });
    EXPECT_TRUE(TUIMan::SellPackage(1));
    ASSERT_FALSE(handler.Messages.isEmpty());
    // The sale confirmation is the last message shown, so it is read with last() rather than by
    // index.
    EXPECT_EQ(handler.Messages.last().Text, u"张三已购买次卡“10次手部护理”。"_s);
    TMember card;
    ASSERT_TRUE(card.LoadByMemberID(*AnyDB, 1));
    EXPECT_EQ(card.Balance, 60);
    QList<THeldPackage> packages;
    ASSERT_TRUE(THeldPackage::LoadOfMember(*AnyDB, 1, true, packages));
    ASSERT_EQ(packages.size(), 1);
    EXPECT_EQ(packages[0].UsesLeft, 10);
}

// Paid by WeChat with a part in cash: a second part that is no amount is refused naming its box and sells
// nothing; typed again, the sale's shares are stored and the card keeps its balance.
TEST_F(PackageWindowsTest, ACashierSellsAPackagePaidByTwoMethods) {
    TPackage package{0, u"10次手部护理"_s, 240, 365, 0, {{u"手部护理"_s, 10}}};
    ASSERT_TRUE(TPackageCatalogue::Save(*AnyDB, package));
    // The dialog opens with rbMethods checked. MethodButtons[1] picks method 2, and the first
    // entry of cboSecondMethod is method 1, as the stored shares below show.
    TScopedModalHandler handler([](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TDlgSellPackage&>(ADialog);
        TPayMethodPanel& panel = *dialog.PayMethodPanel;
        EXPECT_TRUE(dialog.rbMethods->isChecked());
        panel.MethodButtons[1]->click();
        panel.chkSecond->setChecked(true);
        panel.cboSecondMethod->setCurrentIndex(0);
        panel.EditSecondAmount->setText(u"abc"_s);
        // This first OK meets the non-numeric amount and is refused, leaving the dialog open, so
        // the lambda can fix the box and press OK again.
        dialog.btnOK->click();
        // Checked between the two presses, so it sees the database right after the refusal.
        QList<THeldPackage> held;
        EXPECT_TRUE(THeldPackage::LoadOfMember(*AnyDB, 1, true, held) && held.isEmpty())
            << "a refused split sells nothing";
        panel.EditSecondAmount->setText(u"40"_s);
        dialog.btnOK->click();
        return dialog.result();
    });
    EXPECT_TRUE(TUIMan::SellPackage(1));
    // Exactly two messages: the refusal naming 第二种方式金额 and the sale confirmation.
    ASSERT_EQ(handler.Messages.size(), 2);
    EXPECT_EQ(handler.Messages[0].Text, u"“第二种方式金额”必须是一个数字！"_s);
    EXPECT_EQ(handler.Messages[1].Text, u"张三已购买次卡“10次手部护理”。"_s);
    TMember card;
    ASSERT_TRUE(card.LoadByMemberID(*AnyDB, 1));
    // Paid by methods, the card keeps its full 300.
    EXPECT_EQ(card.Balance, 300);
    // Kind 4 rows hold this sale's shares; ordered by MethodID, method 1 has the typed 40 and
    // method 2 has the 240 − 40 = 200 left.
    const std::unique_ptr<TDataSet> shares =
        AnyDB->DoSelect_DataSet(u"select MethodID, Amount from t_Payment where Kind = 4 order by MethodID"_s);
    EXPECT_EQ(shares->AllRowValues(), (QList<QVariantList>{{1, 40.0}, {2, 200.0}}));
}
