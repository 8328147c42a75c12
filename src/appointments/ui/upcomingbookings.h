#pragma once

#include <QListWidget>

#include "core/datetime.h"

class TAnyDB;

// The bookings of the next two hours not yet done, beside the open orders: who comes when, to whom.
class TUpcomingBookings : public QListWidget {
    Q_OBJECT
public:
    static constexpr int HoursAhead = 2;

    explicit TUpcomingBookings(QWidget* AParent = nullptr);
    void Refresh(TAnyDB& ADB, TDateTime ANow);
};
