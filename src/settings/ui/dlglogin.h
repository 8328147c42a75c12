#pragma once

#include <functional>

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
    // Work the start-up does behind the window while the cashier reads it (opening the database): run
    // once the window has painted itself, or at the latest when OK is pressed. When it fails the window
    // closes unanswered.
    void SetWorkBehind(std::function<bool()> AWork);

    QLabel* lblTitle;
    QComboBox* cboCashierName;
    QLineEdit* EditPwd;
    QLineEdit* EditFloat;

protected:
    void btnOKClick() override;
    void paintEvent(QPaintEvent* AEvent) override;

private:
    // False when the work behind failed and the window was closed.
    bool RunWorkBehind();

    std::function<bool()> FWorkBehind;
};
