#pragma once

#include "widgets/basedlgmod.h"

class QLabel;
class QLineEdit;

// One entry of a new password; shown twice by TUIMan::InputNewPassword_Twice.
class TDlgInputNewPassword : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TDlgInputNewPassword(QWidget* AParent = nullptr);

    QLineEdit* EditPwd;
    QLabel* lblInputAgain;
};
