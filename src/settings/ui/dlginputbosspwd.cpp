/*
 * Asks for the owner's password before the administrative windows open. OK accepts only when
 * OwnerGateOpens passes against the global settings. Otherwise it shows the factory password note
 * and clears the box for another try.
 */
#include "settings/ui/dlginputbosspwd.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "core/messagesink.h"
#include "model/sys.h"
#include "settings/passwordrules.h"
#include "widgets/msgbox.h"
#include "widgets/noskinlabel.h"

using namespace Qt::StringLiterals;

namespace {

QString FactoryPasswordNote() {
    // The factory password is added to the note, which appears both under the box and in the error
    // message.
    return u"老板初始密码为"_s + QString::fromUtf16(TPasswordRules::FactoryPassword);
}

}  // namespace

TDlgInputBossPwd::TDlgInputBossPwd(QWidget* AParent) : TBaseDlgMod(AParent) {
    setObjectName(u"DlgInputBossPwd"_s);
    setWindowTitle(u"请输入老板密码"_s);
    auto* picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    EditPwd = new QLineEdit;
    EditPwd->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(picture);
    form->addRow(u"老板密码："_s, EditPwd);
    ContentLayout()->addLayout(form);
    ContentLayout()->addWidget(new TNoSkinLabel(FactoryPasswordNote()));
    ContentLayout()->addWidget(new TNoSkinLabel(u"可以在<总设置-老板密码>里面修改老板密码"_s));
    EditPwd->setFocus();
}

void TDlgInputBossPwd::btnOKClick() {
    if (TPasswordRules::OwnerGateOpens(*Sys, EditPwd->text())) {
        accept();
        return;
    }
    MsgBox->Show(this, u"密码错误，请重新输入！\r\n\r\n"_s + FactoryPasswordNote(), MB_ICONERROR, QString());
    // Cleared so that the next attempt starts empty.
    EditPwd->clear();
    EditPwd->setFocus();
}
