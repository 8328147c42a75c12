#pragma once

#include <QList>

#include "members/cardpassword.h"
#include "members/ui/basedlgmemberoperate.h"
#include "packages/package.h"

class QComboBox;
class QLabel;
class QRadioButton;
class TPayMethodPanel;

// "购买次卡": the member found by the look-up panel buys a package of the catalogue, paid from the card's
// balance (after the card's password) or by the shop's payment methods. The packages the member holds are
// listed below.
class TDlgSellPackage : public TBaseDlgMemberOperate {
    Q_OBJECT
public:
    explicit TDlgSellPackage(QWidget* AParent = nullptr);

    void InitByMemberID(int AMemberID) override;

    QComboBox* cboPackage;
    QLabel* lblPackage;
    QRadioButton* rbCard;
    QRadioButton* rbMethods;
    TPayMethodPanel* PayMethodPanel;
    QLabel* lblHeld;

protected:
    void btnOKClick() override;
    void FocusAfterCardFound() override;
    void FocusAfterKeywordSearch(bool AChosen) override;

private:
    void ShowChosenPackage();
    void ShowHeldPackages();
    const TPackage* ChosenPackage() const;

    QList<TPackage> FCatalogue;
    TCardPassword FPassword;
};
