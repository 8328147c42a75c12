/*
 * Computes what a booking derives from its services and times: the shown state texts, which states
 * hold a technician's time, and minute arithmetic on TDateTime. It also holds the end and
 * held-until times set by PlaceAt and the checks on the customer's text fields. The appointment
 * book calls PlaceAt before it checks or stores a booking.
 */
#include "appointments/booking.h"

#include <algorithm>

#include "members/columntext.h"

using namespace Qt::StringLiterals;

// A value outside the enum gives empty text.
QString BookingStateText(TBookingState AState) {
    switch (AState) {
        case TBookingState::Booked:
            return u"已预约"_s;
        case TBookingState::Arrived:
            return u"已到店"_s;
        case TBookingState::Done:
            return u"已完成"_s;
        case TBookingState::Cancelled:
            return u"已取消"_s;
        case TBookingState::NoShow:
            return u"未到店"_s;
    }
    return {};
}

bool HoldsTime(TBookingState AState) {
    return AState == TBookingState::Booked || AState == TBookingState::Arrived ||
           AState == TBookingState::Done;
}

int TBooking::ServiceMinutes() const {
    int minutes = 0;
    // An empty list of services gives 0.
    for (const TBookedService& service : Services) minutes += service.ServiceMinutes;
    return minutes;
}

int TBooking::BufferMinutes() const {
    int buffer = 0;
    // The longest buffer, not the sum: services with buffers of 10 and 15 minutes give 15.
    for (const TBookedService& service : Services) buffer = std::max(buffer, service.BufferMinutes);
    return buffer;
}

QString TBooking::ServiceNames() const {
    QStringList names;
    for (const TBookedService& service : Services) names << service.ServiceName;
    return names.join(u'+');
}

TDateTime AddMinutes(TDateTime AMoment, int AMinutes) {
    // Through whole milliseconds, so that a booking ending at 11:00 ends at 11:00 exactly and the next one,
    // starting then, does not meet it.
    return QDateTimeToDateTime(DateTimeToQDateTime(AMoment).addSecs(qint64(AMinutes) * 60));
}

int MinuteOfDay(TDateTime AMoment) {
    // Rounds to the nearest minute: 10:29:30 is 37,770,000 ms, plus 30,000 is 37,800,000, and
    // divided by 60,000 gives 630, which is 10:30. Times from 23:59:30 on give 1440.
    return (DateTimeToQDateTime(AMoment).time().msecsSinceStartOfDay() + 30000) / 60000;
}

void TBooking::PlaceAt(TDateTime AStart) {
    StartTime = AStart;
    // EndTime must be set before HeldUntil, which is counted from it: a 10:00 start with 75
    // minutes and a buffer of 15 ends at 11:15 and is held until 11:30.
    EndTime = AddMinutes(AStart, ServiceMinutes());
    HeldUntil = AddMinutes(EndTime, BufferMinutes());
}

QString TBooking::TextRefusal() const {
    // All three checks are built first; the name's refusal, then the phone's, then the remarks',
    // is returned first.
    for (const QString& refusal : {ColumnTextRefusal(u"客人姓名"_s, CustomerName, CustomerNameBytes),
                                   ColumnTextRefusal(u"联系电话"_s, CustomerPhone, CustomerPhoneBytes),
                                   ColumnTextRefusal(u"备注"_s, Remarks, RemarksBytes)}) {
        if (!refusal.isEmpty()) return refusal;
    }
    return {};
}
