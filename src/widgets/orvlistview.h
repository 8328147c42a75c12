#pragma once

#include <QColor>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QTreeWidget>

// A report-style list with grid lines that reports a settled selection once, 200 ms after a burst of
// changes, and keeps its selection when a click lands on empty space.
class TOrvListView : public QTreeWidget {
    Q_OBJECT
public:
    // Light enough that the lines guide the eye along a row without crowding the text.
    static inline const QColor GridLineColor{0xD8, 0xD8, 0xD8};

    explicit TOrvListView(QWidget* AParent = nullptr);

    int IntervalForSelected() const { return FTimerDelayForSelected.interval(); }
    void SetIntervalForSelected(int AMilliseconds) { FTimerDelayForSelected.setInterval(AMilliseconds); }
    void ReStartSelectedDelayTickcount();
    void StopSelectedDelayTickcount() { FTimerDelayForSelected.stop(); }
    bool SelectedDelayPending() const { return FTimerDelayForSelected.isActive(); }
    // The delay timer's handler.
    void TimerDelayForSelected();

    // The row most recently selected; -1 before any.
    int LastSelectedIndexForMouseDown = -1;

signals:
    void SelectedDelay();
    void EnterPressed();

protected:
    void drawRow(QPainter* APainter, const QStyleOptionViewItem& AOption,
                 const QModelIndex& AIndex) const override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void SelectionChanged();
    void RestoreLostSelection();

    QTimer FTimerDelayForSelected;
    QPersistentModelIndex FLastSelectedItemForDelay;
};
