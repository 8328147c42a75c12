#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "appointments/booking.h"
#include "appointments/freetime.h"

class TAnyDB;
class TWorkSchedule;

// The bookings in the database. Every write that places a booking takes a lock on its technician's row
// first, then checks the technician's time again and writes in the same transaction: two tills booking the
// same time at once never both succeed, the second is told why. Each operation commits or rolls back.
// Operations return why they were refused, for the cashier; empty when they went through.
class TAppointmentBook {
public:
    explicit TAppointmentBook(TAnyDB& ADB) : FDB(ADB) {}

    // Every booking that starts on ADate, by technician and time, with its services; false when the read
    // failed.
    bool LoadDay(const QDate& ADate, QList<TBooking>& ABookings);
    // The bookings starting from AFrom to before ATo, by time.
    bool LoadBetween(TDateTime AFrom, TDateTime ATo, QList<TBooking>& ABookings);
    bool LoadBooking(int ABookingID, TBooking& ABooking);
    // The bookings of a member, latest first.
    bool LoadByMember(int AMemberID, QList<TBooking>& ABookings);
    // The time held on ADate, by technician, leaving out AExceptBookingID.
    QHash<QString, QList<TMinuteSpan>> HeldOn(const QDate& ADate, int AExceptBookingID = 0);

    // Stores ABooking, new when its ID is 0, else in place of the stored one, at its start with its
    // technician, or with AnyWaiter the first of AWaiters free for it. On success ABooking holds its ID and
    // technician. A stored booking may be changed only while it is booked.
    QString Save(TBooking& ABooking, const QStringList& AWaiters, TDateTime ANow);
    QString Move(int ABookingID, const QString& AWaiterName, TDateTime AStart, const QStringList& AWaiters,
                 TDateTime ANow);
    // Arrived (on the booking's day), cancelled or no-show (once its time has come).
    QString ChangeState(int ABookingID, TBookingState ATo, TDateTime ANow);
    // Why the customer of ABooking cannot be taken as arrived now; empty when they can.
    static QString ArrivalRefusal(const TBooking& ABooking, TDateTime ANow);
    // The customer came and an order was opened for the booking: arrived, with its order.
    QString LinkOrder(int ABookingID, int AOrderID);
    // The order of an arrived booking was paid: the booking is done. Runs in the checkout's transaction and
    // does not commit; true unless the statement failed (an order without a booking changes nothing).
    static bool MarkDone_ByOrderID(TAnyDB& ADB, int AOrderID);

    // A lock held by another till is waited for this many times before the cashier is asked to try again.
    static constexpr int LockAttempts = 200;

private:
    enum class TStoreResult { Stored, Busy, Taken, WaiterGone, StateChanged, Failed };

    QString Refusal(const TBooking& ABooking, TDateTime ANow) const;
    QString MissingService(const TBooking& ABooking);
    TStoreResult StoreUnderLock(TBooking& ABooking);
    bool LockWaiter(const QString& AWaiterName, bool& AGone);
    bool Overlaps(const TBooking& ABooking);
    bool WriteBooking(TBooking& ABooking);
    bool WriteServices(const TBooking& ABooking);
    bool LoadServices(QList<TBooking>& ABookings);
    bool LoadServicesOf(const QHash<int, TBooking*>& AByID, const QString& AKeys);
    static constexpr qsizetype ServiceKeysPerSelect = 500;
    QString ExplainedError() const;
    QString Run(const QString& ASql, const QHash<QString, QVariant>& AParams, const QString& AWhenNone);

    TAnyDB& FDB;
};
