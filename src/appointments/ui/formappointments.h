#pragma once

#include <QDialog>
#include <QStringList>

#include "appointments/booking.h"
#include "appointments/dayview.h"

class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTimer;
class TDayGrid;

// "预约": the technicians' day at a glance. Arrows and a date picker change the day; a double click on a
// free cell books there, a block dragged elsewhere moves its booking, and the buttons and the right-click
// menu act on the highlighted booking: "到店" opens its order with the booked services and technician
// filled in, the others cancel it, mark a no-show or change it.
class TFormAppointments : public QDialog {
    Q_OBJECT
public:
    explicit TFormAppointments(QWidget* AParent = nullptr);

    void ShowDate(const QDate& ADate);
    void Reload();
    const TDayView& View() const { return FView; }
    int SelectedBookingID() const;

    void NewBookingAt(const QString& AWaiterName, int AMinute);
    void EditBooking(int ABookingID);
    void MoveBooking(int ABookingID, const QString& AWaiterName, int AMinute);
    void ChangeState(int ABookingID, TBookingState ATo);
    // The customer came: an order for the booking (the one already opened for it, or a new one with its
    // services and technician), and the checkout at once when the order is closed with "结 账".
    void Arrive(int ABookingID);
    void PrintDaySheet();
    void SaveDaySheetPdf();
    void ShowSettings();

    QPushButton* btnPrevDay;
    QDateEdit* edtDate;
    QPushButton* btnNextDay;
    QPushButton* btnToday;
    QPushButton* btnNew;
    QPushButton* btnArrive;
    QPushButton* btnEdit;
    QPushButton* btnCancelBooking;
    QPushButton* btnNoShow;
    QPushButton* btnPrint;
    QPushButton* btnPdf;
    QPushButton* btnSettings;
    QLabel* lblSummary;
    QScrollArea* scrollGrid;
    TDayGrid* Grid;
    QMenu* BookingMenu;

private:
    int ShownSelection();
    QWidget* BuildToolbar();
    void BuildMenu();
    void ConnectGrid();
    void UpdateButtons();
    bool CheckDone(const QString& ARefusal);

    TDayView FView;
    QStringList FWaiters;
    QTimer* FNowTimer;
};
