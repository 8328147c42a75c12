#pragma once

#include "members/member.h"
#include "widgets/basedlgmod.h"

class QLineEdit;
class TCardPassword;

// "消费密码": the consumption password of a card, before it pays, has money deducted or gets a new password.
// The owner's password opens it too. A third wrong entry closes the window and refuses the card for the
// asking dialog.
class TDlgCardPassword : public TBaseDlgMod {
    Q_OBJECT
public:
    TDlgCardPassword(TCardPassword& APassword, const TMember& ACard, QWidget* AParent = nullptr);

    // True when the card may go on: it has no password, was opened in the asking dialog (whose APassword
    // this is) or is opened now; false after telling the cashier why.
    static bool Open(QWidget* AParent, TCardPassword& APassword, const TMember& ACard);

    QLineEdit* EditPwd;

protected:
    void btnOKClick() override;

private:
    TCardPassword& FPassword;
    TMember FCard;
};
