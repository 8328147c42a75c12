#pragma once

#include "members/ui/basedlgmemberoperate.h"

class QComboBox;
class TPayMethodPanel;
class TPointRules;
class TPutMoneyRuleList;

// "会员充值": the member found by the look-up panel, cash taken, the bonus the rules give (or typed while
// they are off), and what goes onto the card.
class TDlgMoneyPut : public TBaseDlgMemberOperate {
    Q_OBJECT
public:
    TDlgMoneyPut(const TPutMoneyRuleList& ARules, const TPointRules& APointRules, QWidget* AParent = nullptr);

    QComboBox* cboAccept;
    QLineEdit* EditPresent;
    QLineEdit* EditPut;
    TPayMethodPanel* PayMethodPanel;

protected:
    void btnOKClick() override;

private:
    void AcceptChanged();
    void ShowAmountPut();
    QLineEdit* BoxOf(int ABox) const;

    const TPutMoneyRuleList& FRules;
    const TPointRules& FPointRules;
};
