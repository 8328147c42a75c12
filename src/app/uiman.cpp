/*
 * Opens the program's modal windows and hands back what the user chose. Most methods build their
 * window on the stack, prepare it, run it through TModalRunner::Exec and read its results only
 * after acceptance, answering false, 0 or nothing otherwise. TUIManLauncher forwards the TLauncher
 * interface to these methods, so code that only sees TLauncher opens the same windows once
 * InstallLauncher(true) has run.
 */
#include "app/uiman.h"

#include <QLabel>
#include <QLineEdit>

#include "appointments/ui/formappointments.h"
#include "audit/ui/dlgledgercheck.h"
#include "backup/ui/dlgdatabaserestorefinished.h"
#include "catalogue/ui/editgoods.h"
#include "catalogue/ui/editservice.h"
#include "catalogue/ui/editwaiter.h"
#include "checkout/ui/dlgbill.h"
#include "checkout/ui/dlgcheckout.h"
#include "checkout/ui/dlgpaidorders.h"
#include "core/clock.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "data/dataset/dataset.h"
#include "members/ui/dlgchangecard.h"
#include "members/ui/dlgdeductmoney.h"
#include "members/ui/dlgmemberhistory.h"
#include "members/ui/dlgmodifymember.h"
#include "members/ui/dlgmoneyput.h"
#include "members/ui/dlgnewmember.h"
#include "members/ui/dlgputmoneyrule.h"
#include "members/ui/dlgreportlosscard.h"
#include "members/ui/dlgshowmembercard.h"
#include "members/ui/editmemberlevel.h"
#include "members/ui/formmemberlist.h"
#include "model/memberlevel.h"
#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/order.h"
#include "orders/ui/dlgorder.h"
#include "packages/ui/dlgpackages.h"
#include "packages/ui/dlgsellpackage.h"
#include "payments/ui/dlgpaymethods.h"
#include "payments/ui/dlgshiftlist.h"
#include "payments/ui/shiftdesk.h"
#include "reports/ui/dlgbusinessreport.h"
#include "reports/ui/dlgcommissionreport.h"
#include "settings/passwordrules.h"
#include "settings/ui/dlginputbosspwd.h"
#include "settings/ui/dlginputnewpassword.h"
#include "settings/ui/dlglogin.h"
#include "settings/ui/formsetting.h"
#include "widgets/launcher.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

// Each override passes its arguments straight to the TUIMan method of the same name.
class TUIManLauncher : public TLauncher {
public:
    bool ShowLogin(QString& ACashierName) override { return TUIMan::ShowLogin(ACashierName); }
    bool InputBossPwd() override { return TUIMan::InputBossPwd(); }
    bool InputNewPassword_Twice(QString& ANewPwd) override { return TUIMan::InputNewPassword_Twice(ANewPwd); }
    bool Show_DlgOrder(int& AOrderID, bool& IsCheckOut) override {
        return TUIMan::Show_DlgOrder(AOrderID, IsCheckOut);
    }
    bool Show_DlgOrder_ForBooking(int& AOrderID, bool& IsCheckOut, const QStringList& AServiceNames,
                                  const QString& AWaiterName) override {
        return TUIMan::Show_DlgOrder_ForBooking(AOrderID, IsCheckOut, AServiceNames, AWaiterName);
    }
    bool Show_DlgCheckout_ByOrderID(int AOrderID) override {
        return TUIMan::Show_DlgCheckout_ByOrderID(AOrderID);
    }
    bool ShowMemberCard(int& AMemberID, QChar AFirstChar) override {
        return TUIMan::ShowMemberCard(AMemberID, AFirstChar);
    }
    bool MemberOperate_PutMoney(int AMemberID) override { return TUIMan::MemberOperate_PutMoney(AMemberID); }
    bool DeductMoney_ByMemberID(int AMemberID) override { return TUIMan::DeductMoney_ByMemberID(AMemberID); }
    bool SellPackage(int AMemberID) override { return TUIMan::SellPackage(AMemberID); }
    bool Show_DlgPutMoneyRule(int& AAcceptMoney, int& APresentMoney) override {
        return TUIMan::Show_DlgPutMoneyRule(AAcceptMoney, APresentMoney);
    }
    int NewMember() override { return TUIMan::NewMember(); }
    bool ModifyMember(int AMemberID) override { return TUIMan::ModifyMember(AMemberID); }
    bool MemberOperate_ReportLossCard(int AMemberID) override {
        return TUIMan::MemberOperate_ReportLossCard(AMemberID);
    }
    bool MemberOperate_ChangeCard(int AMemberID) override {
        return TUIMan::MemberOperate_ChangeCard(AMemberID);
    }
    bool ShowMemberHistory(int AMemberID) override { return TUIMan::ShowMemberHistory(AMemberID); }
    bool ShowMemberHistory_ByDataSet(const TDataSet& ADataSet) override {
        return TUIMan::ShowMemberHistory_ByDataSet(ADataSet);
    }
    void Show_DlgBill_ByOrderID(int AOrderID) override { TUIMan::Show_DlgBill_ByOrderID(AOrderID); }
    bool Show_DlgDatabaseRestoreFinished(const QStringList& AErrorTexts) override {
        return TUIMan::Show_DlgDatabaseRestoreFinished(AErrorTexts);
    }
};

}  // namespace

void TUIMan::InstallLauncher(bool AInstall) {
    // One static instance serves every install; InstallLauncher(false) installs nullptr instead.
    static TUIManLauncher launcher;
    TLauncher::Install(AInstall ? &launcher : nullptr);
}

bool TUIMan::ShowLogin(QString& ACashierName, std::function<bool()> AWorkBehind) {
    // Cleared first, so a cancelled login leaves an empty name.
    ACashierName.clear();
    TDlgLogin dialog;
    dialog.SetWorkBehind(std::move(AWorkBehind));
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    ACashierName = dialog.SelectedCashierName();
    // An accepted login still fails when the shift cannot be started with the chosen cashier and
    // the float from the dialog.
    return TShiftDesk::StartShift(ACashierName, dialog.Float());
}

bool TUIMan::HandOverShift() {
    // True when the handover did not go ahead or the next cashier logged in; false only after a
    // handover with no new login, which the menu's HandOverShift answers by closing all windows.
    return !TShiftDesk::HandOver() || ShowLogin(Sys->CashierName);
}

void TUIMan::Show_DlgShiftList() {
    TDlgShiftList dialog;
    // Shown only when Init succeeds.
    if (dialog.Init()) TModalRunner::Exec(dialog);
}

void TUIMan::Show_DlgPayMethods() {
    TDlgPayMethods dialog;
    TModalRunner::Exec(dialog);
}

bool TUIMan::InputBossPwd() {
    TDlgInputBossPwd dialog;
    // Anything but acceptance, closing the window included, counts as refused.
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}

bool TUIMan::InputNewPassword_Twice(QString& ANewPwd) {
    TDlgInputNewPassword dialog;
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    // A moment for the first window to vanish, so the second showing reads as a new question.
    TClock::SleepProcessingMessages(300);
    // Read before clearing: the same dialog object is shown a second time for the repeat.
    const QString first = dialog.EditPwd->text().trimmed();
    dialog.EditPwd->clear();
    dialog.lblInputAgain->show();
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    // Agreement is judged by TPasswordRules; what is returned is the first, trimmed entry.
    if (!TPasswordRules::NewPasswordsAgree(first, dialog.EditPwd->text())) {
        MsgBox->Show(u"两次密码输入不一致，修改密码失败！"_s, u"修改密码失败"_s, MB_ICONERROR);
        return false;
    }
    ANewPwd = first;
    return true;
}

bool TUIMan::Show_DlgOrder(int& AOrderID, bool& IsCheckOut) {
    // Cleared first, so a failed Init or a cancel leaves it false; AOrderID goes to Init and is
    // replaced by the dialog's order id only on acceptance.
    IsCheckOut = false;
    TDlgOrder dialog;
    if (!dialog.Init(AOrderID) || TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    AOrderID = dialog.OrderID();
    IsCheckOut = dialog.IsCheckOut;
    return true;
}

bool TUIMan::Show_DlgOrder_ForBooking(int& AOrderID, bool& IsCheckOut, const QStringList& AServiceNames,
                                      const QString& AWaiterName) {
    IsCheckOut = false;
    TDlgOrder dialog;
    if (!dialog.Init(0)) return false;
    // The booked services are added after Init and before the dialog shows.
    dialog.AddServiceLines(AServiceNames, AWaiterName);
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    AOrderID = dialog.OrderID();
    IsCheckOut = dialog.IsCheckOut;
    return true;
}

void TUIMan::Show_FormAppointments() {
    TFormAppointments form;
    TModalRunner::Exec(form);
}

void TUIMan::Show_DlgBusinessReport() {
    TDlgBusinessReport dialog;
    // Queried before showing, so the report opens with its results.
    dialog.Query();
    TModalRunner::Exec(dialog);
}

void TUIMan::Show_DlgCommissionReport() {
    TDlgCommissionReport dialog;
    dialog.Query();
    TModalRunner::Exec(dialog);
}

void TUIMan::Show_DlgLedgerCheck() {
    TDlgLedgerCheck dialog;
    TModalRunner::Exec(dialog);
}

bool TUIMan::ShowMemberCard(int& AMemberID, QChar AFirstChar) {
    TDlgShowMemberCard dialog;
    dialog.FFirstChar = AFirstChar;
    dialog.InitByMemberID(AMemberID);
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    // On acceptance AMemberID is replaced by the member the dialog ends on.
    AMemberID = dialog.CurrentMemberID();
    return true;
}

bool TUIMan::Show_DlgPutMoneyRule(int& AAcceptMoney, int& APresentMoney) {
    TDlgPutMoneyRule dialog;
    // Both amounts are in-out: shown as given, written back only on acceptance.
    dialog.SetAcceptMoney(AAcceptMoney);
    dialog.SetPresentMoney(APresentMoney);
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    AAcceptMoney = dialog.AcceptMoney();
    APresentMoney = dialog.PresentMoney();
    return true;
}

bool TUIMan::MemberOperate_PutMoney(int AMemberID) {
    // Both rule lists are dereferenced, so they must exist before a recharge; the menu passes 0
    // here once it has found that some card exists.
    TDlgMoneyPut dialog(*PutMoneyRuleList, *PointRules);
    dialog.InitByMemberID(AMemberID);
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}

bool TUIMan::DeductMoney_ByMemberID(int AMemberID) {
    TDlgDeductMoney dialog;
    dialog.InitByMemberID(AMemberID);
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}

bool TUIMan::SellPackage(int AMemberID) {
    TDlgSellPackage dialog;
    dialog.InitByMemberID(AMemberID);
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}

void TUIMan::ShowPackages() {
    TDlgPackages dialog(*ServiceList);
    TModalRunner::Exec(dialog);
}

int TUIMan::NewMember() {
    // A missing or empty level list stops here with 0, the same result as a cancel.
    if (!MemberLevelList || MemberLevelList->IsEmpty()) {
        MsgBox->Show(u"一个会员级别也没有，请先打开<会员级别>，增加一种会员级别！"_s, QString(),
                     MB_ICONERROR);
        return 0;
    }
    TDlgNewMember dialog;
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return 0;
    // 0 when cancelled; otherwise the id of the new member.
    return dialog.NewMemberID();
}

bool TUIMan::ModifyMember(int AMemberID) {
    TDlgModifyMember dialog;
    // The window opens only when the member could be bound; a failed bind returns false with no
    // window.
    return dialog.BindMemberID(AMemberID) && TModalRunner::Exec(dialog) == QDialog::Accepted;
}

bool TUIMan::MemberOperate_ReportLossCard(int AMemberID) {
    TDlgReportLossCard dialog;
    dialog.InitByMemberID(AMemberID);
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}

bool TUIMan::MemberOperate_ChangeCard(int AMemberID) {
    TDlgChangeCard dialog;
    dialog.InitByMemberID(AMemberID);
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}

bool TUIMan::ShowMemberHistory(int AMemberID) {
    // Ids of 0 or below open nothing and return false.
    if (AMemberID <= 0) return false;
    TDlgMemberHistory dialog;
    dialog.InitByMemberID(AMemberID);
    TModalRunner::Exec(dialog);
    // True once shown, whatever the dialog returned.
    return true;
}

bool TUIMan::ShowMemberHistory_ByDataSet(const TDataSet& ADataSet) {
    // MemberID is read from the dataset's current record; an inactive or empty dataset opens
    // nothing.
    if (!ADataSet.Active() || ADataSet.IsEmpty()) return false;
    return ShowMemberHistory(ADataSet.FieldByName(u"MemberID"_s)->AsInteger());
}

bool TUIMan::ShowMemberListForm() {
    TFormMemberList form;
    TModalRunner::Exec(form);
    return true;
}

bool TUIMan::Show_DlgCheckout(TOrder& AOrder) {
    TDlgCheckout dialog;
    dialog.Init_ByOrder(AOrder);
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}

bool TUIMan::Show_DlgCheckout_ByOrderID(int AOrderID) {
    TOrder order;
    // The order is loaded with its lines from AnyDB into a local TOrder; a failed load opens no
    // window and returns false.
    return order.LoadWithLines(*AnyDB, AOrderID) && Show_DlgCheckout(order);
}

void TUIMan::Show_DlgBill_ByOrderID(int AOrderID) {
    TDlgBill dialog;
    dialog.Init_ByOrderID(AOrderID);
    TModalRunner::Exec(dialog);
}

void TUIMan::Show_DlgBill_ByDataSet(const TDataSet& ADataSet) {
    // The bill for the order in the dataset's current record.
    Show_DlgBill_ByOrderID(ADataSet.FieldByName(u"OrderID"_s)->AsInteger());
}

void TUIMan::Show_DlgPaidOrders() {
    TDlgPaidOrders dialog;
    // Opens on today's date as TClock gives it, and only when Init succeeds for that date.
    if (dialog.Init(DateTimeToQDateTime(TClock::Now()).date())) TModalRunner::Exec(dialog);
}

// Each editor lives in its ShowEditForm_ caller; this only runs it modally.
void TUIMan::ShowEditForm(TBaseEditForm& AEditForm) {
    TModalRunner::Exec(AEditForm);
}

void TUIMan::ShowEditForm_Service() {
    TEditService editor;
    ShowEditForm(editor);
}

void TUIMan::ShowEditForm_Waiter() {
    TEditWaiter editor;
    ShowEditForm(editor);
}

void TUIMan::ShowEditForm_Goods() {
    TEditGoods editor;
    ShowEditForm(editor);
}

void TUIMan::ShowEditForm_MemberLevel() {
    TEditMemberLevel editor;
    ShowEditForm(editor);
}

bool TUIMan::ShowMemberSetting() {
    TFormSetting window;
    // True only when the window is accepted, which the menu's ShowSetting takes as its reason to
    // ask for a refresh.
    return TModalRunner::Exec(window) == QDialog::Accepted;
}

bool TUIMan::Show_DlgDatabaseRestoreFinished(const QStringList& AErrorTexts) {
    TDlgDatabaseRestoreFinished dialog;
    dialog.SetErrorTexts(AErrorTexts);
    // The error texts go in before showing; the result is whether the dialog was accepted.
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}
