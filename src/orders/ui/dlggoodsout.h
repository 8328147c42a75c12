#pragma once

#include "orders/ui/dlgoutqty.h"

// How many of a goods item to sell with the order.
class TDlgGoodsOut : public TDlgOutQty {
    Q_OBJECT
public:
    explicit TDlgGoodsOut(QWidget* AParent = nullptr);

    QLineEdit* const EditGoodsName;

    // Takes the current row of a goods dataset.
    void BindGoods(const TDataSet& ADataSet);
};
