#pragma once

#include "widgets/basedlgmod.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TShiftHandover;

// "交班": the shift's takings by method and the cash its drawer should hold on the slip as it will print,
// the cash counted and the difference. Cancelling leaves the shift open, unless it was left open by the
// cashier before: it is then closed without a count.
class TDlgShiftHandover : public TBaseDlgMod {
    Q_OBJECT
public:
    TDlgShiftHandover(TShiftHandover& AHandover, QWidget* AParent = nullptr);

    QPlainTextEdit* MemoSlip;
    QLineEdit* EditCount;
    QLabel* lblDifference;

protected:
    void btnOKClick() override;

private:
    void ShowCount();

    TShiftHandover& FHandover;
};
