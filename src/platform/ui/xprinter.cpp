/*
 * Wraps Qt's printer list for settings and receipts. Names are sorted, and they are matched
 * without regard to case. The default entry is a fixed caption that maps back to the system's
 * default printer.
 */
#include "platform/ui/xprinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

QString TxPrinter::DefaultPrinterName() {
    return u"默认打印机"_s;
}

void TxPrinter::GetSortedPrinterList(QStringList& ASS, bool AddDefaultPrinter) {
    ASS = QPrinterInfo::availablePrinterNames();
    std::sort(ASS.begin(), ASS.end());
    if (AddDefaultPrinter) ASS.prepend(DefaultPrinterName());
}

bool TxPrinter::IsExistsPrinter(const QString& APrinterName) {
    const QString name = APrinterName.trimmed();
    if (name.isEmpty()) return false;
    return QPrinterInfo::availablePrinterNames().contains(name, Qt::CaseInsensitive);
}

void TxPrinter::SetCurrentPrint(QPrinter& APrinter, const QString& APrintName) {
    const QString wanted = APrintName.trimmed();
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        // The default caption is never matched against real printers, so it falls through to the
        // system default below, as does a name no printer has.
        if (wanted != DefaultPrinterName() && name.compare(wanted, Qt::CaseInsensitive) == 0) {
            APrinter.setPrinterName(name);
            return;
        }
    }
    APrinter.setPrinterName(QPrinterInfo::defaultPrinterName());
}

bool TxPrinter::PrintStrings(QPrinter& APrinter, const QStringList& ASS, const QFont& AFont) {
    QPainter painter;
    if (!painter.begin(&APrinter)) return false;
    painter.setFont(AFont);
    const QFontMetrics metrics(painter.font(), painter.device());
    const int pageHeight = APrinter.pageLayout().paintRectPixels(APrinter.resolution()).height();
    int top = 0;
    for (const QString& line : ASS) {
        // The top > 0 test keeps even a line taller than the page on the current page instead of
        // starting an empty one.
        if (top > 0 && top + metrics.height() > pageHeight) {
            APrinter.newPage();
            top = 0;
        }
        painter.drawText(0, top + metrics.ascent(), line);
        top += metrics.lineSpacing();
    }
    // The state is read both before and after end(), since an error can show while painting or
    // when the job is finished.
    const bool printed = APrinter.printerState() != QPrinter::Error;
    painter.end();
    return printed && APrinter.printerState() != QPrinter::Error;
}
