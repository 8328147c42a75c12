#include "app/uiman.h"

#include <QLabel>
#include <QLineEdit>

#include "checkout/ui/dlgbill.h"
#include "checkout/ui/dlgcheckout.h"
#include "core/clock.h"
#include "core/messagesink.h"
#include "data/dataset/dataset.h"
#include "members/ui/dlgdeductmoney.h"
#include "members/ui/dlgmoneyput.h"
#include "members/ui/dlgputmoneyrule.h"
#include "members/ui/dlgshowmembercard.h"
#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "orders/ui/dlgorder.h"
#include "reports/ui/dlgbusinessreport.h"
#include "reports/ui/dlgcommissionreport.h"
#include "settings/passwordrules.h"
#include "settings/ui/dlginputbosspwd.h"
#include "settings/ui/dlginputnewpassword.h"
#include "settings/ui/dlglogin.h"
#include "widgets/launcher.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

class TUIManLauncher : public TLauncher {
public:
    bool ShowLogin(QString& ACashierName) override { return TUIMan::ShowLogin(ACashierName); }
    bool InputBossPwd() override { return TUIMan::InputBossPwd(); }
    bool InputNewPassword_Twice(QString& ANewPwd) override { return TUIMan::InputNewPassword_Twice(ANewPwd); }
    bool Show_DlgOrder(int& AOrderID, bool& IsCheckOut) override {
        return TUIMan::Show_DlgOrder(AOrderID, IsCheckOut);
    }
    bool ShowMemberCard(int& AMemberID, QChar AFirstChar) override {
        return TUIMan::ShowMemberCard(AMemberID, AFirstChar);
    }
    bool MemberOperate_PutMoney(int AMemberID) override { return TUIMan::MemberOperate_PutMoney(AMemberID); }
    bool DeductMoney_ByMemberID(int AMemberID) override { return TUIMan::DeductMoney_ByMemberID(AMemberID); }
    bool Show_DlgPutMoneyRule(int& AAcceptMoney, int& APresentMoney) override {
        return TUIMan::Show_DlgPutMoneyRule(AAcceptMoney, APresentMoney);
    }
    void Show_DlgBill_ByOrderID(int AOrderID) override { TUIMan::Show_DlgBill_ByOrderID(AOrderID); }
};

}  // namespace

void TUIMan::InstallLauncher(bool AInstall) {
    static TUIManLauncher launcher;
    TLauncher::Install(AInstall ? &launcher : nullptr);
}

bool TUIMan::ShowLogin(QString& ACashierName) {
    ACashierName.clear();
    TDlgLogin dialog;
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    ACashierName = dialog.SelectedCashierName();
    return true;
}

bool TUIMan::InputBossPwd() {
    TDlgInputBossPwd dialog;
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}

bool TUIMan::InputNewPassword_Twice(QString& ANewPwd) {
    TDlgInputNewPassword dialog;
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    // A moment for the first window to vanish, so the second showing reads as a new question.
    TClock::SleepProcessingMessages(300);
    const QString first = dialog.EditPwd->text().trimmed();
    dialog.EditPwd->clear();
    dialog.lblInputAgain->show();
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    if (!TPasswordRules::NewPasswordsAgree(first, dialog.EditPwd->text())) {
        MsgBox->Show(u"两次密码输入不一致，修改密码失败！"_s, u"修改密码失败"_s, MB_ICONERROR);
        return false;
    }
    ANewPwd = first;
    return true;
}

bool TUIMan::Show_DlgOrder(int& AOrderID, bool& IsCheckOut) {
    IsCheckOut = false;
    TDlgOrder dialog;
    if (!dialog.Init(AOrderID) || TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    AOrderID = dialog.OrderID();
    IsCheckOut = dialog.IsCheckOut;
    return true;
}

void TUIMan::Show_DlgBusinessReport() {
    TDlgBusinessReport dialog;
    dialog.Query();
    TModalRunner::Exec(dialog);
}

void TUIMan::Show_DlgCommissionReport() {
    TDlgCommissionReport dialog;
    dialog.Query();
    TModalRunner::Exec(dialog);
}

bool TUIMan::ShowMemberCard(int& AMemberID, QChar AFirstChar) {
    TDlgShowMemberCard dialog;
    dialog.FFirstChar = AFirstChar;
    dialog.InitByMemberID(AMemberID);
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    AMemberID = dialog.CurrentMemberID();
    return true;
}

bool TUIMan::Show_DlgPutMoneyRule(int& AAcceptMoney, int& APresentMoney) {
    TDlgPutMoneyRule dialog;
    dialog.SetAcceptMoney(AAcceptMoney);
    dialog.SetPresentMoney(APresentMoney);
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    AAcceptMoney = dialog.AcceptMoney();
    APresentMoney = dialog.PresentMoney();
    return true;
}

bool TUIMan::MemberOperate_PutMoney(int AMemberID) {
    TDlgMoneyPut dialog(*PutMoneyRuleList, *PointRules);
    dialog.InitByMemberID(AMemberID);
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}

bool TUIMan::DeductMoney_ByMemberID(int AMemberID) {
    TDlgDeductMoney dialog;
    dialog.InitByMemberID(AMemberID);
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}

bool TUIMan::Show_DlgCheckout(TOrder& AOrder) {
    TDlgCheckout dialog;
    dialog.Init_ByOrder(AOrder);
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}

void TUIMan::Show_DlgBill_ByOrderID(int AOrderID) {
    TDlgBill dialog;
    dialog.Init_ByOrderID(AOrderID);
    TModalRunner::Exec(dialog);
}

void TUIMan::Show_DlgBill_ByDataSet(const TDataSet& ADataSet) {
    Show_DlgBill_ByOrderID(ADataSet.FieldByName(u"OrderID"_s)->AsInteger());
}
