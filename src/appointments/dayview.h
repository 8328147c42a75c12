#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "appointments/booking.h"
#include "appointments/freetime.h"

class TAnyDB;

// One technician's column of the day view.
struct TDayColumn {
    QString WaiterName;
    QList<TMinuteSpan> Working;
};

// What the day view shows for one date: a column per technician at work that day (or with a booking
// standing on it), rows of the grain from opening to closing, and the bookings that hold time. Cancelled
// bookings and no-shows leave the grid; the counts say how many there were.
class TDayView {
public:
    QDate Date;
    int FirstMinute = 0;
    int LastMinute = 0;
    QList<TDayColumn> Columns;
    QList<TBooking> Bookings;
    int CancelledCount = 0;
    int NoShowCount = 0;

    // AWaiters in the catalogue's order; false when a read failed.
    bool Load(TAnyDB& ADB, const QDate& ADate, const QStringList& AWaiters);

    int RowCount() const { return (LastMinute - FirstMinute) / FreeTime::Grain; }
    int RowMinute(int ARow) const { return FirstMinute + ARow * FreeTime::Grain; }
    // -1 when the technician has no column.
    int ColumnOf(const QString& AWaiterName) const;
    // The booking covering AMinute in column AColumn, null when the cell is free.
    const TBooking* BookingAt(int AColumn, int AMinute) const;
    const TBooking* Find(int ABookingID) const;
    bool IsWorking(int AColumn, int AMinute) const;
};
