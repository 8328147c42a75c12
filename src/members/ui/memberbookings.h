#pragma once

#include <QTableWidget>

class TAnyDB;

// A member's bookings, latest first, with how many times the member did not come: for the member's history.
class TMemberBookings : public QTableWidget {
    Q_OBJECT
public:
    explicit TMemberBookings(QWidget* AParent = nullptr);
    void Load(TAnyDB& ADB, int AMemberID);
    int NoShowCount() const { return FNoShowCount; }
    // "预约记录（未到店2次）"
    QString Caption() const;

private:
    int FNoShowCount = 0;
};
