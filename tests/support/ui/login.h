#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "settings/ui/dlglogin.h"
#include "widgets/modalrunner.h"

// Answers the start-up log-in as the cashier at ACashierIndex with the factory password.
inline TScopedModalHandler::TDialogHandler LogInAs(int ACashierIndex = 0) {
    return [ACashierIndex](QDialog& ADialog) {
        auto& login = dynamic_cast<TDlgLogin&>(ADialog);
        login.cboCashierName->setCurrentIndex(ACashierIndex);
        login.EditPwd->setText(QStringLiteral("8888"));
        login.btnOK->click();
        return login.result();
    };
}
