/*
 * Paints a TDayView as a grid of technician columns and grain rows, and turns mouse input into
 * signals for the window. SetView stores only the pointer, so the view must stay alive until it is
 * replaced. Geometry comes from the fixed sizes: RowHeight pixels per Grain minutes, and
 * ColumnWidth per column after the time column. A left press on a block records it and the grab
 * point, moving past the drag distance starts a drag, and the release turns the drop point into a
 * move request.
 */
#include "appointments/ui/daygrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

const QColor OffHoursShade(0xE4, 0xE4, 0xE4);
const QColor GridLine(0xD0, 0xD0, 0xD0);
const QColor NowLine(Qt::red);

// Arrived and Done each get their own colour; every other state shares the default one.
QColor BlockColour(TBookingState AState) {
    switch (AState) {
        case TBookingState::Arrived:
            return {0xFF, 0xE0, 0xA0};
        case TBookingState::Done:
            return {0xC8, 0xE6, 0xC9};
        default:
            return {0xBB, 0xDE, 0xFB};
    }
}

}  // namespace

TDayGrid::TDayGrid(QWidget* AParent) : QWidget(AParent) {
    setObjectName(u"DayGrid"_s);
    // With tracking off, mouseMoveEvent only arrives while a button is held, which is all the drag
    // needs.
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
}

void TDayGrid::SetView(const TDayView* AView, TDateTime ANow) {
    FView = AView;
    FNow = ANow;
    // A selection survives a new view only if its booking is in it. A press or drag under way is
    // always dropped.
    if (!FView || !FView->Find(FSelectedBookingID)) FSelectedBookingID = 0;
    FPressedBookingID = 0;
    FDragging = false;
    // The size is fixed to sizeHint, so the widget grows and shrinks with the view's columns and
    // rows.
    setFixedSize(sizeHint());
    update();
}

void TDayGrid::SetNow(TDateTime ANow) {
    FNow = ANow;
    update();
}

QSize TDayGrid::sizeHint() const {
    const int columns = FView ? int(FView->Columns.size()) : 0;
    const int rows = FView ? FView->RowCount() : 0;
    // At least one column's width is kept even with no technicians, and the extra pixel leaves
    // room for the last grid line. Three columns give 48 + 360 + 1 = 409 pixels.
    return {TimeColumnWidth + std::max(columns, 1) * ColumnWidth + 1, HeaderHeight + rows * RowHeight + 1};
}

void TDayGrid::SelectBooking(int ABookingID) {
    const TBooking* booking = FView ? FView->Find(ABookingID) : nullptr;
    // An ID not in the view clears the selection. SelectionChanged is emitted either way, even
    // when nothing changed.
    FSelectedBookingID = booking ? ABookingID : 0;
    if (booking) emit EnsureVisible(BlockRect(*booking));
    emit SelectionChanged();
    update();
}

QRect TDayGrid::CellRect(int AColumn, int AMinute) const {
    // Integer division puts any minute inside a row onto that row's cell. This needs FView set.
    const int row = (AMinute - FView->FirstMinute) / FreeTime::Grain;
    return {TimeColumnWidth + AColumn * ColumnWidth, HeaderHeight + row * RowHeight, ColumnWidth, RowHeight};
}

QRect TDayGrid::BlockRect(const TBooking& ABooking) const {
    const int column = FView->ColumnOf(ABooking.WaiterName);
    const int start = MinuteOfDay(ABooking.StartTime);
    // Minutes scale to pixels at 22 px per 15 minutes. A 09:30 booking in a view starting at 09:00
    // sits 44 px below the header, and 60 minutes are 88 px tall. Short bookings are kept at least
    // half a row high.
    const int top = HeaderHeight + (start - FView->FirstMinute) * RowHeight / FreeTime::Grain;
    const int height = std::max(ABooking.ServiceMinutes() * RowHeight / FreeTime::Grain, RowHeight / 2);
    return {TimeColumnWidth + column * ColumnWidth + 2, top + 1, ColumnWidth - 4, height - 2};
}

bool TDayGrid::CellAt(const QPoint& APoint, int& AColumn, int& AMinute) const {
    // Points left of or above the cells are refused before dividing, because negative offsets
    // would round toward zero into column or row 0.
    if (!FView || APoint.x() < TimeColumnWidth || APoint.y() < HeaderHeight) return false;
    AColumn = (APoint.x() - TimeColumnWidth) / ColumnWidth;
    const int row = (APoint.y() - HeaderHeight) / RowHeight;
    AMinute = FView->RowMinute(row);
    // AColumn and AMinute are written even when false comes back for a point right of or below the
    // cells.
    return AColumn < FView->Columns.size() && row < FView->RowCount();
}

int TDayGrid::BookingIDAt(const QPoint& APoint) const {
    if (!FView) return 0;
    for (const TBooking& booking : FView->Bookings) {
        // Bookings of technicians without a column have no block and are skipped. Where blocks
        // overlap, the first in list order wins.
        if (FView->ColumnOf(booking.WaiterName) >= 0 && BlockRect(booking).contains(APoint))
            return booking.BookingID;
    }
    return 0;
}

void TDayGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!FView) return;
    // Cells come first, then header and hour labels, then blocks over the cells, and the
    // current-time line on top of everything.
    PaintCells(painter);
    PaintHeader(painter);
    for (const TBooking& booking : FView->Bookings) {
        if (FView->ColumnOf(booking.WaiterName) >= 0) PaintBlock(painter, booking);
    }
    PaintNowLine(painter);
}

void TDayGrid::PaintHeader(QPainter& APainter) const {
    for (int column = 0; column < FView->Columns.size(); ++column) {
        const QRect header(TimeColumnWidth + column * ColumnWidth, 0, ColumnWidth, HeaderHeight);
        APainter.setPen(GridLine);
        APainter.drawRect(header);
        APainter.setPen(Qt::black);
        APainter.drawText(header, Qt::AlignCenter, FView->Columns[column].WaiterName);
    }
    for (int row = 0; row < FView->RowCount(); ++row) {
        const int minute = FView->RowMinute(row);
        // Only whole hours get a label in the time column.
        if (minute % 60 != 0) continue;
        APainter.drawText(QRect(0, HeaderHeight + row * RowHeight, TimeColumnWidth - 4, RowHeight),
                          Qt::AlignRight | Qt::AlignVCenter, FreeTime::MinuteText(minute));
    }
}

void TDayGrid::PaintCells(QPainter& APainter) const {
    for (int column = 0; column < FView->Columns.size(); ++column) {
        for (int row = 0; row < FView->RowCount(); ++row) {
            const int minute = FView->RowMinute(row);
            const QRect cell = CellRect(column, minute);
            // Cells outside working time are shaded, and hour rows get a darker line.
            if (!FView->IsWorking(column, minute)) APainter.fillRect(cell, OffHoursShade);
            APainter.setPen(minute % 60 == 0 ? GridLine.darker(120) : GridLine);
            APainter.drawRect(cell);
        }
    }
}

void TDayGrid::PaintBlock(QPainter& APainter, const TBooking& ABooking) const {
    QRect block = BlockRect(ABooking);
    const bool dragged = FDragging && ABooking.BookingID == FPressedBookingID;
    // While dragged, the block follows the mouse, its top FGrabOffset above the pointer and
    // centred across it, drawn half transparent.
    if (dragged) block.moveTopLeft(FDragPos - QPoint(ColumnWidth / 2, FGrabOffset));
    APainter.setOpacity(dragged ? 0.6 : 1.0);
    APainter.fillRect(block, BlockColour(ABooking.BookingState()));
    APainter.setPen(ABooking.BookingID == FSelectedBookingID ? QPen(Qt::darkBlue, 2) : QPen(Qt::gray));
    APainter.drawRect(block);
    APainter.setPen(Qt::black);
    // When there is no name, the phone number is shown instead.
    const QString customer = ABooking.CustomerName.isEmpty() ? ABooking.CustomerPhone : ABooking.CustomerName;
    APainter.drawText(
        block.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        customer + u' ' + BookingStateText(ABooking.BookingState()) + u'\n' + ABooking.ServiceNames());
    APainter.setOpacity(1.0);
}

void TDayGrid::PaintNowLine(QPainter& APainter) const {
    // The line is drawn only on the view's own date and only between FirstMinute and LastMinute,
    // both ends included.
    if (DateTimeToQDateTime(FNow).date() != FView->Date) return;
    const int minute = MinuteOfDay(FNow);
    if (minute < FView->FirstMinute || minute > FView->LastMinute) return;
    const int y = HeaderHeight + (minute - FView->FirstMinute) * RowHeight / FreeTime::Grain;
    APainter.setPen(QPen(NowLine, 2));
    APainter.drawLine(TimeColumnWidth, y, width(), y);
}

void TDayGrid::mousePressEvent(QMouseEvent* AEvent) {
    const int bookingID = BookingIDAt(AEvent->position().toPoint());
    // Any press, right or left, first moves the selection to the block under the pointer, or
    // clears it on empty space.
    if (bookingID != FSelectedBookingID) SelectBooking(bookingID);
    if (AEvent->button() == Qt::RightButton) {
        if (bookingID) emit BookingMenuRequested(bookingID, AEvent->globalPosition().toPoint());
        return;
    }
    if (AEvent->button() != Qt::LeftButton || !bookingID) return;
    FPressedBookingID = bookingID;
    FPressPos = AEvent->position().toPoint();
    // The grab offset keeps the block's top the same distance above the pointer during the drag
    // and at the drop. Find cannot miss here, since BookingIDAt took the ID from the same view.
    FGrabOffset = FPressPos.y() - BlockRect(*FView->Find(bookingID)).top();
}

void TDayGrid::mouseMoveEvent(QMouseEvent* AEvent) {
    if (!FPressedBookingID) return;
    const QPoint pos = AEvent->position().toPoint();
    // A press turns into a drag only after the pointer travels the platform's start-drag distance,
    // so a plain click never moves a booking.
    if (!FDragging && (pos - FPressPos).manhattanLength() < QApplication::startDragDistance()) return;
    FDragging = true;
    FDragPos = pos;
    update();
}

void TDayGrid::mouseReleaseEvent(QMouseEvent* AEvent) {
    const int bookingID = FPressedBookingID;
    const bool dropped = FDragging;
    // The press state is reset before any signal, so a handler that calls SetView finds no drag
    // under way.
    FPressedBookingID = 0;
    FDragging = false;
    update();
    if (!dropped) return;
    // The block's top lands where it was carried to, on the grain.
    int column = 0;
    int minute = 0;
    // The pointer's y less the grab offset is the block's top, and half a row more makes CellAt
    // pick the nearest row. A top 8 px into a 22 px row stays in that row; a top 12 px in goes to
    // the next. The column is the one under the pointer.
    const QPoint top(AEvent->position().toPoint().x(),
                     AEvent->position().toPoint().y() - FGrabOffset + RowHeight / 2);
    // A drop outside the cells emits nothing, and the repaint puts the block back in its place.
    if (CellAt(top, column, minute))
        emit BookingMoveRequested(bookingID, FView->Columns[column].WaiterName, minute);
}

void TDayGrid::mouseDoubleClickEvent(QMouseEvent* AEvent) {
    if (AEvent->button() != Qt::LeftButton) return;
    const QPoint pos = AEvent->position().toPoint();
    // A double click on a block opens it. Only a free cell inside the grid asks for a new booking.
    if (const int bookingID = BookingIDAt(pos)) {
        emit BookingActivated(bookingID);
        return;
    }
    int column = 0;
    int minute = 0;
    if (CellAt(pos, column, minute)) emit FreeCellActivated(FView->Columns[column].WaiterName, minute);
}
