#pragma once

#include "widgets/basedlgmod.h"

class QComboBox;
class QLabel;
class QLineEdit;

// The cashier's log-in at start-up: one of the fixed cashiers and a password.
class TDlgLogin : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TDlgLogin(QWidget* AParent = nullptr);

    QString SelectedCashierName() const;

    QLabel* lblTitle;
    QComboBox* cboCashierName;
    QLineEdit* EditPwd;

protected:
    void btnOKClick() override;
};
