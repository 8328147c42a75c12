#pragma once

#include <QPoint>
#include <QWidget>

#include "appointments/dayview.h"
#include "core/datetime.h"

// The day view's grid: a column per technician, a row per quarter hour, bookings as blocks. Time outside a
// technician's working hours is shaded and today's grid has a red line at the current time. A double click
// on a free cell asks for a booking there, a block dragged to another cell asks for the booking to move
// there, and a right click asks for the block's actions; the window decides.
class TDayGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int TimeColumnWidth = 48;
    static constexpr int HeaderHeight = 24;
    static constexpr int ColumnWidth = 120;
    static constexpr int RowHeight = 22;

    explicit TDayGrid(QWidget* AParent = nullptr);

    void SetView(const TDayView* AView, TDateTime ANow);
    // Moves the red line; a drag under way goes on.
    void SetNow(TDateTime ANow);
    // The highlighted booking, 0 for none; the grid scrolls it into sight through EnsureVisible.
    int SelectedBookingID() const { return FSelectedBookingID; }
    void SelectBooking(int ABookingID);

    QRect CellRect(int AColumn, int AMinute) const;
    QRect BlockRect(const TBooking& ABooking) const;
    // The column and the minute at APoint; false outside the cells.
    bool CellAt(const QPoint& APoint, int& AColumn, int& AMinute) const;

    QSize sizeHint() const override;

signals:
    void FreeCellActivated(const QString& AWaiterName, int AMinute);
    void BookingMoveRequested(int ABookingID, const QString& AWaiterName, int AMinute);
    void BookingMenuRequested(int ABookingID, const QPoint& AGlobalPos);
    void BookingActivated(int ABookingID);
    void SelectionChanged();
    void EnsureVisible(const QRect& ARect);

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

private:
    void PaintHeader(QPainter& APainter) const;
    void PaintCells(QPainter& APainter) const;
    void PaintBlock(QPainter& APainter, const TBooking& ABooking) const;
    void PaintNowLine(QPainter& APainter) const;
    int BookingIDAt(const QPoint& APoint) const;

    const TDayView* FView = nullptr;
    TDateTime FNow = 0;
    int FSelectedBookingID = 0;
    // A block pressed and perhaps being dragged: its ID and how far below its top it was taken.
    int FPressedBookingID = 0;
    QPoint FPressPos;
    int FGrabOffset = 0;
    bool FDragging = false;
    QPoint FDragPos;
};
