#pragma once

#include "widgets/basedlgmod.h"

class QComboBox;
class QLabel;
class QLineEdit;

// The cashier's log-in at start-up and at each handover: one of the fixed cashiers, a password, and the
// float counted into the drawer for the shift the log-in opens.
class TDlgLogin : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TDlgLogin(QWidget* AParent = nullptr);

    QString SelectedCashierName() const;
    // The float typed, once the log-in was accepted.
    double Float() const;

    QLabel* lblTitle;
    QComboBox* cboCashierName;
    QLineEdit* EditPwd;
    QLineEdit* EditFloat;

protected:
    void btnOKClick() override;
};
