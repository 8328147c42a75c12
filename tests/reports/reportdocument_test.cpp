/*
 * Checks the exported forms of a loaded business report's document. The CSV bytes are read back
 * through a small parser, printed lines are measured at several paper widths, and grid columns are
 * laid out so that each cell can be found whole. Before each test the fixture gives two orders
 * awkward member names, commits, loads 12-01 to 12-02 and dresses the report with the caption
 * table.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "captions/langdatasetman_forres.h"
#include "checkout/bill.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "reports/businessreport.h"
#include "support/salesdays.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// Rows of cells as a spreadsheet reads a CSV file: quoted cells may hold separators, quotes and line breaks.
QList<QStringList> ParseCsv(const QString& AText) {
    // Parsing starts with one open row. Outside quotes, a cell is pushed on each comma or CRLF,
    // and a lone LF stays inside the cell. Inside quotes, a doubled quote adds one quote
    // character.
    QList<QStringList> rows{{}};
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText[i];
        if (quoted) {
            if (c == u'"' && i + 1 < AText.size() && AText[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            rows.last() << cell;
            cell.clear();
        } else if (c == u'\r' && i + 1 < AText.size() && AText[i + 1] == u'\n') {
            rows.last() << cell;
            cell.clear();
            rows.append(QStringList());
            ++i;
        } else {
            cell += c;
        }
    }
    // A trailing CRLF leaves an empty last row with no pending cell, and that row is dropped; for
    // a,b followed by CRLF the result is one row of two cells. A last row holding only one empty
    // cell is dropped the same way.
    if (!rows.last().isEmpty() || !cell.isEmpty())
        rows.last() << cell;
    else
        rows.removeLast();
    return rows;
}

class ReportDocumentTest : public ::testing::Test {
protected:
    ReportDocumentTest() {
        WriteSalesDays(FDatabase.DB());
        // A member whose name holds a separator and a quote, and one whose name looks like a formula.
        EXPECT_TRUE(FDatabase.DB().DoExecNonQuery(
            u"update t_Order set MemberName = '李,\"四\"' where OrderID = 2"_s));
        EXPECT_TRUE(
            FDatabase.DB().DoExecNonQuery(u"update t_Order set MemberName = '=1+2' where OrderID = 3"_s));
        EXPECT_TRUE(FDatabase.DB().CommitTrans());
        FCaptions.LoadFromRes(u"Lang_DataSet"_s, u"LANG"_s);
        EXPECT_TRUE(FReport.Load(FDatabase.DB(), {QDate(2026, 12, 1), QDate(2026, 12, 2)}));
        FReport.Dress(FCaptions);
    }

    TTestDatabase FDatabase;
    TLangDataSetMan_ForRes FCaptions;
    TBusinessReport FReport;
};

}  // namespace

TEST_F(ReportDocumentTest, CsvReadsBackWithChineseAndAwkwardNamesIntact) {
    QTemporaryDir folder;
    QFile file(folder.filePath(u"营业情况.csv"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(FReport.Document().ToCsv());
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file must begin with the three-byte UTF-8 byte order mark, which is cut off before
    // decoding.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> rows = ParseCsv(QString::fromUtf8(bytes.mid(3)));

    EXPECT_EQ(rows[0], QStringList{u"营业情况统计"_s});
    EXPECT_EQ(rows[1], QStringList{u"2026-12-01 至 2026-12-02"_s});
    // 884.50 is the two days' PaidInCash of 184.5 plus their RechargeCash of 700.
    EXPECT_TRUE(rows.contains(QStringList{u"现金收入合计"_s, u"884.50"_s}));
    const qsizetype header = rows.indexOf(QStringList{
        u"单号"_s, u"结账时间"_s, u"会员卡号"_s, u"会员姓名"_s, u"服务费"_s, u"商品费"_s, u"总费用"_s,
        u"优惠金额"_s, u"应付金额"_s, u"会员卡支付"_s, u"抹零"_s, u"现金支付"_s, u"积分"_s, u"收银员"_s});
    // The order header must come after the title rows. The row after it is the first order, whose
    // member cells are empty.
    ASSERT_GT(header, 0);
    EXPECT_EQ(rows[header + 1].mid(0, 5),
              (QStringList{u"000001"_s, u"2026-12-01 10:00:00"_s, QString(), QString(), u"100.00"_s}));
    EXPECT_EQ(rows[header + 2][3], u"李,\"四\""_s);
    // A cell starting with = is written with a leading apostrophe, so a spreadsheet shows it as
    // text. Column 13 holds the cashier.
    EXPECT_EQ(rows[header + 3][3], u"'=1+2"_s);
    EXPECT_EQ(rows[header + 3][13], u"小王"_s);
}

// A receipt is too narrow for the grid, so each order is a block of "caption：value" lines; an A4 line
// holds it. A roll of receipt paper takes the totals and only counts the lists of single sales.
TEST_F(ReportDocumentTest, PrintedLinesKeepToThePaperWidth) {
    // Below width 160 each order becomes a block, so its number stands alone on a line. At 160 the
    // number shares a line with its cash time.
    for (const int width : {32, 48, 160}) {
        const QStringList lines = FReport.Document().ToLines(width, true);
        for (const QString& line : lines)
            EXPECT_LE(TBill::Width(line), width) << width << ": " << line.toStdString();
        EXPECT_EQ(lines.contains(u"000003"_s), width < 160) << width;
    }
    const QStringList narrow = FReport.Document().ToLines(32, true);
    // If each Chinese character takes two columns, the 12-column caption, 13 blanks and the
    // 7-column name fill exactly 32.
    EXPECT_EQ(narrow.filter(u"李"_s).first(), u"  会员姓名：             李,\"四\""_s);
    const QStringList wide = FReport.Document().ToLines(160, true);
    EXPECT_TRUE(wide.filter(u"000003"_s).first().contains(u"2026-12-02 23:59:59"_s));

    const QStringList receipt = FReport.Document().ToLines(32, false);
    EXPECT_TRUE(receipt.filter(u"000003"_s).isEmpty());
    EXPECT_TRUE(receipt.contains(u"共3笔，明细请用A4打印"_s));
    // The totals line works the same way: 12 columns of caption, 14 blanks and 6 of value make 32.
    EXPECT_TRUE(receipt.contains(u"现金收入合计"_s + QString(14, u' ') + u"884.50"_s));
}

TEST_F(ReportDocumentTest, GridColumnsHoldTheirWholeTextsWithABlankBetweenNeighbours) {
    const TReportDocument document = FReport.Document();
    const QStringList lines = document.ToLines(160, true);
    for (const TReportDocument::TTable& table : document.Tables) {
        QStringList captions;
        QList<const TField*> fields;
        for (const TField* field : table.Rows->Fields()) {
            if (!field->Visible) continue;
            fields << field;
            captions << (field->DisplayLabel.isEmpty() ? field->FieldName() : field->DisplayLabel);
        }
        // The grid follows its title: captions, a rule, then a line per row.
        const qsizetype header = lines.indexOf(u"【"_s + table.Title + u"】"_s) + 1;
        ASSERT_GT(header, 0) << table.Title.toStdString();
        EXPECT_EQ(lines[header].split(u' ', Qt::SkipEmptyParts), captions) << lines[header].toStdString();
        for (int row = 0; row < table.Rows->RecordCount(); ++row) {
            QString rest = lines.value(header + 2 + row);
            // Each cell is found whole, in order, and apart from the one before it.
            for (const TField* field : fields) {
                // Each cell is searched only in the text after the previous cell, so column order
                // matters. The cell must start the line or follow a blank.
                const QString cell = field->DisplayTextOf(table.Rows->RowValue(row, field->FieldNo()));
                const qsizetype at = rest.indexOf(cell);
                ASSERT_GE(at, 0) << cell.toStdString() << " in " << rest.toStdString();
                EXPECT_TRUE(at == 0 || rest[at - 1] == u' ')
                    << cell.toStdString() << " in " << rest.toStdString();
                rest = rest.mid(at + cell.size());
            }
        }
    }
}
