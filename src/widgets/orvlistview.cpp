/*
 * A tree widget set up as a flat, read-only, single-row-select list that draws grid lines over
 * each row. Every selection change restarts a 200 ms timer, and SelectedDelay is emitted only when
 * the timer runs out and the selected row differs from the one last reported. The list remembers
 * the row last selected and puts it back after a mouse press or release leaves nothing selected.
 * Enter and Return are turned into EnterPressed instead of reaching the tree.
 */
#include "widgets/orvlistview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TOrvListView::TOrvListView(QWidget* AParent) : QTreeWidget(AParent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    // Columns keep the widths the caption table gives them; the space to the right stays empty.
    header()->setStretchLastSection(false);
    FTimerDelayForSelected.setInterval(200);
    // The timer repeats, but TimerDelayForSelected stops it on its first tick, so each burst gives
    // one tick.
    FTimerDelayForSelected.setSingleShot(false);
    connect(&FTimerDelayForSelected, &QTimer::timeout, this, &TOrvListView::TimerDelayForSelected);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TOrvListView::SelectionChanged);
}

void TOrvListView::ReStartSelectedDelayTickcount() {
    // Stop then start restarts the full interval, so a run of arrow keys reports only the row
    // where it ends.
    FTimerDelayForSelected.stop();
    FTimerDelayForSelected.start();
}

void TOrvListView::SelectionChanged() {
    if (const QList<QTreeWidgetItem*> selected = selectedItems(); !selected.isEmpty())
        LastSelectedIndexForMouseDown = indexOfTopLevelItem(selected.first());
    ReStartSelectedDelayTickcount();
}

void TOrvListView::TimerDelayForSelected() {
    FTimerDelayForSelected.stop();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    const QPersistentModelIndex current =
        selected.isEmpty() ? QPersistentModelIndex() : QPersistentModelIndex(indexFromItem(selected.first()));
    // A burst that ends on the row already reported emits nothing: going A, B, A within 200 ms,
    // with A reported before, stays silent.
    const bool changed = current != FLastSelectedItemForDelay;
    FLastSelectedItemForDelay = current;
    if (changed) emit SelectedDelay();
}

void TOrvListView::drawRow(QPainter* APainter, const QStyleOptionViewItem& AOption,
                           const QModelIndex& AIndex) const {
    QTreeWidget::drawRow(APainter, AOption, AIndex);
    const QRect row = AOption.rect;
    APainter->save();
    APainter->setPen(GridLineColor);
    // The line along the bottom of each row plus one at each visible column's right edge make up
    // the grid.
    APainter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    for (int column = 0; column < columnCount(); ++column) {
        if (isColumnHidden(column)) continue;
        // columnViewportPosition follows horizontal scrolling, so the vertical lines stay on the
        // column borders.
        const int right = columnViewportPosition(column) + columnWidth(column) - 1;
        APainter->drawLine(right, row.top(), right, row.bottom());
    }
    APainter->restore();
}

void TOrvListView::mousePressEvent(QMouseEvent* AEvent) {
    QTreeWidget::mousePressEvent(AEvent);
    RestoreLostSelection();
}

void TOrvListView::mouseReleaseEvent(QMouseEvent* AEvent) {
    QTreeWidget::mouseReleaseEvent(AEvent);
    RestoreLostSelection();
}

void TOrvListView::RestoreLostSelection() {
    // A click on empty space drops the selection; the cashier expects the row to stay chosen.
    if (selectedItems().isEmpty() && LastSelectedIndexForMouseDown >= 0 &&
        LastSelectedIndexForMouseDown < topLevelItemCount())
        setCurrentItem(topLevelItem(LastSelectedIndexForMouseDown));
}

void TOrvListView::keyPressEvent(QKeyEvent* AEvent) {
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        emit EnterPressed();
        // The key is not passed on, so the tree's own Enter handling never runs.
        return;
    }
    QTreeWidget::keyPressEvent(AEvent);
}
