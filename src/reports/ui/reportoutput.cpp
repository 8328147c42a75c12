/*
 * Sends a finished report to a file or a printer. The two file actions ask for a name in a save
 * dialog and return quietly when it is cancelled. The PDF is written through the same landscape A4
 * path that printing uses, so a saved PDF is laid out like an A4 printout. Each failure ends in an
 * error box owned by AOwner, through Fail. Only WriteA4Pdf reports success back to its caller.
 */
#include "reports/ui/reportoutput.h"

#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "checkout/ui/billprinter.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "model/sys.h"
#include "platform/ui/xprinter.h"
#include "reports/reportdocument.h"
#include "widgets/fonts.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

// The receipt font at the size that lets A4Width columns fill the page's printable width.
QFont A4Font(const QPrinter& APrinter) {
    QFont font = SongTiFont(10);
    const QFontMetricsF metrics(font);
    // The width of one column in points: a digit's advance in pixels, converted at the font's dpi.
    // At 96 dpi, an advance of 8 px is 6 pt.
    const double columnPoints = metrics.horizontalAdvance(u'0') * 72.0 / metrics.fontDpi();
    const double pagePoints = APrinter.pageLayout().paintRect(QPageLayout::Point).width();
    // Shrinks the font in proportion so that A4Width columns fit the paint rect, and never grows
    // it past 10 pt. A landscape A4 page with 12 mm margins has a paint rect about 774 pt wide.
    // With 6 pt columns, 160 columns need 960 pt, so the font becomes about 8.06 pt.
    font.setPointSizeF(std::min(10.0, 10.0 * pagePoints / (TReportOutput::A4Width * columnPoints)));
    return font;
}

// Landscape A4 with 12 mm margins on every side. A4Font reads this layout's paint rect, so the
// layout must be applied before the font is made.
void SetA4Landscape(QPrinter& APrinter) {
    APrinter.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
}

// The chosen file name, or empty when the cashier cancelled.
QString AskFileName(QWidget* AOwner, const QString& ACaption, const QString& AFileName,
                    const QString& AFilter, const QString& ASuffix) {
    QFileDialog dialog(AOwner, ACaption, AFileName, AFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ASuffix);
    // A cancelled dialog, or an accepted one with nothing selected, gives an empty name, and
    // callers then do nothing.
    if (TModalRunner::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

void Fail(QWidget* AOwner, const QString& AText) {
    MsgBox->Show(AOwner, AText, MB_ICONERROR, QString());
}

}  // namespace

void TReportOutput::SaveCsv(QWidget* AOwner, const TReportDocument& ADocument, const QString& AFileStem) {
    const QString fileName =
        AskFileName(AOwner, u"导出CSV"_s, AFileStem + u".csv"_s, u"CSV (*.csv)"_s, u"csv"_s);
    // Cancelled: nothing is written and no message is shown.
    if (fileName.isEmpty()) return;
    QFile file(fileName);
    const QByteArray csv = ADocument.ToCsv();
    // A short write counts as a failure, just as a failed open or flush does, and the file's own
    // error text is added to the message.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csv) != csv.size() ||
        !file.flush())
        Fail(AOwner, u"保存CSV文件失败。\n"_s + file.errorString());
}

void TReportOutput::SavePdf(QWidget* AOwner, const TReportDocument& ADocument, const QString& AFileStem) {
    const QString fileName =
        AskFileName(AOwner, u"另存为PDF"_s, AFileStem + u".pdf"_s, u"PDF (*.pdf)"_s, u"pdf"_s);
    // An empty name returns without writing. A false from WriteA4Pdf gets a message with no system
    // reason.
    if (!fileName.isEmpty() && !WriteA4Pdf(ADocument, fileName)) Fail(AOwner, u"保存PDF文件失败。"_s);
}

void TReportOutput::PrintOnReceiptPrinter(QWidget* AOwner, const TReportDocument& ADocument,
                                          const TSys& ASettings) {
    // A stored width below TSys::MinPaperWidth, such as 0, is raised to that minimum before the
    // lines are laid out.
    const QStringList lines = ADocument.ToLines(std::max(ASettings.PaperWidth, TSys::MinPaperWidth), false);
    // The lines go to the bill printer as one text joined with CR LF, and any result other than
    // Printed counts as a failure.
    if (TBillPrinter::PrintBill(ASettings, lines.join(u"\r\n"_s), SongTiFont()) != TBillPrinter::Printed)
        Fail(AOwner, u"小票打印失败，请检查打印机。"_s);
}

void TReportOutput::PrintOnA4(QWidget* AOwner, const TReportDocument& ADocument) {
    // Without a default printer, nothing is printed and the cashier is told to install one.
    if (QPrinterInfo::defaultPrinterName().isEmpty()) {
        Fail(AOwner, u"没有找到默认打印机，请先安装打印机。"_s);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    TxPrinter::SetCurrentPrint(printer, TxPrinter::DefaultPrinterName());
    // This must come before A4Font, which sizes the font from this page's paint rect.
    SetA4Landscape(printer);
    if (!TxPrinter::PrintStrings(printer, ADocument.ToLines(A4Width, true), A4Font(printer)))
        Fail(AOwner, u"打印失败，请检查打印机。"_s);
}

bool TReportOutput::WriteA4Pdf(const TReportDocument& ADocument, const QString& AFileName) {
    QPrinter printer(QPrinter::HighResolution);
    // Output goes to the named PDF file, with the same layout and font sizing as PrintOnA4.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(AFileName);
    SetA4Landscape(printer);
    return TxPrinter::PrintStrings(printer, ADocument.ToLines(A4Width, true), A4Font(printer));
}
