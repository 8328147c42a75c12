/*
 * Runs the shift windows end to end from the main form. Logging in with a float opens a shift, the
 * handover dialog counts the drawer and prints a slip, the next login opens a new shift, and the
 * owner's shift list shows the closed one. The fixture logs cashier 0 in with 200.00 and adds a
 * 128.00 service and a member. WorkTheShift then sells the service once by WeChat and once in cash
 * and puts 300.00 on the card by Alipay. Dialogs the form opens are driven by TScopedModalHandler
 * callbacks, which also collect the message boxes and the names of the dialogs shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/mainform.h"
#include "checkout/checkout.h"
#include "core/clock.h"
#include "core/format.h"
#include "data/anydbfirebird.h"
#include "members/cardmoney.h"
#include "members/cardtrans.h"
#include "model/pointrule.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/order.h"
#include "payments/ui/dlgpaymethods.h"
#include "payments/ui/dlgshifthandover.h"
#include "payments/ui/dlgshiftlist.h"
#include "reports/businessreport.h"
#include "settings/ui/dlginputbosspwd.h"
#include "support/issuedmember.h"
#include "support/ui/login.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

// Method IDs as stored in payments; an empty choice means cash.
constexpr int WeChat = 2, Alipay = 3;

// Logs in as the cashier at ACashierIndex with AFloat in the drawer.
TScopedModalHandler::TDialogHandler LogInWithFloat(int ACashierIndex, const QString& AFloat) {
    // Both values are captured by copy, so the handler stays valid after this call returns. The
    // float is typed before the dialog is handed on to LogInAs.
    return [ACashierIndex, AFloat](QDialog& ADialog) {
        auto& login = dynamic_cast<TDlgLogin&>(ADialog);
        login.EditFloat->setText(AFloat);
        return LogInAs(ACashierIndex)(ADialog);
    };
}

// Answers the owner's password, then hands ADialog to AOnDialog.
TScopedModalHandler::TDialogHandler AsOwner(TScopedModalHandler::TDialogHandler AOnDialog) {
    // Any owner password prompt is answered and closed here, so AOnDialog only ever sees the other
    // dialogs.
    return [AOnDialog](QDialog& ADialog) {
        if (auto* owner = dynamic_cast<TDlgInputBossPwd*>(&ADialog)) {
            owner->EditPwd->setText(u"8888"_s);
            owner->btnOK->click();
            return owner->result();
        }
        return AOnDialog(ADialog);
    };
}

// Looks the caption up anywhere in the menu tree, exact matches only. A failed ASSERT_NE returns
// from this helper alone, not from the calling test.
void ClickMenu(TMainForm& AForm, const QString& ACaption) {
    QTreeWidgetItem* entry =
        AForm.tvMenu->findItems(ACaption, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(entry, nullptr) << ACaption.toStdString();
    AForm.tvMenu->setCurrentItem(entry);
    QApplication::processEvents();  // the entry runs once the click is handled
}

// The new cashier's first shift: one 法式美甲 (128.00) by WeChat, one in cash, and 300.00 put on a card by
// Alipay.
class ShiftWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler must exist before FormCreate, which asks for the login that opens the first
        // shift with 200.00 in the drawer.
        TScopedModalHandler login(LogInWithFloat(0, u"200.00"_s));
        ASSERT_TRUE(FForm.FormCreate());
        FForm.show();
        ASSERT_TRUE(AnyDB->DoExecNonQuery(
            u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('法式美甲', '美甲', 128)"_s));
        ASSERT_TRUE(AnyDB->CommitTrans());
        ServiceList->LoadFromDB(*AnyDB);
        IssueMember(*AnyDB, {.MemberID = 1});
    }

    // Builds the order in the database and in memory, then checks it out through TCheckOut with
    // the program as its source. OutID reuses the order number, so each AOrderID must be new.
    void Sell(int AOrderID, const TPayChoice& AChoice) {
        ASSERT_TRUE(AnyDB->DoExecNonQuery(u"insert into t_Order (OrderID) values (%1)"_s.arg(AOrderID)));
        ASSERT_TRUE(AnyDB->DoExecNonQuery(
            u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty) values (%1, %1, '法式美甲', 1)"_s
                .arg(AOrderID)));
        ASSERT_TRUE(AnyDB->CommitTrans());
        TOrder order;
        order.OrderID = AOrderID;
        order.ServiceOutList().LoadFromDB_ByOrderID(*AnyDB, AOrderID);
        TCheckOut checkout(*AnyDB, TCheckOutSources::Program());
        checkout.SetOrder(order);
        // The money is computed before the pay choice is set, and Confirm must report a commit.
        checkout.ComputerMoney1();
        checkout.PayChoice = AChoice;
        ASSERT_EQ(checkout.Confirm(), TCheckOutResult::Committed);
    }

    // After this, the drawer should hold the 200.00 float plus 128.00 in cash, 328.00 in all; the
    // WeChat sale and the Alipay recharge stay out of it.
    void WorkTheShift() {
        Sell(1, {WeChat});
        Sell(2, {});
        TMember card;
        TMemberTrans trans;
        ASSERT_TRUE(card.LoadByMemberID(*AnyDB, 1));
        // The recharge payment carries the current shift, so it shows on this shift's slip.
        ASSERT_TRUE(TMoneyPut::Recharge(*AnyDB, card, 300, 0, 300, Sys->CashierName, TClock::Now(),
                                        TPointRules(), trans, {{{Alipay, 300, {}}}, Sys->ShiftID}));
    }

    TTestProgramFolder FFolder;
    TMainForm FForm;
};

}  // namespace

TEST_F(ShiftWindowsTest, TheHandoverCountsTheDrawerPrintsAndTheNextLoginOpensTheNextShift) {
    // Kept so the next login can be seen to open a later shift.
    const int firstShift = Sys->ShiftID;
    ASSERT_GT(firstShift, 0);
    WorkTheShift();

    QString slip, difference;
    TScopedModalHandler handler([&](QDialog& ADialog) {
        // A count of abc is refused with a number message and keeps the dialog open. A count of
        // 328 then matches the expected cash, so the difference reads 0.00.
        if (auto* handover = dynamic_cast<TDlgShiftHandover*>(&ADialog)) {
            handover->EditCount->setText(u"abc"_s);
            handover->btnOK->click();
            handover->EditCount->setText(u"328"_s);
            difference = handover->lblDifference->text();
            handover->btnOK->click();
            slip = handover->MemoSlip->toPlainText();
            return handover->result();
        }
        // The only other dialog is the login after the handover, taken by cashier index 1.
        return LogInAs(1)(ADialog);
    });
    ClickMenu(FForm, u"交班"_s);
    EXPECT_EQ(handler.Dialogs, (QStringList{u"DlgShiftHandover"_s, u"DlgLogin"_s}));
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"“清点现金”必须是一个数字！"_s);
    EXPECT_EQ(difference, u"0.00"_s);
    QStringList lines;
    // Spacing on the slip is collapsed so each line compares as single-spaced words.
    for (const QString& line : slip.split(u'\n')) lines << line.simplified();
    // Sales and recharges per method, then the float, the expected cash (200 + 128), the count and
    // the difference.
    for (const QString& line :
         {u"现金 128.00 0.00"_s, u"微信 128.00 0.00"_s, u"支付宝 0.00 300.00"_s, u"备用金 200.00"_s,
          u"应有现金 328.00"_s, u"清点现金 328.00"_s, u"差额 0.00"_s})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << slip.toStdString();
    // The second cashier is now logged in, and exactly one shift is still open.
    EXPECT_EQ(Sys->CashierName, u"收银员002"_s);
    EXPECT_GT(Sys->ShiftID, firstShift);
    EXPECT_EQ(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Shift where ClosedBy is null"_s), 1);
    AnyDB->CommitTrans();

    // The business report splits the day's takings the same way.
    TBusinessReport report;
    // The report covers the clock's current day as both its start and its end.
    const QDate today = DateTimeToQDateTime(TClock::Now()).date();
    ASSERT_TRUE(report.Load(*AnyDB, {today, today}));
    // Only the cash sale counts as paid in cash; the float is not takings.
    EXPECT_DOUBLE_EQ(report.Totals().PaidInCash, 128);
    QStringList figures;
    for (const TReportDocument::TFigure& figure : report.Document().Figures)
        figures << figure.Label + u' ' + figure.Value;
    EXPECT_TRUE(figures.contains(u"微信支付 128.00"_s)) << figures.join(u'\n').toStdString();
    EXPECT_TRUE(figures.contains(u"充值实收支付宝 300.00"_s));

    // The owner sees the shift with its difference and its slip.
    TScopedModalHandler owner(AsOwner([&](QDialog& ADialog) {
        // Column 1 holds the cashier and column 7 the difference; returning Rejected just closes
        // the list.
        auto& list = dynamic_cast<TDlgShiftList&>(ADialog);
        EXPECT_EQ(list.gridShifts->rowCount(), 1);
        EXPECT_EQ(list.gridShifts->item(0, 1)->text(), u"收银员001"_s);
        EXPECT_EQ(list.gridShifts->item(0, 7)->text(), u"0.00"_s);
        EXPECT_EQ(list.MemoSlip->toPlainText(), slip);
        return int(QDialog::Rejected);
    }));
    ClickMenu(FForm, u"交班记录"_s);
    // The owner's password prompt comes before the list opens.
    EXPECT_EQ(owner.Dialogs, (QStringList{u"DlgInputBossPwd"_s, u"DlgShiftList"_s}));
}

TEST_F(ShiftWindowsTest, AFloatThatIsNoAmountIsRefusedAndAShiftLeftOpenIsClosedAtTheNextStart) {
    // This shift is never handed over, so a second main form starting now finds it still open.
    WorkTheShift();
    TMainForm again;
    QString leftOpenTitle;
    // A float of 1e9 is over the 1000000 limit and is refused, and then 150 passes. The notice
    // about the shift left open comes after that refusal, and the handover for it counts 320.
    TScopedModalHandler handler([&](QDialog& ADialog) {
        if (auto* handover = dynamic_cast<TDlgShiftHandover*>(&ADialog)) {
            leftOpenTitle = handover->windowTitle();
            handover->EditCount->setText(u"320"_s);
            handover->btnOK->click();
            return handover->result();
        }
        auto& login = dynamic_cast<TDlgLogin&>(ADialog);
        login.EditFloat->setText(u"1e9"_s);
        LogInAs(1)(ADialog);
        login.EditFloat->setText(u"150"_s);
        return LogInAs(1)(ADialog);
    });
    ASSERT_TRUE(again.FormCreate());
    ASSERT_EQ(handler.Messages.size(), 2);
    EXPECT_EQ(handler.Messages[0].Text, u"“备用金”不能大于1000000！"_s);
    EXPECT_TRUE(handler.Messages[1].Text.startsWith(u"上一班（收银员001，"_s))
        << handler.Messages[1].Text.toStdString();
    EXPECT_EQ(leftOpenTitle, u"为上一班交班"_s);
    const std::unique_ptr<TDataSet> shifts = AnyDB->DoSelect_DataSet(
        u"select CashierName, OpenFloat, ClosedBy, CountedCash, ExpectedCash, LeftOpen from t_Shift order by ShiftID"_s);
    ASSERT_EQ(shifts->RecordCount(), 2);
    // Row 0 is the old shift, closed by the new cashier: 320 counted against 328 expected, and
    // marked as left open.
    EXPECT_EQ(shifts->RowValues(0), (QVariantList{u"收银员001"_s, 200.0, u"收银员002"_s, 320.0, 328.0, 1}));
    // The new shift keeps its 150 float and stays open.
    EXPECT_EQ(shifts->RowValue(1, 1).toDouble(), 150);
    EXPECT_TRUE(shifts->RowValue(1, 2).isNull());
    AnyDB->CommitTrans();
}

// Edits the pay methods through their dialog, then checks what a fresh list loads from the
// database.
TEST(PayMethodsWindow, TheOwnerRenamesHidesAndAddsMethods) {
    TTestGlobals globals;
    TDlgPayMethods dialog;
    ASSERT_EQ(dialog.lstMethods->count(), 5);
    TScopedModalHandler handler;
    dialog.lstMethods->setCurrentRow(0);
    EXPECT_FALSE(dialog.btnHide->isEnabled()) << "cash is never hidden";
    dialog.lstMethods->setCurrentRow(1);
    // Row 1 is renamed and then hidden; the hide button turns into an enable button.
    dialog.EditName->setText(u"微信支付"_s);
    dialog.btnRename->click();
    dialog.btnHide->click();
    EXPECT_EQ(dialog.btnHide->text(), u"启用"_s);
    // A name already in the list is refused with one message, while a new name is added and
    // selected.
    dialog.EditName->setText(u"支付宝"_s);
    dialog.btnAdd->click();
    dialog.EditName->setText(u"美团"_s);
    dialog.btnAdd->click();
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"“支付方式名称”已经有“支付宝”了！"_s);
    EXPECT_EQ(dialog.lstMethods->currentItem()->text(), u"美团"_s);
    TPayMethodList methods;
    ASSERT_TRUE(methods.LoadFromDB(*AnyDB));
    QStringList shown;
    for (const TPayMethod& method : methods.Shown()) shown << method.MethodName;
    // Shown leaves out the hidden method, and the new one comes last.
    EXPECT_EQ(shown, (QStringList{u"现金"_s, u"支付宝"_s, u"银行卡"_s, u"其他"_s, u"美团"_s}));
    // A hidden method can still be named by its ID and keeps its new name.
    EXPECT_EQ(methods.NameOf(2), u"微信支付"_s);
}
