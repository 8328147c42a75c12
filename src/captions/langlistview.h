#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "captions/langlistcolumn.h"

// The values of one list row by name, e.g. {"OrderNo", " 000007"}; names match columns in any letter case.
using TNameValues = QList<std::pair<QString, QString>>;

// One section of the list table: the columns of one list view, in order.
class TLangListView {
public:
    explicit TLangListView(const QString& AListViewName) : ListViewName(AListViewName) {}

    // The row's texts, one per column: the value named like the column, empty when AValues lacks it.
    QStringList ColumnTexts(const TNameValues& AValues) const;

    QString ListViewName;
    QList<TLangListColumn> Columns;
};
