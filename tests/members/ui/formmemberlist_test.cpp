/*
 * Tests the member list form: card and key-word searches, deleting rows and where the current row
 * moves, the lost-card list, operation buttons that do nothing without a member, history receipts,
 * the birthday column, paged loading for a member far down the list, a whole card round, and
 * changing a password. The fixture issues three cards before each test, and only the second has a
 * card code. Each test scripts the modal dialogs and message boxes through a handler that records
 * the names of the dialogs and the message texts, then checks the form's query, its current member
 * and the database.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "app/uiman.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/member.h"
#include "members/memberprocedure.h"
#include "members/ui/dlgchangecard.h"
#include "members/ui/dlgmemberhistory.h"
#include "members/ui/dlgmoneyput.h"
#include "members/ui/dlgnewmember.h"
#include "members/ui/dlgreportlosscard.h"
#include "members/ui/formmemberlist.h"
#include "model/memberlevel.h"
#include "settings/ui/dlginputnewpassword.h"
#include "support/issuedmember.h"
#include "support/ui/cardpassword.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

namespace {

class FormMemberListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Member names are what the key-word search matches, and only member 2 gets card code 77,
        // so typing 77 finds just that card.
        IssueMember(*AnyDB, {.MemberID = 1, .CardNo = u"000001"_s, .MemberName = u"王小美"_s});
        IssueMember(*AnyDB,
                    {.MemberID = 2, .CardNo = u"000002"_s, .CardCode = u"77"_s, .MemberName = u"李丽"_s});
        IssueMember(*AnyDB, {.MemberID = 3, .CardNo = u"000003"_s, .MemberName = u"赵敏"_s});
    }

    // Returns nullptr when no guide node has exactly that caption.
    QTreeWidgetItem* Node(const TFormMemberList& AForm, const QString& ACaption) {
        const QList<QTreeWidgetItem*> found = AForm.tvMemberGuide->findItems(ACaption, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    TTestGlobals FGlobals;
};

}  // namespace

TEST_F(FormMemberListTest, AKeyTypedOnTheGridStartsACardSearch) {
    // The handler answers the not-found message without any user action.
    TScopedModalHandler handler;
    TFormMemberList form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.QueryMember.RecordCount(), 3) << "all members at first";
    form.DBGridMember->setFocus();
    // A digit typed on the grid moves the focus to the card code box and is kept there, so a
    // second 7 makes "77".
    QTest::keyClicks(form.DBGridMember, u"7"_s);
    EXPECT_TRUE(form.EditCardCode->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), u"7"_s);
    EXPECT_EQ(form.EditCardCode->text(), u"77"_s);
    // Return searches by card code: the list narrows to member 2 and the box is cleared for the
    // next swipe.
    QTest::keyClick(form.EditCardCode, Qt::Key_Return);
    EXPECT_EQ(form.QueryMember.RecordCount(), 1);
    EXPECT_EQ(form.CurrentMemberID(), 2);
    EXPECT_TRUE(form.EditCardCode->text().isEmpty());

    // An unknown card code shows a message and leaves no current member, which reads as 0.
    form.EditCardCode->setText(u"404"_s);
    QTest::keyClick(form.EditCardCode, Qt::Key_Return);
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"找不到会员卡，请重新刷卡"_s);
    EXPECT_EQ(form.CurrentMemberID(), 0);

    // The key-word search finds the member whose name contains 赵, member 3.
    form.EditKey->setText(u"赵"_s);
    form.btnKeyFind->click();
    EXPECT_EQ(form.CurrentMemberID(), 3);
    form.close();
}

TEST_F(FormMemberListTest, DeletingTheLastRowSelectsThePreviousOne) {
    // Every message is answered Yes, which confirms the deletion.
    TScopedModalHandler handler({}, [](const TMessageRequest&) { return int(IDYES); });
    TFormMemberList form;
    form.QueryMember.Last();
    form.btnDelete->click();
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"真的要删除该会员吗？\r\n\r\n会员卡号：000003\r\n会员姓名：赵敏"_s);
    EXPECT_EQ(form.QueryMember.RecordCount(), 2);
    // After the last row, member 3, is deleted, the form moves to the row before it, member 2.
    EXPECT_EQ(form.CurrentMemberID(), 2);
    // Deleting the first row, member 1, moves the form to the row after it, which is member 2
    // again.
    form.QueryMember.First();
    form.btnDelete->click();
    EXPECT_EQ(form.CurrentMemberID(), 2) << "after a row that is not the last, the next one";
}

TEST_F(FormMemberListTest, ACardReportedLostIsListedUnderLostCards) {
    TScopedModalHandler handler([](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TDlgReportLossCard&>(ADialog);
        EXPECT_TRUE(dialog.rbNormal->isChecked());
        dialog.rbLost->setChecked(true);
        dialog.btnOK->click();
        return dialog.result();
    });
    TFormMemberList form;
    form.QueryMember.Locate(u"MemberID"_s, 2);
    form.btnLoss->click();
    EXPECT_EQ(form.CurrentMemberID(), 2) << "the list stays on the member";
    // Calc_IsLost shows 挂失中 (lost) as soon as the loss is reported, with no reload by the test.
    EXPECT_EQ(form.QueryMember.FieldByName(u"Calc_IsLost"_s)->AsString(), u"挂失中"_s);
    // The lost-cards node filters the list down to member 2.
    form.tvMemberGuide->setCurrentItem(Node(form, u"挂失卡"_s));
    ASSERT_EQ(form.QueryMember.RecordCount(), 1);
    EXPECT_EQ(form.CurrentMemberID(), 2);
}

TEST_F(FormMemberListTest, WithoutAMemberNoOperationOpens) {
    TScopedModalHandler handler;
    TFormMemberList form;
    // No card is lost, so the list is empty and there is no current member.
    form.tvMemberGuide->setCurrentItem(Node(form, u"挂失卡"_s));
    ASSERT_EQ(form.QueryMember.RecordCount(), 0);
    for (QPushButton* button : {form.btnModify, form.btnLoss, form.btnChangeCard, form.btnPutMoney,
                                form.btnDeduct, form.btnHistory, form.btnDelete, form.btnPassword})
        button->click();
    // No button opened a dialog or showed a message.
    EXPECT_TRUE(handler.Dialogs.isEmpty());
    EXPECT_TRUE(handler.Messages.isEmpty());
}

TEST_F(FormMemberListTest, TheHistoryOpensTheReceiptOfAPaymentOnly) {
    // Member 2 gets a recharge (type 1, no order) and a later payment (type 3, order 42).
    ASSERT_TRUE(
        AnyDB->DoExecNonQuery(u"insert into t_Member_Trans (TransID, MemberID, TransType, InMoney, OutMoney, "
                              u"OrderID, TransDateTime) "
                              "values (1, 2, 1, 100, 0, 0, '2024-02-29 18:00:00')"_s));
    ASSERT_TRUE(
        AnyDB->DoExecNonQuery(u"insert into t_Member_Trans (TransID, MemberID, TransType, InMoney, OutMoney, "
                              u"OrderID, TransDateTime) "
                              "values (2, 2, 3, 0, 50, 42, '2024-03-01 09:00:00')"_s));
    QStringList receipts;
    TScopedModalHandler handler([&receipts](QDialog& ADialog) {
        // Any dialog other than the history is a receipt and is recorded by its object name.
        auto* history = qobject_cast<TDlgMemberHistory*>(&ADialog);
        if (!history) {
            receipts << ADialog.objectName();
            return int(QDialog::Accepted);
        }
        EXPECT_EQ(history->windowTitle(), u"明细记录（会员卡号：000002   会员姓名：李丽）"_s);
        // Rows run oldest first, so row 1 is the later payment.
        EXPECT_EQ(history->QueryTrans.RecNo(), 1) << "on the newest";
        history->ShowReceipt();
        history->QueryTrans.First();
        history->ShowReceipt();
        return int(QDialog::Rejected);
    });
    // Given 0, the call opens no dialog and returns false.
    EXPECT_FALSE(TUIMan::ShowMemberHistory(0));
    EXPECT_TRUE(handler.Dialogs.isEmpty());
    TFormMemberList form;
    form.QueryMember.Locate(u"MemberID"_s, 2);
    form.btnHistory->click();
    EXPECT_EQ(receipts, QStringList{u"DlgBill"_s}) << "the recharge has no receipt";
}

// A card issued before birthdays were asked holds none: its cell stays empty rather than showing a date.
TEST_F(FormMemberListTest, AMemberWithoutBirthdayShowsAnEmptyCell) {
    // Member 3 has no birthday and member 1 has a known one, so both cases can be compared.
    ASSERT_TRUE(AnyDB->DoExecNonQuery(u"update t_Member set MemberBirth = null where MemberID = 3"_s));
    ASSERT_TRUE(
        AnyDB->DoExecNonQuery(u"update t_Member set MemberBirth = '1990-02-28' where MemberID = 1"_s));
    ASSERT_TRUE(AnyDB->CommitTrans());
    TScopedModalHandler handler;
    TFormMemberList form;
    const QAbstractItemModel* model = form.DBGridMember->model();
    int birthday = -1;
    // The birthday column is found by its header text rather than a fixed position.
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == u"生日"_s) birthday = column;
    ASSERT_GE(birthday, 0);
    const auto cellOf = [&](int AMemberID) {
        form.QueryMember.Locate(u"MemberID"_s, AMemberID);
        // RecNo serves as the model's row index after Locate moves the query.
        return model->index(form.QueryMember.RecNo(), birthday).data().toString();
    };
    EXPECT_EQ(cellOf(1), u"1990-02-28"_s);
    // A null birthday reads as an empty string, not as some default date.
    EXPECT_EQ(cellOf(3), QString());
}

// A card issued with the highest number among many: the list goes to it reading only its pages, and
// scrolling up reads the earlier ones in front, the view and the highlighted row staying where they were;
// Ctrl+Home and Ctrl+End go to the first and the last member.
TEST_F(FormMemberListTest, GoingBackToAMemberFarDownReadsOnlyItsPages) {
    // Members 4 up to count are inserted directly, so with the three from SetUp there are count
    // members, three pages in all.
    const int count = TMemberListQuery::PageSize * 3;
    for (int id = 4; id <= count; ++id)
        ASSERT_TRUE(AnyDB->DoExecNonQuery(
            u"insert into t_Member (MemberID, CardNo, MemberName, MemberLevelName, IsLost) "
            u"values (%1, '%2', '会员', '普通会员', 0)"_s.arg(id)
                .arg(QString::number(id).rightJustified(6, u'0'))));
    ASSERT_TRUE(AnyDB->CommitTrans());
    MemberLevelList->LoadFromDB(*AnyDB);
    // New cards are numbered from 999991 up, above every inserted number, so each new card sorts
    // last.
    int lastCardNo = 999990;
    TScopedModalHandler handler([&lastCardNo](QDialog& ADialog) {
        auto& wizard = dynamic_cast<TDlgNewMember&>(ADialog);
        wizard.btnNext->click();
        wizard.EditCardNo->setText(QString::number(++lastCardNo));
        wizard.EditMemberName->setText(u"新会员"_s);
        wizard.btnFinish->click();
        return wizard.result();
    });
    TFormMemberList form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.btnNewMember->click();
    const int issued = form.CurrentMemberID();
    EXPECT_EQ(issued, count + 1);
    // Jumping to the new card loads only about one page around it, not all count+1 rows.
    EXPECT_LE(form.QueryMember.RecordCount(), TMemberListQuery::PageSize + 1);
    const auto highlighted = [&form] {
        const QModelIndexList rows = form.DBGridMember->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows[0].row() : -1;
    };
    EXPECT_EQ(highlighted(), form.QueryMember.RecNo());

    const auto cardNoAt = [&form](int ARow) {
        return form.QueryMember.RowValue(ARow, form.QueryMember.FieldByName(u"CardNo"_s)->FieldNo())
            .toString();
    };
    QScrollBar* bar = form.DBGridMember->verticalScrollBar();
    // Each step scrolls to the top. The step has to read the page before, keep the same card at
    // the top of the view, and keep the current member and its highlight, until every row is
    // loaded.
    while (form.QueryMember.RecordCount() < count + 1) {
        const int rows = form.QueryMember.RecordCount();
        const QString topCardNo = cardNoAt(0);
        bar->setValue(bar->minimum());
        QCoreApplication::processEvents();
        ASSERT_GT(form.QueryMember.RecordCount(), rows) << "scrolling up reads the page before";
        EXPECT_EQ(cardNoAt(form.DBGridMember->rowAt(0)), topCardNo) << "the view stays on its rows";
        EXPECT_EQ(form.CurrentMemberID(), issued);
        EXPECT_EQ(highlighted(), form.QueryMember.RecNo());
    }
    QStringList cardNos;
    for (int row = 0; row < form.QueryMember.RecordCount(); ++row) cardNos << cardNoAt(row);
    // Sorted card numbers from "000001" onward show that each page was put in front in order, with
    // no gap and no duplicate.
    EXPECT_TRUE(std::is_sorted(cardNos.begin(), cardNos.end()));
    EXPECT_EQ(cardNos.first(), u"000001"_s);
    EXPECT_EQ(cardNos.size(), count + 1);

    // A second new card, count+2, reloads the list around it down to about a page.
    form.btnNewMember->click();
    ASSERT_LE(form.QueryMember.RecordCount(), TMemberListQuery::PageSize + 1);
    form.DBGridMember->setFocus();
    QTest::keyClick(form.DBGridMember, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(form.CurrentMemberID(), 1) << "Ctrl+Home goes to the first member of the list";
    EXPECT_EQ(highlighted(), 0);
    QTest::keyClick(form.DBGridMember, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End reaches the newest card, count+2, and still holds no more than one page.
    EXPECT_EQ(form.CurrentMemberID(), count + 2) << "Ctrl+End goes to the last member of the list";
    EXPECT_EQ(highlighted(), form.QueryMember.RecNo());
    EXPECT_LE(form.QueryMember.RecordCount(), TMemberListQuery::PageSize);
    form.close();
}

// A new cashier's round: a card issued with the wizard, found again by typing its number on the grid,
// recharged, reported lost, moved to a new card, and its history read.
TEST_F(FormMemberListTest, ACardFromIssueToHistory) {
    // The member levels are read from the database before the wizard opens.
    MemberLevelList->LoadFromDB(*AnyDB);
    QStringList history;
    TScopedModalHandler handler([&history](QDialog& ADialog) {
        if (auto* wizard = qobject_cast<TDlgNewMember*>(&ADialog)) {
            // The card code is framed by full-width ； and ？, and is stored as "00012345" without
            // them.
            wizard->EditCardCode1->setText(u"；00012345？"_s);
            wizard->btnNext->click();
            wizard->EditMemberName->setText(u"陈静"_s);
            wizard->btnFinish->click();
        } else if (auto* recharge = qobject_cast<TDlgMoneyPut*>(&ADialog)) {
            recharge->cboAccept->setEditText(u"500"_s);
            recharge->btnOK->click();
        } else if (auto* loss = qobject_cast<TDlgReportLossCard*>(&ADialog)) {
            loss->rbLost->setChecked(true);
            loss->btnOK->click();
        } else if (auto* change = qobject_cast<TDlgChangeCard*>(&ADialog)) {
            // The new card code has the ASCII ; and ? framing, which is stored stripped as well.
            change->EditNewCardCode->setText(u";00012399?"_s);
            change->EditNewCardNo->setText(u"00012399"_s);
            change->btnOK->click();
        } else if (auto* trans = qobject_cast<TDlgMemberHistory*>(&ADialog)) {
            for (trans->QueryTrans.First(); !trans->QueryTrans.Eof(); trans->QueryTrans.Next())
                history << trans->QueryTrans.FieldByName(u"Calc_InOutDesc"_s)->AsString();
        }
        // Each dialog returns its own result after the scripted presses; the history dialog is
        // only read.
        return ADialog.result();
    });
    TFormMemberList form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const auto field = [&form](const QString& AName) {
        return form.QueryMember.FieldByName(AName)->AsString();
    };

    form.btnNewMember->click();
    const int issued = form.CurrentMemberID();
    // Three members came from SetUp, so the issued card is member 4.
    ASSERT_EQ(issued, 4);
    EXPECT_EQ(field(u"CardCode"_s), u"00012345"_s);
    // The form moves off the new member so that the search below has to find it.
    form.QueryMember.First();

    form.DBGridMember->setFocus();
    // The first digit typed on the grid starts the card search, and the remaining digits go to
    // whatever widget has the focus.
    QTest::keyClick(form.DBGridMember, Qt::Key_0);
    QTest::keyClicks(QApplication::focusWidget(), u"0012345"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(form.QueryMember.RecordCount(), 1);
    EXPECT_EQ(form.CurrentMemberID(), issued);

    form.btnPutMoney->click();
    // The form stays on the member after the recharge.
    EXPECT_EQ(form.CurrentMemberID(), issued);
    EXPECT_EQ(form.QueryMember.FieldByName(u"Balance"_s)->AsFloat(), 500.0);

    form.btnLoss->click();
    EXPECT_EQ(field(u"Calc_IsLost"_s), u"挂失中"_s);
    form.tvMemberGuide->setCurrentItem(Node(form, u"挂失卡"_s));
    ASSERT_EQ(form.QueryMember.RecordCount(), 1);
    EXPECT_EQ(form.CurrentMemberID(), issued);
    form.btnPutMoney->click();  // refused while the card is lost
    EXPECT_EQ(form.QueryMember.FieldByName(u"Balance"_s)->AsFloat(), 500.0);

    // Changing the card moves the member to the new number and code, clears the lost state and
    // keeps the balance.
    form.btnChangeCard->click();
    EXPECT_EQ(form.CurrentMemberID(), issued);
    EXPECT_EQ(field(u"CardNo"_s), u"00012399"_s);
    EXPECT_EQ(field(u"CardCode"_s), u"00012399"_s);
    EXPECT_EQ(field(u"Calc_IsLost"_s), u"正常"_s) << "the new card is not lost";
    EXPECT_EQ(form.QueryMember.FieldByName(u"Balance"_s)->AsFloat(), 500.0);
    form.btnPutMoney->click();
    // 500 + 500 = 1000 on the new card.
    EXPECT_EQ(form.QueryMember.FieldByName(u"Balance"_s)->AsFloat(), 1000.0);

    form.btnHistory->click();
    // The history runs oldest first; the recharge refused while the card was lost left no line.
    EXPECT_EQ(history, (QStringList{u"充值 500元"_s, u"换卡补卡"_s, u"充值 500元"_s}));
    QStringList messages;
    for (const TMessageRequest& message : handler.Messages) messages << message.Text;
    // The messages come in order: first recharge, lost-card refusal, card change, second recharge.
    EXPECT_EQ(
        messages,
        (QStringList{u"成功充值500元。充值后卡内余额为500元。"_s,
                     u"会员卡00012345（陈静）挂失中，禁止使用。\r\n\r\n卡找回后请先取消挂失（会员卡列表-挂失/"
                     "取消），或者换卡补卡。"_s,
                     u"换卡成功!"_s, u"成功充值500元。充值后卡内余额为1000元。"_s}));
    form.close();
}

// Changing the password of a card that has one asks for the old one first; the owner's password stands in
// for a member who forgot theirs.
TEST_F(FormMemberListTest, ANewPasswordNeedsTheOldOneOrTheOwners) {
    // The card gets password 2468, so changing it asks for the old one first.
    ASSERT_TRUE(TMember::T_UpdatePassword(*AnyDB, 1, u"2468"_s) && AnyDB->CommitTrans());
    TScopedModalHandler handler([](QDialog& ADialog) {
        if (auto* old = dynamic_cast<TDlgCardPassword*>(&ADialog)) {
            // 1357 is not the card's password, and the retry message counts down from it.
            QStringList typed{u"1357"_s, u"8888"_s};
            return TypeCardPasswords(*old, typed);
        }
        auto& twice = dynamic_cast<TDlgInputNewPassword&>(ADialog);
        twice.EditPwd->setText(u"9753"_s);
        twice.btnOK->click();
        return twice.result();
    });
    TFormMemberList form;
    // The first row is member 1, the card with the password.
    form.QueryMember.First();
    ASSERT_EQ(form.CurrentMemberID(), 1);
    form.btnPassword->click();
    EXPECT_EQ(handler.Dialogs,
              (QStringList{u"DlgCardPassword"_s, u"DlgInputNewPassword"_s, u"DlgInputNewPassword"_s}));
    ASSERT_EQ(handler.Messages.size(), 2);
    // The wrong-password message counts two tries left.
    EXPECT_EQ(handler.Messages[1].Text, u"消费密码错误，请重新输入！还可以输入2次。"_s);
    // The stored hash matches that of 9753, so the new password was saved.
    EXPECT_EQ(AnyDB->DoSelect_Scalar(u"select PwdMD5 from t_Member where MemberID=1"_s).toString(),
              TMemberProcedure::GetPasswordMD5(u"9753"_s));
}
