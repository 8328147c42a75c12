#pragma once

#include "widgets/basedlgmod.h"

class QLineEdit;

// The owner's gate before the administrative windows.
class TDlgInputBossPwd : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TDlgInputBossPwd(QWidget* AParent = nullptr);

    QLineEdit* EditPwd;

protected:
    void btnOKClick() override;
};
