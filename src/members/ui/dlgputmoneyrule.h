#pragma once

#include "widgets/basedlgmod.h"

class QLineEdit;

// One recharge bonus rule to add or change: the cash the customer pays and the bonus for it, with the
// sum that goes onto the card.
class TDlgPutMoneyRule : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TDlgPutMoneyRule(QWidget* AParent = nullptr);

    QLineEdit* EditAccept;
    QLineEdit* EditPresent;
    QLineEdit* EditFact;

    // Each box as a whole number of yuan; text that is none reads as 0.
    int AcceptMoney() const;
    void SetAcceptMoney(int AValue);
    int PresentMoney() const;
    void SetPresentMoney(int AValue);
    int FactMoney() const;

protected:
    // Closes only with cash above 0 and a bonus of 0 or more, each a number a rule can hold.
    void btnOKClick() override;

private:
    // Refused: says why when there is a message, and returns to the box.
    void Refuse(QLineEdit* AEdit, const QString& AMessage);
    void UpdateFact();
};
