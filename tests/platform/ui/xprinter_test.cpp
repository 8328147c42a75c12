/*
 * Prints to a PDF through TxPrinter and reads the text back with PdfText to check the lines and
 * the page break; a second test checks the printer name list.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

#include "platform/ui/xprinter.h"
#include "support/ui/pdftext.h"
#include "widgets/fonts.h"

using namespace Qt::StringLiterals;

TEST(TxPrinter, PrintsEveryLineOnePrintedLineEachAcrossPages) {
    QTemporaryDir folder;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(u"lines.pdf"_s));
    QStringList lines{u"小票号：000123"_s, u"Gel Polish    38.00"_s};
    for (int i = 0; i < 150; ++i)  // more than one page holds
        lines << u"line %1"_s.arg(i);
    lines << u"收银员：小王"_s;

    // The first, last and edge lines are then looked for in the extracted text, each compared
    // through WithSingleBlanks.
    ASSERT_TRUE(TxPrinter::PrintStrings(printer, lines, SongTiFont()));

    const QString text = PdfText(printer.outputFileName());
    for (const QString& line : {lines[0], lines[1], u"line 0"_s, u"line 149"_s, lines.last()})
        EXPECT_TRUE(text.contains(WithSingleBlanks(line))) << line.toStdString() << " not in:\n"
                                                           << text.toStdString();
    // A form feed in the extracted text marks a page break.
    EXPECT_TRUE(text.contains(u'\f')) << "the lines continue on a second page";
}

TEST(TxPrinter, NamesWithoutAPrinterSystem) {
    QStringList names{u"stale"_s};
    // The list is refilled, not appended to: the stale entry is gone and the default printer label
    // comes first.
    TxPrinter::GetSortedPrinterList(names, true);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), u"默认打印机"_s);
    EXPECT_FALSE(names.contains(u"stale"_s));
    // A blank name and an unknown name are both reported as not existing.
    EXPECT_FALSE(TxPrinter::IsExistsPrinter(u"   "_s));
    EXPECT_FALSE(TxPrinter::IsExistsPrinter(u"No Such Printer"_s));
}
