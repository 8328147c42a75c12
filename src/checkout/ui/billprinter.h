#pragma once

#include <QString>

class QFont;
class QPrinter;
class QWidget;
class TSys;

// Receipts on paper and in PDF files, laid out exactly as the preview shows them.
class TBillPrinter {
public:
    enum TResult { Printed, NoPrinter, Failed };

    // On the printer the settings name ("默认打印机": the system's default). A printer that is not there is
    // NoPrinter; nothing is printed then.
    static TResult PrintBill(const TSys& ASettings, const QString& ABill, const QFont& AFont);
    // A stored receipt printed again at the cashier's asking; a message on AParent says when it was not.
    static void PrintAgain(QWidget* AParent, const TSys& ASettings, const QString& ABill, const QFont& AFont);
    // A PDF page as wide as the receipt's paper and as long as the receipt.
    static bool SaveBillAsPdf(const QString& ABill, const QFont& AFont, int APaperWidth,
                              const QString& AFileName);

private:
    static bool Print(QPrinter& APrinter, const QString& ABill, const QFont& AFont);
};
