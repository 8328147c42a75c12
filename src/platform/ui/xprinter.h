#pragma once

#include <QString>
#include <QStringList>

class QFont;
class QPrinter;

// The system's printers (CUPS here): their names for the settings, choosing one by name, and printing
// lines of text the way a receipt printer takes them.
class TxPrinter {
public:
    // The entry that stands for whatever printer the system calls its default.
    static QString DefaultPrinterName();

    // The printers' names in ascending order; "默认打印机" first when AddDefaultPrinter.
    static void GetSortedPrinterList(QStringList& ASS, bool AddDefaultPrinter);
    // Whether the system has a printer of that name (blanks trimmed, letter case ignored).
    static bool IsExistsPrinter(const QString& APrinterName);
    // Points APrinter at the named printer, or at the default one for "默认打印机" or an unknown name.
    static void SetCurrentPrint(QPrinter& APrinter, const QString& APrintName);
    // One job: each text line one printed line from the top of the first page, a new page when one is
    // full. False when the job could not be started or the printer reported an error.
    static bool PrintStrings(QPrinter& APrinter, const QStringList& ASS, const QFont& AFont);
};
