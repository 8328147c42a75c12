#pragma once

#include "core/typednumber.h"
#include "widgets/basedlgmod.h"

class QLineEdit;
class TDataSet;

// What the service and goods quantity dialogs share: the item's name and unit price, the quantity with
// an up-down control, and the amount that follows both.
class TDlgOutQty : public TBaseDlgMod {
    Q_OBJECT
public:
    QLineEdit* EditOutPrice;
    QLineEdit* EditOutQty;
    QLineEdit* EditMoney;

    // The quantity typed; 0 when ReadQty refuses it.
    double OutQty() const;

protected:
    TDlgOutQty(const QString& ACaption, const QString& AGroupTitle, const QString& ANameLabel,
               const QString& AQtyLabel, QWidget* AParent);

    QLineEdit* NameEdit() const { return FEditName; }
    // Closes only with a quantity the rule accepts; otherwise says why and returns to the box.
    void btnOKClick() override;
    // Shows the name and price of the current row of ACatalogue, quantity 1.
    void Bind(const TDataSet& ACatalogue, const QString& ANameField, const QString& APriceField);

private:
    // The quantity box by the quantity rule of the order, named as its label names it.
    TTypedNumber ReadQty() const;
    QLayout* NewQtyWithUpDown();
    // The up-down control counts in whole steps and never below 1.
    void StepQty(int AStep);
    void UpdateMoney();

    QLineEdit* FEditName;
    const QString FQtyLabel;
};
