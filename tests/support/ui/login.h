#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "payments/ui/dlgshifthandover.h"
#include "settings/ui/dlglogin.h"
#include "widgets/modalrunner.h"

// Answers the start-up log-in as the cashier at ACashierIndex with the factory password and the float
// offered. The handover of a shift an earlier start left open is cancelled: it is closed uncounted.
inline TScopedModalHandler::TDialogHandler LogInAs(int ACashierIndex = 0) {
    return [ACashierIndex](QDialog& ADialog) {
        if (dynamic_cast<TDlgShiftHandover*>(&ADialog)) return int(QDialog::Rejected);
        auto& login = dynamic_cast<TDlgLogin&>(ADialog);
        login.cboCashierName->setCurrentIndex(ACashierIndex);
        login.EditPwd->setText(QStringLiteral("8888"));
        login.btnOK->click();
        return login.result();
    };
}
