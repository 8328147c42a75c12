/*
 * Drives the member level editor against the database. The tests add a level with its base rates
 * plus a special rate for one item type chosen from a popup menu, and check what is stored. They
 * cover the yes/no warnings for a rate above 1 or equal to 0, the outright refusal of a negative
 * rate, and the refusal to delete a level that issued cards still carry. The fixture's helpers run
 * committed SQL and find or list the actions of the type menu.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/ui/dlgspecialdiscount.h"
#include "members/ui/editmemberlevel.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

class EditMemberLevelTest : public ::testing::Test {
protected:
    // ASSERT in a void helper returns from the helper only, so a failed statement or commit is
    // reported but the test goes on.
    static void Exec(const QString& ASQL) {
        ASSERT_TRUE(AnyDB->DoExecNonQuery(ASQL)) << AnyDB->LastError().toStdString();
        ASSERT_TRUE(AnyDB->CommitTrans());
    }
    // Returns nullptr when no menu action has that text.
    static QAction* TypeItem(const TEditMemberLevel& AEditor, const QString& AText) {
        for (QAction* action : AEditor.PopupMenuType->actions()) {
            if (action->text() == AText) return action;
        }
        return nullptr;
    }
    // Separators are listed as "-" so the layout of the menu can be compared in one list.
    static QStringList MenuTexts(const TEditMemberLevel& AEditor) {
        QStringList texts;
        for (const QAction* action : AEditor.PopupMenuType->actions())
            texts << (action->isSeparator() ? u"-"_s : action->text());
        return texts;
    }

    TTestGlobals globals;
};

// Answers the special-discount dialog with the two rates.
TScopedModalHandler::TDialogHandler AnswerRates(const QString& ARate1, const QString& ARate2) {
    // Returns Accepted directly rather than pressing OK, so the dialog's own number check is not
    // run.
    return [ARate1, ARate2](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TDlgSpecialDiscount&>(ADialog);
        dialog.cboDiscount1->setEditText(ARate1);
        dialog.cboDiscount2->setEditText(ARate2);
        return int(QDialog::Accepted);
    };
}

}  // namespace

TEST_F(EditMemberLevelTest, NewLevelWithASpecialRateIsStoredWithItsRates) {
    // One service type and one goods type become the menu entries checked below, with services
    // first and a separator before goods.
    Exec(u"insert into t_Service (ServiceName, ServiceType) values ('Gel', '美甲')"_s);
    Exec(u"insert into t_Goods (GoodsName, GoodsType) values ('Top', '甲油')"_s);
    TEditMemberLevel editor;
    EXPECT_EQ(MenuTexts(editor), (QStringList{u"服务\\美甲"_s, u"-"_s, u"商品\\甲油"_s}));
    // Add switches the editor into detail mode with an editable name, every rate at 1.00 and no
    // special rates.
    editor.btnAdd->click();
    EXPECT_TRUE(editor.cboMemberLevelName->isEnabled());
    EXPECT_EQ(editor.cboServiceDiscount1->currentText(), u"1.00"_s);
    EXPECT_EQ(editor.cboGoodsDiscount2->currentText(), u"1.00"_s);
    EXPECT_EQ(editor.lvSpecialDiscount->topLevelItemCount(), 0);

    editor.cboMemberLevelName->setEditText(u"VIP会员"_s);
    editor.cboServiceDiscount1->setEditText(u"0.8"_s);
    {
        // The handler is scoped to answer only the discount dialog that the menu entry opens.
        TScopedModalHandler handler(AnswerRates(u"0.5"_s, u"0.6"_s));
        editor.btnSpecialAdd->click();
        TypeItem(editor, u"服务\\美甲"_s)->trigger();
    }
    ASSERT_EQ(editor.lvSpecialDiscount->topLevelItemCount(), 1);
    // The list shows both special rates with two decimals, joined by " / ".
    EXPECT_EQ(editor.lvSpecialDiscount->topLevelItem(0)->text(1), u"0.50 / 0.60"_s);
    // A type with a special rate already cannot be chosen again.
    editor.btnSpecialAdd->click();
    EXPECT_FALSE(TypeItem(editor, u"服务\\美甲"_s)->isEnabled());
    EXPECT_TRUE(TypeItem(editor, u"商品\\甲油"_s)->isEnabled());
    // Closes the menu that the second Add press opened, so the OK press goes to the editor.
    editor.PopupMenuType->hide();

    editor.btnOK->click();
    // A successful OK saves the level and leaves detail mode.
    EXPECT_FALSE(editor.InDetailMode());
    const auto row =
        AnyDB->DoSelect_DataSet(u"select * from t_Member_Level where MemberLevelName='VIP会员'"_s);
    ASSERT_EQ(row->RecordCount(), 1);
    EXPECT_EQ(row->FieldByName(u"MemberLevelName"_s)->AsString(), u"VIP会员"_s);
    EXPECT_EQ(row->FieldByName(u"ServiceDiscount1"_s)->AsFloat(), 0.8);
    EXPECT_EQ(row->FieldByName(u"GoodsDiscount1"_s)->AsFloat(), 1.0);
    // The special rate is stored as text, one line per type ending in CR LF, with the type name
    // and both rates at two decimals.
    EXPECT_EQ(row->FieldByName(u"SpecialDiscountTexts"_s)->AsString(), u"0,美甲=0.50,0.60\r\n"_s);

    // Changing the level shows its special rates; its name stays fixed.
    editor.btnModify->click();
    // When a level is modified its name cannot be changed, since rows are looked up by name.
    EXPECT_FALSE(editor.cboMemberLevelName->isEnabled());
    ASSERT_EQ(editor.lvSpecialDiscount->topLevelItemCount(), 1);
    EXPECT_EQ(editor.lvSpecialDiscount->topLevelItem(0)->text(0), u"服务\\美甲"_s);
}

TEST_F(EditMemberLevelTest, UnusualRatesAreStoredOnlyAfterTheOwnerAgrees) {
    const struct {
        QString Rate;
        QString Caption;
        QString Begins;
    } Cases[] = {
        {u"1.20"_s, u"折扣率设置错误！"_s, u"折扣率设置错误！折扣率不能大于1"_s},
        {u"0"_s, u"折扣率！"_s, u"发现折扣率为0，折扣率为0表示免费！"_s},
    };
    // One editor is reused for both cases, each adding a new level.
    TEditMemberLevel editor;
    for (const auto& c : Cases) {
        editor.btnAdd->click();
        // The rate text doubles as the level name, so each case has its own row to read back
        // below.
        editor.cboMemberLevelName->setEditText(c.Rate);
        editor.cboGoodsDiscount2->setEditText(c.Rate);
        // No keeps the editor in detail mode without saving, and Yes then saves the same entry.
        for (const int answer : {IDNO, IDYES}) {
            // No dialog is expected, only the warning, which is answered with the current answer.
            TScopedModalHandler handler({}, [answer](const TMessageRequest&) { return answer; });
            editor.btnOK->click();
            ASSERT_EQ(handler.Messages.size(), 1) << c.Rate.toStdString();
            EXPECT_EQ(handler.Messages[0].Caption, c.Caption);
            EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR | MB_YESNO);
            EXPECT_TRUE(handler.Messages[0].Text.startsWith(c.Begins));
            EXPECT_TRUE(handler.Messages[0].Text.endsWith(u"继续保存吗？"_s));
            EXPECT_EQ(editor.InDetailMode(), answer == IDNO);
        }
        // The stored rate reads back as a number, so "1.20" comes back as "1.2".
        EXPECT_EQ(
            AnyDB->DoSelect_ScalarStr(u"select GoodsDiscount2 from t_Member_Level where MemberLevelName=:N"_s,
                                      u"N"_s, c.Rate),
            c.Rate == u"0"_s ? u"0"_s : u"1.2"_s);
    }
    // A negative rate is refused outright.
    editor.btnAdd->click();
    editor.cboMemberLevelName->setEditText(u"负"_s);
    editor.cboServiceDiscount2->setEditText(u"-0.5"_s);
    TScopedModalHandler handler;
    // A negative rate gets a single error with no question asked, and the editor stays in detail
    // mode.
    editor.btnOK->click();
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"“卡里没钱时的折扣率”不能小于0！"_s);
    EXPECT_TRUE(editor.InDetailMode());
}

TEST_F(EditMemberLevelTest, LevelThatCardsCarryIsKeptNamingTheirNumbers) {
    // Listed first: the list runs from the highest service rate down.
    Exec(u"insert into t_Member_Level (MemberLevelName, ServiceDiscount1) values ('VIP', 2)"_s);
    Exec(u"insert into t_Member (MemberID, CardNo, MemberLevelName) values (1, 'A102', 'VIP')"_s);
    // The card with the lower-case 'vip' is also listed, so the level name is matched without
    // regard to case; the numbers are sorted, A101 before A102.
    Exec(u"insert into t_Member (MemberID, CardNo, MemberLevelName) values (2, 'A101', 'vip')"_s);
    TEditMemberLevel editor;
    // The editor starts on the VIP row, which is the one the delete acts on.
    ASSERT_EQ(editor.DataSetMain.FieldByName(u"MemberLevelName"_s)->AsString(), u"VIP"_s);
    TScopedModalHandler handler;
    editor.btnDelete->click();
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text,
              u"您已经发放过〖VIP〗，无法删除！\r\n\r\n级别为〖VIP〗的会员卡号如下：\r\nA101,A102"_s);
    EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
    // The refused level is still in the table.
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Member_Level where MemberLevelName='VIP'"_s),
              1);
}
