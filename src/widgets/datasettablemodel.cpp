/*
 * Presents a dataset as a flat read-only table model whose columns are the dataset's visible
 * fields, in field order. The model listens to the dataset: a data change or the dataset's
 * destruction rebuilds the column list inside a model reset, row insertion is passed on as a
 * begin/end pair, and a changed row repaints all its cells. Attach sets up a table view on a new
 * model, ties the dataset's current record and the view's current row to each other, and keeps
 * that row highlighted. FetchMoreAtBottom and HighlightCurrentRow are helpers for the view side.
 */
#include "widgets/datasettablemodel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "data/dataset/dataset.h"

TDataSetTableModel::TDataSetTableModel(TDataSet* ADataSet, QObject* AParent)
    : QAbstractTableModel(AParent), FDataSet(ADataSet) {
    Rebuild();
    connect(ADataSet, &TDataSet::DataChanged, this, &TDataSetTableModel::Reset);
    // A window's datasets can go before its grids do: the columns must not outlive their fields.
    connect(ADataSet, &QObject::destroyed, this, &TDataSetTableModel::Reset);
    // The dataset must send RowsAboutToBeInserted and RowsInserted as a pair, since the view needs
    // each beginInsertRows closed by an endInsertRows.
    connect(ADataSet, &TDataSet::RowsAboutToBeInserted, this,
            [this](int AFirst, int ALast) { beginInsertRows({}, AFirst, ALast); });
    connect(ADataSet, &TDataSet::RowsInserted, this, [this] { endInsertRows(); });
    connect(ADataSet, &TDataSet::RowChanged, this,
            [this](int ARow) { emit dataChanged(index(ARow, 0), index(ARow, columnCount() - 1)); });
}

void TDataSetTableModel::Reset() {
    beginResetModel();
    Rebuild();
    endResetModel();
}

// Keeps only fields whose Visible flag is set, so column numbers count visible fields. With three
// fields where the second is hidden, column 1 is the third field.
void TDataSetTableModel::Rebuild() {
    FColumns.clear();
    if (!FDataSet) return;
    for (TField* field : FDataSet->Fields()) {
        if (field->Visible) FColumns << field;
    }
}

int TDataSetTableModel::rowCount(const QModelIndex& AParent) const {
    // Only the invisible root has children, which keeps the model flat; with no dataset there are
    // no rows.
    return AParent.isValid() || !FDataSet ? 0 : FDataSet->RecordCount();
}

int TDataSetTableModel::columnCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : int(FColumns.size());
}

TField* TDataSetTableModel::FieldOfColumn(int AColumn) const {
    // QList::value gives a null pointer for a column outside the list, so callers test the result
    // rather than the range.
    return FColumns.value(AColumn);
}

QVariant TDataSetTableModel::data(const QModelIndex& AIndex, int ARole) const {
    const TField* field = FieldOfColumn(AIndex.column());
    // A null field covers columns beyond the list; no role is answered for them.
    if (!field || !FDataSet) return {};
    if (ARole == Qt::DisplayRole)
        return field->DisplayTextOf(FDataSet->RowValue(AIndex.row(), field->FieldNo()));
    if (ARole == Qt::TextAlignmentRole) return QVariant::fromValue(ToQtAlignment(field->Alignment));
    return {};
}

QVariant TDataSetTableModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
    if (AOrientation != Qt::Horizontal) return {};
    const TField* field = FieldOfColumn(ASection);
    if (!field) return {};
    if (ARole == Qt::DisplayRole) return field->DisplayLabel;
    if (ARole == Qt::TextAlignmentRole) return QVariant::fromValue(ToQtAlignment(field->Alignment));
    return {};
}

TDataSetTableModel* TDataSetTableModel::Attach(QTableView* AView, TDataSet* ADataSet) {
    auto* model = new TDataSetTableModel(ADataSet, AView);
    AView->setModel(model);
    AView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AView->setSelectionBehavior(QAbstractItemView::SelectRows);
    AView->setSelectionMode(QAbstractItemView::SingleSelection);
    AView->verticalHeader()->hide();
    const auto applyWidths = [AView, model] {
        // The width of the digit zero serves as one character. A field with DisplayWidth 10 in a
        // font where '0' is 7 pixels wide gets 10 * 7 + 8 = 78 pixels; fields with width 0 or less
        // keep the view's default.
        const int charWidth = AView->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        for (int column = 0; column < model->columnCount(); ++column) {
            if (const int width = model->FieldOfColumn(column)->DisplayWidth; width > 0)
                AView->setColumnWidth(column, width * charWidth + 8);
        }
    };
    applyWidths();
    // A reset can change which fields are columns, so widths are applied again.
    connect(model, &QAbstractItemModel::modelReset, AView, applyWidths);
    connect(AView->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
            [model](const QModelIndex& ACurrent) {
                // The row is compared first, so a move the dataset itself made does not set the
                // same record again.
                if (model->DataSet() && ACurrent.isValid() && ACurrent.row() != model->DataSet()->RecNo())
                    model->DataSet()->SetRecNo(ACurrent.row());
            });
    const auto highlight = [AView, model] { HighlightCurrentRow(AView, model); };
    highlight();
    // A reset (reload, reordered fields) and a click beside the row drop the highlight; the row stays
    // current.
    // The model is their context: a dataset shown again in the same view gets a new model, and the old one's
    // connections go with it.
    connect(model, &QAbstractItemModel::modelReset, model, highlight);
    connect(AView->selectionModel(), &QItemSelectionModel::selectionChanged, model, highlight);
    connect(ADataSet, &TDataSet::CurrentChanged, model, highlight);
    return model;
}

// The lambda's context is AView, so the connection goes when the view does. When the bar is
// already at its maximum, AFetchMore runs only on the next change that reaches it again.
void TDataSetTableModel::FetchMoreAtBottom(QTableView* AView, std::function<void()> AFetchMore) {
    QScrollBar* bar = AView->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, AView, [bar, fetchMore = std::move(AFetchMore)](int AValue) {
        if (AValue == bar->maximum()) fetchMore();
    });
}

void TDataSetTableModel::HighlightCurrentRow(QTableView* AView, const TDataSetTableModel* AModel) {
    const int row = AModel->DataSet() ? AModel->DataSet()->RecNo() : -1;
    // Nothing is selected when there is no dataset or the current record lies outside the rows.
    if (row < 0 || row >= AModel->rowCount()) return;
    // selectRow emits selectionChanged, which calls this again; this test makes that second call
    // do nothing, so the two do not loop.
    if (AView->currentIndex().row() != row || !AView->selectionModel()->isRowSelected(row))
        AView->selectRow(row);
}
