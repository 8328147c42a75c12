#pragma once

#include "widgets/basedlg.h"

class QPlainTextEdit;
class QPushButton;

// The receipt stored with a past order, to read, print again or keep as a PDF file.
class TDlgBill : public TBaseDlg {
    Q_OBJECT
public:
    explicit TDlgBill(QWidget* AParent = nullptr);

    // An order without a stored receipt shows an empty text.
    void Init_ByOrderID(int AOrderID);

    QPlainTextEdit* MemoBill;
    QPushButton* btnOK;
    QPushButton* btnPrint;
    QPushButton* btnSavePdf;

private:
    void PrintAgain();
    void SaveAsPdf();

    QString FOrderNo;
};
