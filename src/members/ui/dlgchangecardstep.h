#pragma once

#include "widgets/basedlgsteps.h"

class QLineEdit;
class TSwipeCardEdit;

// "换卡向导": swipe the new card, then check or type its number.
class TDlgChangeCardStep : public TBaseDlgSteps {
    Q_OBJECT
public:
    explicit TDlgChangeCardStep(QWidget* AParent = nullptr);

    TSwipeCardEdit* EditCardCode0;
    QLineEdit* EditCardCode;
    QLineEdit* EditCardNo;

protected:
    void btnFinishClick() override;

private:
    QWidget* CreateSwipePage();
    QWidget* CreateCardNoPage();
};
