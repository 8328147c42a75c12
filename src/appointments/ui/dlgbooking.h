#pragma once

#include <QStringList>

#include "appointments/booking.h"
#include "appointments/servicedurations.h"
#include "widgets/basedlg.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// A booking made or changed: the customer (a member's card, or a name and a telephone), the technician or
// any free one, the services in the order they are done, the date and time, and remarks. "下一个空位" lists
// the next times the services fit. OK stores it; a refusal is shown and the dialog stays open.
class TDlgBooking : public TBaseDlg {
    Q_OBJECT
public:
    // AWaiters in the catalogue's order.
    explicit TDlgBooking(const QStringList& AWaiters, QWidget* AParent = nullptr);

    // A new booking at AMinute of ADate with AWaiterName (empty for any free technician).
    void InitNew(const QString& AWaiterName, const QDate& ADate, int AMinute);
    void InitEdit(const TBooking& ABooking);
    const TBooking& Booking() const { return FBooking; }

    // The booking as the boxes hold it.
    TBooking BookingFromBoxes() const;
    void AddService(const QString& AServiceName);
    void FindFreeSlots();
    void UseFreeSlot(int ARow);
    void FindMember();
    bool Store();

    QLabel* lblMember;
    QPushButton* btnMember;
    QLineEdit* edtCustomerName;
    QLineEdit* edtCustomerPhone;
    QComboBox* cmbWaiter;
    QDateEdit* edtDate;
    QComboBox* cmbTime;
    QComboBox* cmbService;
    QPushButton* btnAddService;
    QListWidget* lstServices;
    QPushButton* btnRemoveService;
    QLabel* lblLength;
    QPushButton* btnFreeSlots;
    QListWidget* lstFreeSlots;
    QLineEdit* edtRemarks;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    static inline const QString AnyWaiterText = QStringLiteral("任意空闲技师");

private:
    void BuildLayout();
    void ShowServices();
    void SelectTime(int AMinute);

    QStringList FWaiters;
    TServiceDurations FDurations;
    TBooking FBooking;
    QList<TBookedService> FServices;
    QList<QPair<QString, TDateTime>> FFreeSlots;
};
