/*
 * Renders a TReportDocument in two forms. ToCsv writes the title, period, figures, each table's
 * visible columns and the note as UTF-8 CSV. ToLines lays the same content out as fixed-width text
 * on a TBill of the given width. Tables print as a grid when their columns fit the paper,
 * otherwise as one block per row, and detail tables can shrink to a count. Both forms read cells
 * through each visible field's display text, so the captions and formats set on the datasets
 * decide what appears.
 */
#include "reports/reportdocument.h"

#include <algorithm>

#include "checkout/bill.h"
#include "core/ansi.h"
#include "core/format.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

namespace {

// Hidden fields are left out of both forms, so dressing a dataset decides which columns it has.
QList<TField*> VisibleFields(const TDataSet& ARows) {
    QList<TField*> fields;
    for (TField* field : ARows.Fields())
        if (field->Visible) fields << field;
    return fields;
}

QString Caption(const TField& AField) {
    // A field without a caption shows its field name.
    return AField.DisplayLabel.isEmpty() ? AField.FieldName() : AField.DisplayLabel;
}

QString CellText(const TDataSet& ARows, int ARow, const TField& AField) {
    return AField.DisplayTextOf(ARows.RowValue(ARow, AField.FieldNo()));
}

// Quoted when the text holds a separator, a quote or a line break. A text a person typed (a name) that a
// spreadsheet would take for a formula is kept as text by a leading apostrophe.
QString CsvCell(QString AText, bool AIsTypedText) {
    static const QString FormulaStarts = u"=+-@"_s;
    // A typed "=1+1" becomes "'=1+1". Only typed text gets this, so a negative amount keeps its
    // minus sign.
    if (AIsTypedText && !AText.isEmpty() && FormulaStarts.contains(AText.front())) AText.prepend(u'\'');
    // Inner quotes are doubled inside the surrounding quotes: a"b becomes "a""b".
    if (AText.contains(u',') || AText.contains(u'"') || AText.contains(u'\n') || AText.contains(u'\r'))
        return u'"' + AText.replace(u'"', u"\"\""_s) + u'"';
    return AText;
}

QString CsvLine(const QStringList& ACells) {
    return ACells.join(u',') + u"\r\n"_s;
}

// Each column as wide as its widest text, caption included, so that nothing is cut.
QList<int> ColumnWidths(const TDataSet& ARows, const QList<TField*>& AFields) {
    QList<int> widths;
    for (const TField* field : AFields) {
        // At least 4 wide, and never narrower than the field's DisplayWidth or its caption. Widths
        // are measured with TBill::Width, the measure the bill lays text out by.
        int width = std::max({field->DisplayWidth, TBill::Width(Caption(*field)), 4});
        for (int row = 0; row < ARows.RecordCount(); ++row)
            width = std::max(width, TBill::Width(CellText(ARows, row, *field)));
        widths << width;
    }
    return widths;
}

// The columns with one blank between neighbours, so that a number standing right never runs into the
// text that follows it.
int GridWidth(const QList<int>& AColumnWidths) {
    // n columns need n-1 blanks between them: widths 10, 8 and 6 give 26.
    int width = int(AColumnWidths.size()) - 1;
    for (const int column : AColumnWidths) width += column;
    return width;
}

void AddFigure(TBill& ABill, const QString& ALabel, const QString& AValue) {
    TLineBlocks blocks;
    blocks.AddBlock(ALabel, 0, TAlignment::taLeftJustify);
    // The value block gets exactly its own width, right-justified.
    blocks.AddBlock(AValue, TBill::Width(AValue), TAlignment::taRightJustify);
    ABill.AddBlocks(blocks);
}

void AddGridLine(TBill& ABill, const QStringList& ACells, const QList<TField*>& AFields,
                 const QList<int>& AColumnWidths) {
    TLineBlocks line;
    for (qsizetype i = 0; i < AFields.size(); ++i) {
        // The one-column spacer that GridWidth counts between neighbours.
        if (i > 0) line.AddBlock(u" "_s, 1, TAlignment::taLeftJustify);
        line.AddBlock(ACells[i], AColumnWidths[i], AFields[i]->Alignment);
    }
    ABill.AddBlocks(line);
}

void AddGrid(TBill& ABill, const TDataSet& ARows, const QList<TField*>& AFields,
             const QList<int>& AColumnWidths) {
    QStringList captions;
    for (const TField* field : AFields) captions << Caption(*field);
    AddGridLine(ABill, captions, AFields, AColumnWidths);
    // A dashed rule separates the captions from the rows.
    ABill.AddSpliteLine(u'-');
    for (int row = 0; row < ARows.RecordCount(); ++row) {
        QStringList cells;
        for (const TField* field : AFields) cells << CellText(ARows, row, *field);
        AddGridLine(ABill, cells, AFields, AColumnWidths);
    }
}

// Each row as its first column on a line of its own, then a "caption：value" line for each other column.
void AddRowBlocks(TBill& ABill, const TDataSet& ARows, const QList<TField*>& AFields) {
    for (int row = 0; row < ARows.RecordCount(); ++row) {
        // Needs at least one field; ToLines skips tables without visible fields before calling
        // this.
        ABill.AddLeft(CellText(ARows, row, *AFields.front()));
        for (qsizetype i = 1; i < AFields.size(); ++i)
            AddFigure(ABill, u"  "_s + Caption(*AFields[i]) + u"："_s, CellText(ARows, row, *AFields[i]));
        ABill.AddSpliteLine(u'-');
    }
}

}  // namespace

QByteArray TReportDocument::ToCsv() const {
    // The title, period, labels and captions are not typed text, so they never get the formula
    // apostrophe.
    QString csv = CsvLine({CsvCell(Title, false)});
    if (!Period.isEmpty()) csv += CsvLine({CsvCell(Period, false)});
    for (const TFigure& figure : Figures) csv += CsvLine({CsvCell(figure.Label, false), figure.Value});
    for (const TTable& table : Tables) {
        const QList<TField*> fields = VisibleFields(*table.Rows);
        // A blank line comes before each table's title.
        csv += u"\r\n"_s + CsvLine({CsvCell(table.Title, false)});
        QStringList header;
        for (const TField* field : fields) header << CsvCell(Caption(*field), false);
        csv += CsvLine(header);
        for (int row = 0; row < table.Rows->RecordCount(); ++row) {
            QStringList cells;
            for (const TField* field : fields)
                cells << CsvCell(CellText(*table.Rows, row, *field), field->IsText());
            csv += CsvLine(cells);
        }
    }
    if (!Note.isEmpty()) csv += u"\r\n"_s + CsvLine({CsvCell(Note, false)});
    // The UTF-8 byte-order mark lets spreadsheet programs recognise the file as UTF-8 for its
    // Chinese text.
    return "\xEF\xBB\xBF" + csv.toUtf8();
}

QStringList TReportDocument::ToLines(int AWidth, bool AWithDetails) const {
    TBill text;
    text.PaperWidth = AWidth;
    text.AddCenter(Title);
    if (!Period.isEmpty()) text.AddCenter(Period);
    text.AddSpliteLine(u'=');
    for (const TFigure& figure : Figures) AddFigure(text, figure.Label, figure.Value);
    for (const TTable& table : Tables) {
        const QList<TField*> fields = VisibleFields(*table.Rows);
        // A table with no visible columns is skipped entirely, its title included.
        if (fields.isEmpty()) continue;
        text.AddSpaceLine();
        text.AddLeft(u"【"_s + table.Title + u"】"_s);
        if (table.IsDetail && !AWithDetails) {
            // Unless AWithDetails is set, a detail table prints only its row count in place of its
            // rows.
            text.AddLeft(Format(u"共%d笔，明细请用A4打印"_s, {table.Rows->RecordCount()}));
            continue;
        }
        const QList<int> columnWidths = ColumnWidths(*table.Rows, fields);
        // With paper width 32, columns of 12, 8 and 10 need 32 including blanks, so the grid fits;
        // one more character and every row becomes a block.
        if (GridWidth(columnWidths) <= AWidth)
            AddGrid(text, *table.Rows, fields, columnWidths);
        else
            AddRowBlocks(text, *table.Rows, fields);
        // An empty table still printed its captions in grid form, and this marker shows it has no
        // rows.
        if (table.Rows->IsEmpty()) text.AddLeft(u"（无）"_s);
    }
    if (!Note.isEmpty()) {
        text.AddSpaceLine();
        // The note is one long sentence: it is broken into lines of the paper's width.
        QString rest = Note;
        while (!rest.isEmpty()) {
            const QString line = Ansi::LeftBytes(rest, AWidth);
            text.AddLeft(line);
            // At least one character is removed, so a line that takes nothing from the rest cannot
            // stall the loop.
            rest.remove(0, std::max<qsizetype>(1, line.size()));
        }
    }
    return text.Lines();
}
