#pragma once

#include "widgets/basedlgmod.h"

class QComboBox;
class QLineEdit;

// "抹零取整": the cash to charge and the small change waived, two boxes kept in step.
class TDlgSmallChange : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TDlgSmallChange(QWidget* AParent = nullptr);

    // AOldMoney is the cash due before small change, ANewMoney the cash to charge now.
    void Bind(double AOldMoney, double ANewMoney);
    // The cash due as shown less the cash to charge.
    double SmallChange() const;

    QLineEdit* EditOldMoney;
    QComboBox* cboNewMoney;
    QComboBox* cboSmallChange;

protected:
    void btnOKClick() override;

private:
    void NewMoneyChanged(const QString& AText);
    void SmallChangeChanged(const QString& AText);

    double FOldMoney = 0;
};
