#pragma once

#include <QStringList>

#include "appointments/booking.h"
#include "appointments/servicedurations.h"
#include "data/anydb.h"

// A shop ready for bookings: two technicians and three services (an hour, half an hour with a quarter's
// clean-up after it, and one never given a duration), seen on a Monday morning.
namespace AppointmentShop {

inline const QString Mei = QStringLiteral("小美");
inline const QString Li = QStringLiteral("小丽");
inline const QString Manicure = QStringLiteral("法式美甲");  // 60 minutes
inline const QString Removal = QStringLiteral("卸甲");       // 30 minutes, 15 after it
inline const QString HandCare = QStringLiteral("手部护理");  // no duration given: 60 minutes

inline const QDate Monday(2030, 3, 4);

inline TDateTime At(int AHour, int AMinute = 0, int ADaysLater = 0) {
    return QDateTimeToDateTime(QDateTime(Monday.addDays(ADaysLater), QTime(AHour, AMinute)));
}

// Monday 09:00, before the shop opens.
inline TDateTime Now() {
    return At(9);
}

inline bool Stock(TAnyDB& ADB) {
    using namespace Qt::StringLiterals;
    return ADB.DoExecNonQuery(u"insert into t_Waiter (WaiterName) values ('小美')"_s) &&
           ADB.DoExecNonQuery(u"insert into t_Waiter (WaiterName) values ('小丽')"_s) &&
           ADB.DoExecNonQuery(
               u"insert into t_Service (ServiceName, ServicePrice, ServiceMinutes, BufferMinutes) "
               "values ('法式美甲', 120, 60, 0)"_s) &&
           ADB.DoExecNonQuery(
               u"insert into t_Service (ServiceName, ServicePrice, ServiceMinutes, BufferMinutes) "
               "values ('卸甲', 30, 30, 15)"_s) &&
           ADB.DoExecNonQuery(
               u"insert into t_Service (ServiceName, ServicePrice) values ('手部护理', 80)"_s) &&
           ADB.CommitTrans();
}

inline TBooking NewBooking(TAnyDB& ADB, const QString& AWaiterName, TDateTime AStart,
                           const QStringList& AServices,
                           const QString& ACustomer = QStringLiteral("李女士")) {
    TServiceDurations durations;
    durations.LoadFromDB(ADB);
    TBooking booking;
    booking.CustomerName = ACustomer;
    booking.CustomerPhone = QStringLiteral("13800000000");
    booking.WaiterName = AWaiterName;
    booking.AnyWaiter = AWaiterName.isEmpty();
    booking.StartTime = AStart;
    booking.BookedBy = QStringLiteral("收银员001");
    for (const QString& name : AServices) {
        TBookedService service;
        if (durations.Find(name, service)) booking.Services << service;
    }
    return booking;
}

}  // namespace AppointmentShop
