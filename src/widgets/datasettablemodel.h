#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>

#include "data/dataset/dataset.h"

class QTableView;

// Shows a dataset in a table view: its visible fields in field order, with their captions, alignment,
// display formats and widths in characters. The dataset's current row follows the view's selection, and
// the view follows changes of the dataset.
class TDataSetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetTableModel(TDataSet* ADataSet, QObject* AParent = nullptr);

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

    TDataSet* DataSet() const { return FDataSet; }
    TField* FieldOfColumn(int AColumn) const;

    // Puts the model into AView: read-only, whole rows, one row at a time, column widths from the fields,
    // and the dataset's current row bound to the view's current row in both directions. The current row
    // is always the highlighted one, since buttons of the window act on it.
    static TDataSetTableModel* Attach(QTableView* AView, TDataSet* ADataSet);
    // Calls AFetchMore whenever AView is scrolled down to its last row: a long list is read a page at a time
    // as the cashier scrolls.
    static void FetchMoreAtBottom(QTableView* AView, std::function<void()> AFetchMore);

private:
    void Reset();
    void Rebuild();
    static void HighlightCurrentRow(QTableView* AView, const TDataSetTableModel* AModel);

    QPointer<TDataSet> FDataSet;
    QList<TField*> FColumns;
};
