#pragma once

#include "orders/ui/dlgoutqty.h"

// How much of a service to add to the order.
class TDlgServiceOut : public TDlgOutQty {
    Q_OBJECT
public:
    explicit TDlgServiceOut(QWidget* AParent = nullptr);

    QLineEdit* const EditServiceName;

    // Takes the current row of a service dataset.
    void BindService(const TDataSet& ADataSet);
};
