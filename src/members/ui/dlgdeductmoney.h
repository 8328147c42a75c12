#pragma once

#include "members/ui/basedlgmemberoperate.h"

// "临时扣款": money taken off the card outside checkout, never more than it holds.
class TDlgDeductMoney : public TBaseDlgMemberOperate {
    Q_OBJECT
public:
    explicit TDlgDeductMoney(QWidget* AParent = nullptr);

    QLineEdit* EditDeduct;

protected:
    void btnOKClick() override;
};
