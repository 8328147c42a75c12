#pragma once

#include "members/cardpassword.h"
#include "members/ui/basedlgmemberoperate.h"

// "临时扣款": money taken off the card outside checkout, never more than it holds, and only with the card's
// consumption password when it has one.
class TDlgDeductMoney : public TBaseDlgMemberOperate {
    Q_OBJECT
public:
    explicit TDlgDeductMoney(QWidget* AParent = nullptr);

    QLineEdit* EditDeduct;

protected:
    void btnOKClick() override;

private:
    TCardPassword FPassword;
};
