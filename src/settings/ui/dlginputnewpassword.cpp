/*
 * Builds a dialog with one masked password box and a bold red prompt to type the password again,
 * which starts hidden.
 */
#include "settings/ui/dlginputnewpassword.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TDlgInputNewPassword::TDlgInputNewPassword(QWidget* AParent) : TBaseDlgMod(AParent) {
    setObjectName(u"DlgInputNewPassword"_s);
    setWindowTitle(u"修改密码"_s);
    EditPwd = new QLineEdit;
    EditPwd->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(u"请输入密码："_s, EditPwd);
    ContentLayout()->addLayout(form);
    lblInputAgain = new QLabel(u"密码确认，请再输入一次密码"_s);
    QFont bold = lblInputAgain->font();
    bold.setBold(true);
    lblInputAgain->setFont(bold);
    lblInputAgain->setStyleSheet(u"color: red"_s);
    lblInputAgain->hide();
    ContentLayout()->addWidget(lblInputAgain);
    EditPwd->setFocus();
}
