#include "checkout/ui/billprinter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/messagesink.h"
#include "model/sys.h"
#include "platform/ui/xprinter.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double MarginPoints = 6;  // about 2 mm, the unprintable edge of a receipt printer

// A stored receipt ends its lines with CR LF, the preview's text with LF alone.
QStringList BillLines(const QString& ABill) {
    QStringList lines = QString(ABill).remove(u'\r').split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

TBillPrinter::TResult TBillPrinter::PrintBill(const TSys& ASettings, const QString& ABill,
                                              const QFont& AFont) {
    const bool useDefault = ASettings.PrinterName == TxPrinter::DefaultPrinterName();
    if (useDefault ? QPrinterInfo::defaultPrinterName().isEmpty()
                   : !TxPrinter::IsExistsPrinter(ASettings.PrinterName))
        return NoPrinter;
    QPrinter printer;
    TxPrinter::SetCurrentPrint(printer, ASettings.PrinterName);
    return Print(printer, ABill, AFont) ? Printed : Failed;
}

void TBillPrinter::PrintAgain(QWidget* AParent, const TSys& ASettings, const QString& ABill,
                              const QFont& AFont) {
    if (PrintBill(ASettings, ABill, AFont) != Printed)
        MsgBox->Show(AParent, u"小票打印失败，请检查打印机。"_s, MB_ICONERROR, QString());
}

bool TBillPrinter::SaveBillAsPdf(const QString& ABill, const QFont& AFont, int APaperWidth,
                                 const QString& AFileName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(AFileName);
    // Font sizes are in points; measuring at 72 dots per inch gives the page in points too.
    const QFontMetricsF metrics(AFont);
    const double pointsPerPixel = 72.0 / metrics.fontDpi();
    const double width = APaperWidth * metrics.horizontalAdvance(u'0') * pointsPerPixel;
    // One line more than the receipt holds, so that rounding never pushes its last line onto a new page.
    const double height = (BillLines(ABill).size() + 1) * metrics.lineSpacing() * pointsPerPixel;
    printer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(width + 2 * MarginPoints, height + 2 * MarginPoints), QPageSize::Point),
                    QPageLayout::Portrait, QMarginsF(MarginPoints, MarginPoints, MarginPoints, MarginPoints),
                    QPageLayout::Point));
    return Print(printer, ABill, AFont);
}

bool TBillPrinter::Print(QPrinter& APrinter, const QString& ABill, const QFont& AFont) {
    return TxPrinter::PrintStrings(APrinter, BillLines(ABill), AFont);
}
