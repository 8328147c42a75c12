/*
 * Lists the bookings that start between half an hour ago and HoursAhead hours from now and are
 * still booked or arrived. Each booking shows as one two-line item with its start time, customer,
 * technician, state and services. Refresh clears the list and refills it on every call.
 */
#include "appointments/ui/upcomingbookings.h"

#include "appointments/appointmentbook.h"

using namespace Qt::StringLiterals;

TUpcomingBookings::TUpcomingBookings(QWidget* AParent) : QListWidget(AParent) {
    setObjectName(u"lstUpcomingBookings"_s);
}

void TUpcomingBookings::Refresh(TAnyDB& ADB, TDateTime ANow) {
    clear();
    // A customer a little late is still expected.
    const QDateTime now = DateTimeToQDateTime(ANow);
    QList<TBooking> bookings;
    TAppointmentBook(ADB).LoadBetween(QDateTimeToDateTime(now.addSecs(-30 * 60)),
                                      QDateTimeToDateTime(now.addSecs(HoursAhead * 3600)), bookings);
    for (const TBooking& booking : bookings) {
        const TBookingState state = booking.BookingState();
        if (state != TBookingState::Booked && state != TBookingState::Arrived) continue;
        addItem(u"%1 %2 %3 %4\n    %5"_s.arg(FreeTime::MinuteText(MinuteOfDay(booking.StartTime)),
                                             booking.CustomerName, booking.WaiterName,
                                             BookingStateText(state), booking.ServiceNames()));
    }
    // When nothing is listed, this placeholder fills the list, so count() is never 0 after
    // Refresh.
    if (count() == 0) addItem(u"两小时内没有预约"_s);
}
