#pragma once

#include "members/ui/basedlgmemberoperate.h"

class QPushButton;
class TSwipeCardEdit;

// "换卡补卡": the member moves to a new card and keeps its balance, points and history.
class TDlgChangeCard : public TBaseDlgMemberOperate {
    Q_OBJECT
public:
    explicit TDlgChangeCard(QWidget* AParent = nullptr);

    TSwipeCardEdit* EditNewCardCode;
    TSwipeCardEdit* EditNewCardNo;
    QPushButton* btnWizard;

    void btnWizardClick();

protected:
    void btnOKClick() override;
};
