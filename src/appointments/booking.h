#pragma once

#include <QList>
#include <QString>

#include "core/datetime.h"
#include "data/entity/entityinfo.h"

// Where a booking stands. Only booked, arrived and done hold the technician's time.
enum class TBookingState { Booked = 0, Arrived = 1, Done = 2, Cancelled = 3, NoShow = 4 };

// "已预约", "已到店", ...: the state as the day view and the history show it.
QString BookingStateText(TBookingState AState);
bool HoldsTime(TBookingState AState);

TDateTime AddMinutes(TDateTime AMoment, int AMinutes);
// The minutes since midnight of AMoment, to the nearest minute.
int MinuteOfDay(TDateTime AMoment);

// clang-format off

// t_Booking: a customer's appointment with one technician for one or more services back to back.
class TEntity_Booking : public TMyEntityInfo {
    ENTITY_MEMBERS(TEntity_Booking, TMyEntityInfo,
                   (Integer, BookingID),
                   (Integer, MemberID),
                   (String, CustomerName),
                   (String, CustomerPhone),
                   (String, WaiterName),
                   (Boolean, AnyWaiter),
                   (TDateTime, StartTime),
                   (TDateTime, EndTime),
                   (TDateTime, HeldUntil),
                   (Integer, State),
                   (String, Remarks),
                   (String, BookedBy),
                   (TDateTime, BookedAt),
                   (Integer, OrderID))
};

// t_Booking_Service: the services of a booking in the order they are done, with the minutes booked for
// each, so that a service whose duration changes later keeps the length it was booked for.
class TEntity_BookedService : public TMyEntityInfo {
    ENTITY_MEMBERS(TEntity_BookedService, TMyEntityInfo,
                   (Integer, BookingID),
                   (Integer, Seq),
                   (String, ServiceName),
                   (Integer, ServiceMinutes),
                   (Integer, BufferMinutes))
};

// clang-format on

class TBookedService : public TEntity_BookedService {
    ENTITY_CLASS_INFO(TBookedService, TEntity_BookedService)
};

class TBooking : public TEntity_Booking {
    ENTITY_CLASS_INFO(TBooking, TEntity_Booking)
public:
    QList<TBookedService> Services;

    // Column sizes in code-page bytes.
    static constexpr int CustomerNameBytes = 20;
    static constexpr int CustomerPhoneBytes = 30;
    static constexpr int RemarksBytes = 200;

    TBookingState BookingState() const { return TBookingState(State); }
    // The services back to back, as one block.
    int ServiceMinutes() const;
    // The technician is held this long after the block: the longest clean-up its services need.
    int BufferMinutes() const;
    // "法式美甲+卸甲"
    QString ServiceNames() const;
    // Sets the end and the time held from the start and the services.
    void PlaceAt(TDateTime AStart);
    // Why the customer's texts cannot be stored; empty when they can.
    QString TextRefusal() const;
};
