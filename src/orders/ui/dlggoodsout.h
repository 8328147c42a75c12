#pragma once

#include "orders/ui/dlgoutqty.h"

// How many of a goods item to sell with the order. An empty quantity or one not above 0 turns back into 1
// when the box is left or OK is pressed.
class TDlgGoodsOut : public TDlgOutQty {
    Q_OBJECT
public:
    explicit TDlgGoodsOut(QWidget* AParent = nullptr);

    QLineEdit* const EditGoodsName;

    // Takes the current row of a goods dataset.
    void BindGoods(const TDataSet& ADataSet);

protected:
    void btnOKClick() override;

private:
    void CorrectQty();
};
