/*
 * Drives the business and commission report dialogs over the fixture's sales days, with the clock
 * held at 18:00 on 12-02 so that Today and ThisMonth fall on the sales. Tests pick dates through
 * the period bar and read the grids and totals. A scoped modal handler answers the file dialog and
 * records any other message box, and the tests then inspect the saved CSV or the text of the saved
 * PDF.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

#include "core/clock.h"
#include "data/anydbfirebird.h"
#include "data/pagedquery.h"
#include "model/goods.h"
#include "model/service.h"
#include "reports/ui/dlgbusinessreport.h"
#include "reports/ui/dlgcommissionreport.h"
#include "reports/ui/reportperiodbar.h"
#include "support/salesdays.h"
#include "support/ui/pdftext.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

// The two days of support/salesdays.h, seen on the second of them.
class DlgReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Today is the second sales day, so ThisMonth spans 12-01 to 12-02.
        FClock.NowValue = EncodeDateTime(2026, 12, 2, 18, 0, 0);
        WriteSalesDays(*AnyDB);
        AddSalesCatalogue(*ServiceList, *GoodsList);
    }

    static QString Header(const QTableView* AGrid, int AColumn) {
        return AGrid->model()->headerData(AColumn, Qt::Horizontal, Qt::DisplayRole).toString();
    }

    // Answers the file dialog with AFileName; every other box is recorded.
    static TScopedModalHandler SaveAs(const QString& AFileName) {
        return TScopedModalHandler([AFileName](QDialog& ADialog) {
            // The dynamic_cast on a reference throws if the box raised is not a file dialog.
            dynamic_cast<QFileDialog&>(ADialog).selectFile(AFileName);
            return int(QDialog::Accepted);
        });
    }

    // The report saved as CSV through the file dialog, as the file holds it.
    QByteArray SavedCsv(TBaseDlgReport& ADialog) {
        const QString path = FFolder.filePath(u"报表.csv"_s);
        TScopedModalHandler handler = SaveAs(path);
        ADialog.btnSaveCsv->click();
        // The handler is still live at this point, so any message box raised while saving would be
        // recorded; none is expected.
        EXPECT_TRUE(handler.Messages.isEmpty());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    TTestGlobals FGlobals;
    TManualClock FClock;
    // Declared after FClock, so it is built from an already constructed clock and destroyed before
    // it.
    TScopedClock FScopedClock{FClock};
    QTemporaryDir FFolder;
};

}  // namespace

TEST_F(DlgReportsTest, BusinessReportOfThisMonthWithTotalsChartAndCsv) {
    TDlgBusinessReport dialog;
    dialog.Query();
    // A fresh dialog queries today alone, which holds only the order paid at 23:59:59 on 12-02.
    EXPECT_EQ(dialog.Report().Totals().OrderCount, 1) << "today";

    dialog.PeriodBar->ChoosePreset(TReportPreset::ThisMonth);
    EXPECT_EQ(dialog.PeriodBar->edtFrom->date(), QDate(2026, 12, 1));
    EXPECT_EQ(dialog.gridOrders->model()->rowCount(), 3);
    EXPECT_EQ(Header(dialog.gridOrders, 0), u"单号"_s);
    EXPECT_EQ(dialog.gridOrders->model()->index(0, 0).data().toString(), u"000001"_s);
    EXPECT_EQ(dialog.gridRecharges->model()->rowCount(), 2);
    // The totals label is HTML, so the check matches the table cells around the 884.50 figure.
    EXPECT_TRUE(dialog.lblTotals->text().contains(u"现金收入合计：</td><td align=\"right\"><b>884.50"_s));
    EXPECT_EQ(dialog.Report().Days().size(), 2);

    const QByteArray bytes = SavedCsv(dialog);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    EXPECT_TRUE(text.startsWith(u"营业情况统计\r\n2026-12-01 至 2026-12-02\r\n"_s));
    EXPECT_TRUE(text.contains(u"000002,2026-12-01 15:00:00,000007,张三,200.00"_s)) << text.toStdString();
}

// A long list shows its first page, reads the next as the grid is scrolled to its end, and saves every row.
TEST_F(DlgReportsTest, BusinessReportReadsOrdersAsTheGridScrollsAndSavesThemAll) {
    const int count = TPagedQuery::PageSize * 2 + 50;
    WriteBusyDay(*AnyDB, count);
    TDlgBusinessReport dialog;
    dialog.show();
    dialog.PeriodBar->edtFrom->setDate(QDate(2026, 11, 15));
    dialog.PeriodBar->edtTo->setDate(QDate(2026, 11, 15));
    dialog.PeriodBar->btnQuery->click();
    EXPECT_EQ(dialog.Report().Totals().OrderCount, count);
    EXPECT_EQ(dialog.gridOrders->model()->rowCount(), TPagedQuery::PageSize);
    QScrollBar* bar = dialog.gridOrders->verticalScrollBar();
    // Scrolling to the end makes the grid read exactly one more page.
    bar->setValue(bar->maximum());
    EXPECT_EQ(dialog.gridOrders->model()->rowCount(), TPagedQuery::PageSize * 2);

    const QString text = QString::fromUtf8(SavedCsv(dialog));
    // Each saved order row has its cash time after a comma, so counting that text counts the rows.
    // Saving must have read every row, and afterwards the grid shows them all too.
    EXPECT_EQ(text.count(u",2026-11-15 "_s), count);
    EXPECT_EQ(dialog.gridOrders->model()->rowCount(), count);
}

// Dates typed the wrong way round are put in order; a range with no sales is an empty report, no box.
TEST_F(DlgReportsTest, ReversedAndEmptyRangesGiveAReportWithoutMessages) {
    TScopedModalHandler handler;
    TDlgBusinessReport dialog;
    dialog.PeriodBar->edtFrom->setDate(QDate(2026, 12, 2));
    dialog.PeriodBar->edtTo->setDate(QDate(2026, 12, 1));
    // Typing dates switches the preset box to its custom entry.
    EXPECT_EQ(dialog.PeriodBar->cbPreset->currentText(), u"自定义"_s);
    dialog.PeriodBar->btnQuery->click();
    EXPECT_EQ(dialog.PeriodBar->edtFrom->date(), QDate(2026, 12, 1));
    EXPECT_EQ(dialog.PeriodBar->edtTo->date(), QDate(2026, 12, 2));
    EXPECT_EQ(dialog.Report().Totals().OrderCount, 3);

    dialog.PeriodBar->edtFrom->setDate(QDate(2026, 10, 1));
    dialog.PeriodBar->edtTo->setDate(QDate(2026, 10, 31));
    dialog.PeriodBar->btnQuery->click();
    EXPECT_EQ(dialog.gridOrders->model()->rowCount(), 0);
    EXPECT_EQ(Header(dialog.gridOrders, 0), u"单号"_s);
    EXPECT_TRUE(handler.Messages.isEmpty());
}

TEST_F(DlgReportsTest, CommissionReportSwitchesPriceAndSavesAPdf) {
    TDlgCommissionReport dialog;
    dialog.PeriodBar->ChoosePreset(TReportPreset::ThisMonth);
    EXPECT_EQ(dialog.lblHelp->text(), TCommissionReport::HelpText);
    EXPECT_EQ(dialog.gridWaiters->model()->rowCount(), 3);
    EXPECT_EQ(Header(dialog.gridServices, 3), u"原价金额"_s);
    dialog.rbDiscountedPrice->click();
    EXPECT_EQ(Header(dialog.gridServices, 3), u"折后金额"_s);
    // Row 1 is the six-line group sold at 6 × 90. The total of 86 is 5 + 75 + 6 from the three
    // waiters.
    EXPECT_EQ(dialog.gridServices->model()->index(1, 3).data().toString(), u"540.00"_s);
    EXPECT_TRUE(dialog.lblTotals->text().contains(u"提成合计：</td><td align=\"right\"><b>86.00"_s));

    const QString pdf = FFolder.filePath(u"提成.pdf"_s);
    {
        TScopedModalHandler handler = SaveAs(pdf);
        dialog.btnSavePdf->click();
        EXPECT_TRUE(handler.Messages.isEmpty());
    }
    const QString text = PdfText(pdf);
    for (const QString& line : {u"技师提成统计"_s, u"小红 72.00 3.00 75.00"_s, u"旧项目（已删除）"_s})
        EXPECT_TRUE(text.contains(line)) << text.toStdString();
}

// Every caption and cell of both reports' grids reads back whole from the PDF, apart from its neighbours.
TEST_F(DlgReportsTest, PdfsHoldEveryColumnWhole) {
    TDlgBusinessReport business;
    business.PeriodBar->edtFrom->setDate(QDate(2026, 12, 1));
    business.PeriodBar->edtTo->setDate(QDate(2026, 12, 2));
    business.PeriodBar->btnQuery->click();
    TDlgCommissionReport commission;
    commission.PeriodBar->ChoosePreset(TReportPreset::ThisMonth);
    // The documents are fetched through lambdas after each save, so they reflect each dialog's
    // current report.
    const std::pair<TBaseDlgReport*, std::function<TReportDocument()>> reports[] = {
        {&business, [&business] { return business.Report().Document(); }},
        {&commission, [&commission] { return commission.Report().Document(); }}};
    for (const auto& [dialog, document] : reports) {
        const QString pdf = FFolder.filePath(u"报表.pdf"_s);
        {
            TScopedModalHandler handler = SaveAs(pdf);
            dialog->btnSavePdf->click();
            ASSERT_TRUE(handler.Messages.isEmpty());
        }
        const QString text = PdfText(pdf);
        for (const TReportDocument::TTable& table : document().Tables) {
            QStringList captions;
            for (const TField* field : table.Rows->Fields())
                if (field->Visible) captions << field->DisplayLabel;
            // The visible captions, in order and separated by one blank each, must appear as one
            // run in the extracted text.
            EXPECT_TRUE(text.contains(captions.join(u' '))) << captions.join(u' ').toStdString();
            for (int row = 0; row < table.Rows->RecordCount(); ++row) {
                QStringList cells;
                for (const TField* field : table.Rows->Fields())
                    if (field->Visible)
                        cells << field->DisplayTextOf(table.Rows->RowValue(row, field->FieldNo()));
                cells.removeAll(QString());  // an empty cell leaves only blanks, which pdftotext makes one
                EXPECT_TRUE(text.contains(cells.join(u' '))) << cells.join(u' ').toStdString();
            }
        }
    }
}

// Without a printer the cashier is told so and nothing else happens.
TEST_F(DlgReportsTest, PrintingWithoutAPrinterSaysSo) {
    TDlgCommissionReport dialog;
    dialog.Query();
    TScopedModalHandler handler;
    dialog.btnPrintReceipt->click();
    dialog.btnPrintA4->click();
    // Each button raises exactly one message, the receipt's first, and no other box appears.
    ASSERT_EQ(handler.Messages.size(), 2);
    EXPECT_EQ(handler.Messages[0].Text, u"小票打印失败，请检查打印机。"_s);
    EXPECT_EQ(handler.Messages[1].Text, u"没有找到默认打印机，请先安装打印机。"_s);
}
