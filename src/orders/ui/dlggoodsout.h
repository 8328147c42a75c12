#pragma once

#include "orders/ui/dlgoutqty.h"

// How many of a goods item to sell with the order. A quantity not above 0 turns back into 1 at once.
class TDlgGoodsOut : public TDlgOutQty {
    Q_OBJECT
public:
    explicit TDlgGoodsOut(QWidget* AParent = nullptr);

    QLineEdit* const EditGoodsName;

    // Takes the current row of a goods dataset.
    void BindGoods(const TDataSet& ADataSet);

private:
    void CorrectQty();
};
