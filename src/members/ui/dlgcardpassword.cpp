/*
 * Asks for a member card's spending password before the card is used. Open skips the dialog when
 * TCardPassword already holds the card open, and refuses with a message once too many wrong
 * entries were made. Otherwise the modal dialog sends each entry to TCardPassword::Enter, whose
 * answer accepts, asks again with the entries left, or rejects. The TCardPassword is held by
 * reference, so its counts outlive the dialog.
 */
#include "members/ui/dlgcardpassword.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/format.h"
#include "core/messagesink.h"
#include "members/cardpassword.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"
#include "widgets/noskinlabel.h"

using namespace Qt::StringLiterals;

namespace {

// Open and btnOKClick share this text, so both refusals read alike. It states the limit
// MaxWrongEntries rather than a running count.
QString RefusedText(const TMember& ACard) {
    return Format(u"会员卡%s的消费密码已连续输错%d次，本次不能使用这张会员卡。"_s,
                  {ACard.CardNo, TCardPassword::MaxWrongEntries});
}

}  // namespace

// The caller's TCardPassword is kept by reference and must outlive the dialog.
TDlgCardPassword::TDlgCardPassword(TCardPassword& APassword, const TMember& ACard, QWidget* AParent)
    : TBaseDlgMod(AParent), FPassword(APassword), FCard(ACard) {
    setObjectName(u"DlgCardPassword"_s);
    setWindowTitle(u"请输入消费密码"_s);
    EditPwd = new QLineEdit;
    EditPwd->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(u"会员卡号："_s, new QLabel(ACard.CardNo));
    form->addRow(u"会员姓名："_s, new QLabel(ACard.MemberName));
    form->addRow(u"消费密码："_s, EditPwd);
    ContentLayout()->addLayout(form);
    ContentLayout()->addWidget(new TNoSkinLabel(u"会员忘记密码时，可以输入老板密码"_s));
    EditPwd->setFocus();
}

// True means the card may be used, either because it was already open or because the password was
// accepted. False means it was refused or the dialog was cancelled.
bool TDlgCardPassword::Open(QWidget* AParent, TCardPassword& APassword, const TMember& ACard) {
    if (APassword.IsOpen(ACard)) return true;
    if (APassword.IsRefused(ACard)) {
        MsgBox->Show(AParent, RefusedText(ACard), MB_ICONERROR, QString());
        return false;
    }
    TDlgCardPassword dialog(APassword, ACard, AParent);
    return TModalRunner::Exec(dialog) == QDialog::Accepted;
}

void TDlgCardPassword::btnOKClick() {
    switch (FPassword.Enter(FCard, EditPwd->text())) {
        case TCardPassword::peOpened:
            accept();
            return;
        case TCardPassword::peWrong:
            MsgBox->Show(
                this,
                Format(u"消费密码错误，请重新输入！还可以输入%d次。"_s, {FPassword.WrongEntriesLeft(FCard)}),
                MB_ICONERROR, QString());
            // After a wrong entry the box is emptied and the dialog stays open for another try.
            EditPwd->clear();
            EditPwd->setFocus();
            return;
        case TCardPassword::peRefused:
            MsgBox->Show(this, RefusedText(FCard), MB_ICONERROR, QString());
            reject();
            return;
    }
}
