#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TDataSet;

// A report as it leaves the window: its totals and its grids, saved as CSV or laid out in fixed-width lines
// for a receipt printer or an A4 page.
struct TReportDocument {
    struct TFigure {
        QString Label;
        QString Value;
    };
    // The visible fields of Rows, in field order, with their captions and display formats.
    struct TTable {
        QString Title;
        const TDataSet* Rows = nullptr;
        // A list of single sales, too long for a roll of receipt paper.
        bool IsDetail = false;
    };

    QString Title;
    QString Period;
    QList<TFigure> Figures;
    QList<TTable> Tables;
    QString Note;

    // UTF-8 with a byte-order mark and CR LF line ends, so that a spreadsheet keeps the Chinese text.
    QByteArray ToCsv() const;
    // Lines of AWidth columns of the shop's code page, the detail tables only when AWithDetails. A grid wider
    // than the line prints each row as a small block of "caption：value" lines, as a receipt would.
    QStringList ToLines(int AWidth, bool AWithDetails) const;
};
