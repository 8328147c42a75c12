#pragma once

#include <QHash>
#include <QString>

#include "appointments/booking.h"

class TAnyDB;

// How long each service of the catalogue takes and how long its technician stays busy after it.
class TServiceDurations {
public:
    // A service never given a duration.
    static constexpr int DefaultMinutes = 60;
    // Longer figures are typing errors, not appointments.
    static constexpr int MaxMinutes = 12 * 60;
    static constexpr int MaxBufferMinutes = 120;

    bool LoadFromDB(TAnyDB& ADB);
    // The service as it is booked now; false when the catalogue has no such service.
    bool Find(const QString& AServiceName, TBookedService& AService) const;
    // Why AMinutes and ABufferMinutes cannot be a service's duration; empty when they can.
    static QString Refusal(int AMinutes, int ABufferMinutes);
    // Writes and commits; false (rolled back) when the statement failed or the service is gone.
    static bool Save(TAnyDB& ADB, const QString& AServiceName, int AMinutes, int ABufferMinutes);

private:
    QHash<QString, TBookedService> FServices;
};
