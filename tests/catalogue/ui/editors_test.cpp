/*
 * Drives the goods, service and waiter editors the way a user would: pressing buttons, typing into
 * boxes and answering message boxes through TScopedModalHandler. It checks the rows written
 * through AnyDB, along with window titles, detail mode and the type tree. Each editor moves
 * between its list and a detail form. Add or Modify opens the form, OK saves and leaves it, and
 * Cancel or Escape leaves it unsaved. GoodsList and ServiceList are reloaded after rows are
 * inserted directly, before an editor is built on them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "catalogue/ui/editgoods.h"
#include "catalogue/ui/editservice.h"
#include "catalogue/ui/editwaiter.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/goods.h"
#include "model/service.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

class EditorsTest : public ::testing::Test {
protected:
    // Commits each statement so the inserted rows are in place before a list is loaded from them.
    static void Exec(const QString& ASQL) {
        ASSERT_TRUE(AnyDB->DoExecNonQuery(ASQL)) << AnyDB->LastError().toStdString();
        ASSERT_TRUE(AnyDB->CommitTrans());
    }
    // Flattens a query into one "a|b|c" string per row, with every value read as a string, so
    // whole rows compare in one expectation.
    static QStringList Rows(const QString& ASQL) {
        const auto rows = AnyDB->DoSelect_DataSet(ASQL);
        QStringList result;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            QStringList values;
            for (const TField* field : rows->Fields()) values << field->AsString();
            result << values.join(u'|');
        }
        return result;
    }
    // Fills the new service's boxes and presses "确定".
    static void AddService(TEditService& AEditor, const QString& AName, const QString& APrice,
                           const QString& ACommission = u"0"_s) {
        AEditor.btnAdd->click();
        AEditor.EditName->setText(AName);
        AEditor.EditPrice->setText(APrice);
        AEditor.EditCommission->setText(ACommission);
        AEditor.btnOK->click();
    }

    // As a fixture member it is built before each test body and outlives every editor created
    // inside it.
    TTestGlobals globals;
};

}  // namespace

TEST_F(EditorsTest, ServiceIsAddedModifiedAndRefusedWhenItsNameIsTakenInAnyCase) {
    TEditService editor;
    // The title counts the records listed, so it reads 共0条记录 before anything is saved.
    EXPECT_EQ(editor.windowTitle(), u"服务项目 [共0条记录]"_s);
    // Add opens the detail form with type 普通美甲, unit 次 and price 0 already filled in.
    editor.btnAdd->click();
    EXPECT_EQ(editor.windowTitle(), u"服务项目 [增加]"_s);
    EXPECT_EQ(editor.cboType->currentText(), u"普通美甲"_s);
    EXPECT_EQ(editor.cboUnit->currentText(), u"次"_s);
    EXPECT_EQ(editor.EditPrice->text(), u"0"_s);
    editor.EditName->setText(u"Gel"_s);
    editor.EditPrice->setText(u"88.5"_s);
    editor.EditCommission->setText(u"10"_s);
    editor.btnOK->click();
    // OK saves and returns to the list, and the title now counts one record. MarkedCommission has
    // no box here and is stored as 0.
    EXPECT_FALSE(editor.InDetailMode());
    EXPECT_EQ(editor.windowTitle(), u"服务项目 [共1条记录]"_s);
    EXPECT_EQ(
        Rows(u"select ServiceName, ServiceType, ServiceUnit, ServicePrice, Commission, MarkedCommission "
             u"from t_Service"_s),
        QStringList{u"Gel|普通美甲|次|88.5|10|0"_s});

    // Modify makes the name read-only, so a service can be repriced but not renamed.
    editor.btnModify->click();
    EXPECT_EQ(editor.windowTitle(), u"服务项目 [修改]"_s);
    EXPECT_TRUE(editor.EditName->isReadOnly());
    EXPECT_EQ(editor.EditPrice->text(), u"88.5"_s);
    editor.EditPrice->setText(u"98"_s);
    editor.btnOK->click();
    EXPECT_EQ(Rows(u"select ServiceName, ServicePrice from t_Service"_s), QStringList{u"Gel|98"_s});

    // The same name and its lower-case form are each refused with one message. The form stays in
    // detail mode with the typed name, and Cancel discards it, so only the first Gel remains.
    for (const QString& taken : {u"Gel"_s, u"gel"_s}) {
        TScopedModalHandler handler;
        AddService(editor, taken, u"1"_s);
        ASSERT_EQ(handler.Messages.size(), 1) << taken.toStdString();
        EXPECT_EQ(handler.Messages[0].Text, u"保存失败！数据重复 或者 数据不完整！"_s);
        EXPECT_EQ(handler.Messages[0].Caption, u"保存失败"_s);
        EXPECT_TRUE(editor.InDetailMode());
        EXPECT_EQ(editor.EditName->text(), taken);
        editor.btnCancel->click();
    }
    EXPECT_EQ(Rows(u"select ServiceName from t_Service"_s), QStringList{u"Gel"_s});
}

TEST_F(EditorsTest, BadEntriesAreRefusedNamingTheirBoxAndNothingIsStored) {
    const struct {
        QString Name;
        QString Price;
        QString Said;
        QString Commission = u"0"_s;
    } Cases[] = {
        {u"Gel"_s, u"abc"_s, u"“价格”必须是一个数字！"_s},
        {u"Gel"_s, u"inf"_s, u"“价格”必须是一个数字！"_s},
        {u"Gel"_s, u"-1"_s, u"“价格”不能小于0！"_s},
        {u"Gel"_s, u"1e9"_s, u"“价格”不能大于999999！"_s},
        {u"Gel 💅"_s, u"1"_s, u"名称中的“💅”无法保存，请改用其他字符。"_s},
        {QString(21, u'美'), u"1"_s, u"名称最多40个字节（一个汉字占两个字节），现在是42个字节。"_s},
        {u""_s, u"1"_s, u"保存失败！数据重复 或者 数据不完整！"_s},
        {u"Gel"_s, u"88"_s, u"“技师提成”不能高于“价格”！"_s, u"88.5"_s},
    };
    // Each case is one bad entry and the single message it draws. The price may be non-numeric or
    // infinite, below 0, or above 999999. The name may hold a character that cannot be stored,
    // exceed 40 bytes (each Chinese character counts two, so 21 make 42), or be empty, which is
    // reported like a duplicate. The commission may exceed the price.
    TEditService editor;
    for (const auto& c : Cases) {
        TScopedModalHandler handler;
        AddService(editor, c.Name, c.Price, c.Commission);
        ASSERT_EQ(handler.Messages.size(), 1) << c.Price.toStdString();
        EXPECT_EQ(handler.Messages[0].Text, c.Said);
        // A refused entry keeps the detail form open, so Cancel is needed before the next Add.
        EXPECT_TRUE(editor.InDetailMode());
        editor.btnCancel->click();
    }
    // None of the eight attempts leaves a row behind.
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Service"_s), 0);
}

TEST_F(EditorsTest, EscapeLeavesTheDetailFormUnsavedThenClosesTheWindow) {
    TEditWaiter editor;
    editor.show();
    editor.btnAdd->click();
    editor.EditWaiterName->setText(u"张三"_s);
    // Escape in the detail form only leaves the form, keeping the window open and saving nothing.
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_FALSE(editor.InDetailMode());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.windowTitle(), u"技师 [共0条记录]"_s);
    // Closing the window from the detail form only leaves the form.
    editor.btnAdd->click();
    // close() is refused while the form is open and leaves the form instead, so it takes a second
    // Escape to hide the window.
    EXPECT_FALSE(editor.close());
    EXPECT_FALSE(editor.InDetailMode());
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Waiter"_s), 0);
}

TEST_F(EditorsTest, ProgramClosedFromOutsideClosesAnEditorInItsDetailForm) {
    TEditWaiter editor;
    editor.btnAdd->click();
    editor.EditWaiterName->setText(u"张三"_s);
    // The zero-delay timer fires only once the modal loop inside TModalRunner::Exec runs, so
    // DismissAll reaches the editor while it is modal in its detail form. The editor must end
    // rejected and save nothing.
    QTimer::singleShot(0, [] { TModalRunner::DismissAll(); });
    EXPECT_EQ(TModalRunner::Exec(editor), QDialog::Rejected);
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Waiter"_s), 0);
}

TEST_F(EditorsTest, NewGoodsNamesLosePlainBracketsAndANewTypeGetsItsNode) {
    // The stored name uses full-width brackets, which a new entry would not keep.
    Exec(u"insert into t_Goods (GoodsName, GoodsType, OutPrice) values ('甲油（旧）', '甲油', 30)"_s);
    // The list is reloaded so the editor sees the inserted goods, and the new form then defaults
    // its type to the one in use, 甲油.
    GoodsList->LoadFromDB(*AnyDB);
    TEditGoods editor;
    editor.btnAdd->click();
    EXPECT_EQ(editor.cboType->currentText(), u"甲油"_s);
    {
        editor.EditName->setText(u"亮油（大）〔新〕"_s);
        editor.cboType->setEditText(u" 护理 "_s);
        editor.EditPrice->setText(u"45"_s);
        // Saving turns full-width （） and 〔〕 into plain parentheses and trims the spaces around the
        // type, as the stored row shows.
        editor.btnOK->click();
    }
    EXPECT_EQ(Rows(u"select GoodsName, GoodsType, OutPrice from t_Goods order by OutPrice"_s),
              (QStringList{u"甲油（旧）|甲油|30"_s, u"亮油(大)(新)|护理|45"_s}));
    // The new type gets exactly one node in the tree.
    const auto nodes = editor.tvType->findItems(u"护理"_s, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(nodes.size(), 1);
    // With "全部" selected the list stays on all goods.
    EXPECT_EQ(editor.tvType->currentItem()->text(0), u"全部"_s);
    EXPECT_EQ(editor.windowTitle(), u"商品信息 [共2条记录]"_s);

    // A stored name is kept as it is.
    ASSERT_TRUE(editor.DataSetMain.Locate(u"GoodsName"_s, u"甲油（旧）"_s));
    editor.btnModify->click();
    editor.EditPrice->setText(u"32"_s);
    editor.btnOK->click();
    EXPECT_EQ(Rows(u"select OutPrice from t_Goods where GoodsName='甲油（旧）'"_s), QStringList{u"32"_s});

    // The title follows the tree.
    editor.tvType->setCurrentItem(nodes[0]);
    EXPECT_EQ(editor.windowTitle(), u"商品信息 [共1条记录]"_s);
}

TEST_F(EditorsTest, DeletingAnItemOpenOrdersUseSaysHowManyAndKeepsTheirLines) {
    // The order line names the service GEL, so counting open orders matches names in any letter
    // case.
    Exec(u"insert into t_Service (ServiceName, ServicePrice) values ('Gel', 88)"_s);
    Exec(u"insert into t_Order (OrderID) values (1)"_s);
    Exec(
        u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty, OriginalOutPrice) "
        u"values (1, 1, 'GEL', 1, 88)"_s);
    ServiceList->LoadFromDB(*AnyDB);
    TEditService editor;
    {
        // Answering no leaves the service in place. The question counts one unpaid order and comes
        // with a warning icon and yes/no buttons.
        TScopedModalHandler handler({}, [](const TMessageRequest&) { return int(IDNO); });
        editor.btnDelete->click();
        ASSERT_EQ(handler.Messages.size(), 1);
        EXPECT_EQ(handler.Messages[0].Text,
                  u"还有1张未结账的单子用到它（单子上的名称和价格不变）。\r\n\r\n真的要删除吗？"_s);
        EXPECT_EQ(handler.Messages[0].Flags, MB_ICONWARNING | MB_YESNO);
    }
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Service"_s), 1);
    {
        // Answering yes deletes the service, while the order line keeps its name and original
        // price.
        TScopedModalHandler handler({}, [](const TMessageRequest&) { return int(IDYES); });
        editor.btnDelete->click();
    }
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Service"_s), 0);
    EXPECT_EQ(editor.windowTitle(), u"服务项目 [共0条记录]"_s);
    EXPECT_EQ(Rows(u"select ServiceName, OriginalOutPrice from t_Service_Out"_s), QStringList{u"GEL|88"_s});
}

TEST_F(EditorsTest, TheServiceTypeTreeFollowsSavesAndDeletions) {
    Exec(u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('手部护理', '护理', 60)"_s);
    ServiceList->LoadFromDB(*AnyDB);
    TEditService editor;
    // Collects the texts of the root's children in tree order.
    const auto nodes = [&editor] {
        QStringList texts;
        const QTreeWidgetItem* all = editor.tvType->topLevelItem(0);
        for (int i = 0; i < all->childCount(); ++i) texts << all->child(i)->text(0);
        return texts;
    };
    // Starting from the 护理 node shows that a save moves the selection to the new type's node.
    editor.tvType->setCurrentItem(
        editor.tvType->findItems(u"护理"_s, Qt::MatchExactly | Qt::MatchRecursive)[0]);

    // A new type is kept as typed, though the list offers "普通美甲", and gets its node at once.
    editor.btnAdd->click();
    editor.EditName->setText(u"光疗"_s);
    // The box is cleared and the character arrives as a key event with text but no key code, the
    // way an input method sends it. The saved type must stay that text rather than become the
    // listed 普通美甲 that begins with it.
    editor.cboType->lineEdit()->clear();
    // As an input method types it: a key event that carries the character.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"普"_s);
    QApplication::sendEvent(editor.cboType->lineEdit(), &press);
    editor.btnOK->click();
    EXPECT_EQ(Rows(u"select ServiceType from t_Service where ServiceName='光疗'"_s), QStringList{u"普"_s});
    EXPECT_EQ(nodes(), (QStringList{u"护理"_s, u"普"_s}));
    EXPECT_EQ(editor.tvType->currentItem()->text(0), u"普"_s);
    // The title counts the one service under the selected 普 node.
    EXPECT_EQ(editor.windowTitle(), u"服务项目 [共1条记录]"_s);

    // The last service of a type takes its node along; the list goes back to all services.
    {
        TScopedModalHandler handler({}, [](const TMessageRequest&) { return int(IDYES); });
        // Deleting 光疗, the only service of type 普, removes that node. The selection returns to 全部,
        // whose count is again one: the remaining 手部护理.
        editor.btnDelete->click();
    }
    EXPECT_EQ(nodes(), QStringList{u"护理"_s});
    EXPECT_EQ(editor.tvType->currentItem()->text(0), u"全部"_s);
    EXPECT_EQ(editor.windowTitle(), u"服务项目 [共1条记录]"_s);
}
