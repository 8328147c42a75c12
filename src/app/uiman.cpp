#include "app/uiman.h"

#include <QLabel>
#include <QLineEdit>

#include "app/dlgnoreport.h"
#include "app/globalobjects.h"
#include "app/modalrunner.h"
#include "app/msgbox.h"
#include "core/clock.h"
#include "core/messagesink.h"
#include "orders/ui/dlgorder.h"
#include "settings/passwordrules.h"
#include "settings/ui/dlginputbosspwd.h"
#include "settings/ui/dlginputnewpassword.h"
#include "settings/ui/dlglogin.h"

using namespace Qt::StringLiterals;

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
    dialog.Init(AOrderID);
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return false;
    AOrderID = dialog.OrderID();
    IsCheckOut = dialog.IsCheckOut;
    return true;
}

void TUIMan::Show_DlgNoReport() {
    TDlgNoReport dialog;
    TModalRunner::Exec(dialog);
}
