#pragma once

#include "members/ui/basedlgmemberoperate.h"

class QRadioButton;

// "会员卡挂失": a lost card is barred from paying until it is found again.
class TDlgReportLossCard : public TBaseDlgMemberOperate {
    Q_OBJECT
public:
    explicit TDlgReportLossCard(QWidget* AParent = nullptr);

    QRadioButton* rbNormal;
    QRadioButton* rbLost;

protected:
    void btnOKClick() override;

private:
    void ShowCardState();
};
