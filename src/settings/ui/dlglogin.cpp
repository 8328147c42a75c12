/*
 * The cashier log-in dialog: a cashier chosen from the fixed list, a masked password and a float
 * amount. Start-up work set through SetWorkBehind runs once, queued from a paint or at the latest
 * from OK, and its failure rejects the dialog. OK then checks the password against t_sys through
 * TPasswordRules, and then the float through TShiftBook. It accepts only when both pass, and
 * SelectedCashierName and Float then read the answers.
 */
#include "settings/ui/dlglogin.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/const.h"
#include "payments/shift.h"
#include "settings/passwordrules.h"
#include "widgets/msgbox.h"
#include "widgets/noskinlabel.h"

using namespace Qt::StringLiterals;

namespace {

QString FactoryPasswordNote() {
    return u"初始密码为"_s + QString::fromUtf16(TPasswordRules::FactoryPassword) +
           u"，店长（老板）密码也可以登录。"_s;
}

// Drawn rather than taken from the desktop's icon theme: reading the theme's index would cost the window
// as much as making all the rest of it.
QPixmap InformationPicture(qreal ADevicePixelRatio) {
    constexpr qreal Size = 32;
    // The pixmap holds Size times the device pixel ratio in pixels, but it is drawn in 32-unit
    // logical coordinates. At ratio 2 it is 64 by 64 pixels.
    QPixmap picture(QSize(Size, Size) * ADevicePixelRatio);
    picture.setDevicePixelRatio(ADevicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 70, 160), 1.5));
    painter.setBrush(QColor(40, 110, 210));
    // A blue disc inset by 1.5 so that the 1.5-wide pen stays inside, with a white dot and a
    // rounded bar drawn over it.
    painter.drawEllipse(QRectF(1.5, 1.5, Size - 3, Size - 3));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(13.5, 6.5, 5, 5));
    painter.drawRoundedRect(QRectF(13.5, 13.5, 5, 13), 1.5, 1.5);
    return picture;
}

}  // namespace

TDlgLogin::TDlgLogin(QWidget* AParent) : TBaseDlgMod(AParent) {
    setObjectName(u"DlgLogin"_s);
    setWindowTitle(u"收银员登录"_s);
    // Shown before the main window: a window of its own, kept in front.
    setWindowFlag(Qt::WindowStaysOnTopHint);

    // When Const is unset, only the version text is shown.
    lblTitle = new QLabel((Const ? Const->SoftwareName : QString()) + u" V1.60"_s);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(u"color: red"_s);
    ContentLayout()->addWidget(lblTitle);

    auto* picture = new QLabel;
    picture->setPixmap(InformationPicture(devicePixelRatio()));
    cboCashierName = new QComboBox;
    // The combo's index is passed to LoginAccepted as the cashier index, so the list order must
    // match the password columns.
    cboCashierName->addItems(TPasswordRules::CashierNames());
    cboCashierName->setCurrentIndex(0);
    EditPwd = new QLineEdit;
    EditPwd->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(picture);
    form->addRow(u"收银员"_s, cboCashierName);
    form->addRow(u"密  码"_s, EditPwd);
    // The float box starts at zero money. Its row label also names the box in CashRefusal's
    // messages.
    EditFloat = new QLineEdit(MoneyText(0));
    form->addRow(TShiftBook::FloatBox, EditFloat);
    ContentLayout()->addLayout(form);
    ContentLayout()->addWidget(new TNoSkinLabel(FactoryPasswordNote()));

    // Picking a cashier leads straight on to the password.
    connect(cboCashierName, &QComboBox::activated, EditPwd, [this] { EditPwd->setFocus(); });
    EditPwd->setFocus();
}

QString TDlgLogin::SelectedCashierName() const {
    return cboCashierName->currentText();
}

double TDlgLogin::Float() const {
    // Unparsable text gives 0.
    return EditFloat->text().trimmed().toDouble();
}

void TDlgLogin::SetWorkBehind(std::function<bool()> AWork) {
    FWorkBehind = std::move(AWork);
}

void TDlgLogin::paintEvent(QPaintEvent* AEvent) {
    TBaseDlgMod::paintEvent(AEvent);
    // Queued, so that the window is on the screen before the work holds up the event loop.
    if (FWorkBehind) QTimer::singleShot(0, this, &TDlgLogin::RunWorkBehind);
}

bool TDlgLogin::RunWorkBehind() {
    if (!FWorkBehind) return true;
    // Cleared before the work runs, so it runs once even if a paint queues another call during it.
    const std::function<bool()> work = std::exchange(FWorkBehind, nullptr);
    if (work()) return true;
    reject();
    return false;
}

void TDlgLogin::btnOKClick() {
    // The database opened by the work must be ready before LoginAccepted reads from it. If the
    // work failed, the dialog is already rejected.
    if (!RunWorkBehind()) return;
    if (TPasswordRules::LoginAccepted(*AnyDB, cboCashierName->currentIndex(), EditPwd->text())) {
        // The float is checked only after the password passes. A refused float keeps the dialog
        // open with the float text selected.
        if (const QString refusal = TShiftBook::CashRefusal(EditFloat->text(), TShiftBook::FloatBox);
            !refusal.isEmpty()) {
            MsgBox->Show(this, refusal, MB_ICONERROR, QString());
            EditFloat->selectAll();
            EditFloat->setFocus();
            return;
        }
        accept();
        return;
    }
    // Wrong password: the box is cleared, and the note reminds the cashier of the factory
    // password.
    MsgBox->Show(this, u"密码错误，请重新输入！\r\n\r\n"_s + FactoryPasswordNote(), MB_ICONERROR, QString());
    EditPwd->clear();
    EditPwd->setFocus();
}
