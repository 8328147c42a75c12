#pragma once

#include <QString>

class QWidget;
struct TReportDocument;
class TSys;

// What the report windows' buttons do with a report: save it as CSV or PDF, print it on the receipt printer
// in the receipts' fixed-width style, or on an A4 page. Each failure tells the cashier in a message box.
class TReportOutput {
public:
    // Columns of an A4 page turned sideways: the widest grid fits on one line.
    static constexpr int A4Width = 160;

    // Ask for a file (named after AFileStem) and write it.
    static void SaveCsv(QWidget* AOwner, const TReportDocument& ADocument, const QString& AFileStem);
    static void SavePdf(QWidget* AOwner, const TReportDocument& ADocument, const QString& AFileStem);
    // On the printer and paper width of the settings: the totals and summaries, not the lists of single
    // sales.
    static void PrintOnReceiptPrinter(QWidget* AOwner, const TReportDocument& ADocument,
                                      const TSys& ASettings);
    // On the system's default printer.
    static void PrintOnA4(QWidget* AOwner, const TReportDocument& ADocument);

    // The A4 PDF itself, for callers that already know the file.
    static bool WriteA4Pdf(const TReportDocument& ADocument, const QString& AFileName);
};
