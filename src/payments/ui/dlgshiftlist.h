#pragma once

#include <QList>

#include "payments/shift.h"
#include "widgets/basedlg.h"

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "交班记录": the tills' closed shifts, newest first, with their expected and counted cash and the
// difference; the handover slip of the highlighted one is shown and can be printed again.
class TDlgShiftList : public TBaseDlg {
    Q_OBJECT
public:
    explicit TDlgShiftList(QWidget* AParent = nullptr);

    // False, the database's refusal shown, when the list could not be read.
    bool Init();

    QTableWidget* gridShifts;
    QPlainTextEdit* MemoSlip;
    QPushButton* btnPrint;
    QPushButton* btnClose;

private:
    void ShowSlip();
    void PrintSlip();

    QList<TShift> FShifts;
};
