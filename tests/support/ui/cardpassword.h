#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "members/ui/dlgcardpassword.h"

// The member types APasswords into the password window one after another, until one opens the card or none
// is left; the window's result.
inline int TypeCardPasswords(TDlgCardPassword& AWindow, QStringList& APasswords) {
    while (!APasswords.isEmpty() && AWindow.result() != QDialog::Accepted) {
        AWindow.EditPwd->setText(APasswords.takeFirst());
        AWindow.btnOK->click();
    }
    return AWindow.result();
}
