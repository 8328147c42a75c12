/*
 * Shows one day of bookings: a toolbar, a TDayGrid inside a scroll area, and a summary line.
 * ShowDate sets FView.Date and calls Reload, which rereads the technicians and that day's bookings
 * into FView, hands FView to the grid, and restores the selection. Each action (new, edit, move,
 * state change, arrival, settings) goes through TAppointmentBook or a dialog and then reloads, so
 * the grid shows what is stored. Buttons are enabled from the selected booking's state. A timer
 * moves the grid's now line.
 */
#include "appointments/ui/formappointments.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "appointments/appointmentbook.h"
#include "appointments/daysheet.h"
#include "appointments/ui/daygrid.h"
#include "appointments/ui/dlgappointmentsettings.h"
#include "appointments/ui/dlgbooking.h"
#include "checkout/ui/billprinter.h"
#include "core/clock.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/sys.h"
#include "model/waiter.h"
#include "widgets/fonts.h"
#include "widgets/launcher.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

// 60 × 1000 ms, one minute. Each tick only moves the now line; bookings are not reread.
constexpr int NowLineRefreshMs = 60 * 1000;

// Enter in the view's boxes acts on the box, never on a button.
QPushButton* NewFormButton(const QString& ACaption, const QString& AName) {
    QPushButton* button = NewButton(AName, ACaption);
    button->setAutoDefault(false);
    return button;
}

// Uses TClock::Now, the same clock used for the now line and for the state checks.
QDate Today() {
    return DateTimeToQDateTime(TClock::Now()).date();
}

}  // namespace

TFormAppointments::TFormAppointments(QWidget* AParent) : QDialog(AParent) {
    setObjectName(u"FormAppointments"_s);
    setWindowTitle(u"预约"_s);
    setFont(SongTiFont());
    resize(1000, 680);
    auto* column = new QVBoxLayout(this);
    column->addWidget(BuildToolbar());
    Grid = new TDayGrid;
    scrollGrid = new QScrollArea;
    scrollGrid->setWidget(Grid);
    scrollGrid->setBackgroundRole(QPalette::Base);
    column->addWidget(scrollGrid, 1);
    lblSummary = new QLabel;
    column->addWidget(lblSummary);
    BuildMenu();
    ConnectGrid();
    FNowTimer = new QTimer(this);
    FNowTimer->setInterval(NowLineRefreshMs);
    connect(FNowTimer, &QTimer::timeout, this, [this] { Grid->SetNow(TClock::Now()); });
    FNowTimer->start();
    // Runs last, so the grid, menu and connections exist before the first Reload.
    ShowDate(Today());
}

QWidget* TFormAppointments::BuildToolbar() {
    auto* toolbar = new QWidget;
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    btnPrevDay = NewFormButton(u"◀"_s, u"btnPrevDay"_s);
    edtDate = new QDateEdit;
    edtDate->setObjectName(u"edtDate"_s);
    edtDate->setCalendarPopup(true);
    edtDate->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    edtDate->setDisplayFormat(u"yyyy-MM-dd dddd"_s);
    btnNextDay = NewFormButton(u"▶"_s, u"btnNextDay"_s);
    btnToday = NewFormButton(u"今天"_s, u"btnToday"_s);
    btnNew = NewFormButton(u"新预约"_s, u"btnNew"_s);
    btnArrive = NewFormButton(u"到店"_s, u"btnArrive"_s);
    btnEdit = NewFormButton(u"修改"_s, u"btnEdit"_s);
    btnCancelBooking = NewFormButton(u"取消预约"_s, u"btnCancelBooking"_s);
    btnNoShow = NewFormButton(u"未到店"_s, u"btnNoShow"_s);
    btnPrint = NewFormButton(u"打印"_s, u"btnPrint"_s);
    btnPdf = NewFormButton(u"导出PDF"_s, u"btnPdf"_s);
    btnSettings = NewFormButton(u"营业时间与排班"_s, u"btnSettings"_s);
    for (QWidget* widget : std::initializer_list<QWidget*>{btnPrevDay, edtDate, btnNextDay, btnToday})
        row->addWidget(widget);
    row->addSpacing(16);
    for (QPushButton* button : {btnNew, btnArrive, btnEdit, btnCancelBooking, btnNoShow})
        row->addWidget(button);
    row->addStretch();
    for (QPushButton* button : {btnPrint, btnPdf, btnSettings}) row->addWidget(button);

    // Steps from FView.Date, the day actually loaded, rather than from the date box.
    connect(btnPrevDay, &QPushButton::clicked, this, [this] { ShowDate(FView.Date.addDays(-1)); });
    connect(btnNextDay, &QPushButton::clicked, this, [this] { ShowDate(FView.Date.addDays(1)); });
    connect(btnToday, &QPushButton::clicked, this, [this] { ShowDate(Today()); });
    connect(edtDate, &QDateEdit::dateChanged, this, [this](const QDate& ADate) {
        // ShowDate sets the box under a QSignalBlocker; this check also skips a reload when the
        // date has not changed.
        if (ADate != FView.Date) ShowDate(ADate);
    });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        // On today the start is the current minute plus one grain, otherwise the opening minute,
        // and never earlier than FirstMinute. With a grain of 15, 14:07 (847) gives 862, which the
        // dialog rounds down to 14:15. The empty name means any technician.
        const int now =
            FView.Date == Today() ? MinuteOfDay(TClock::Now()) + FreeTime::Grain : FView.FirstMinute;
        NewBookingAt(QString(), std::max(now, FView.FirstMinute));
    });
    // The toolbar and the context menu both act on ShownSelection, not on a booking ID passed in.
    connect(btnArrive, &QPushButton::clicked, this, [this] { Arrive(ShownSelection()); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditBooking(ShownSelection()); });
    connect(btnCancelBooking, &QPushButton::clicked, this,
            [this] { ChangeState(ShownSelection(), TBookingState::Cancelled); });
    connect(btnNoShow, &QPushButton::clicked, this,
            [this] { ChangeState(ShownSelection(), TBookingState::NoShow); });
    connect(btnPrint, &QPushButton::clicked, this, &TFormAppointments::PrintDaySheet);
    connect(btnPdf, &QPushButton::clicked, this, &TFormAppointments::SaveDaySheetPdf);
    connect(btnSettings, &QPushButton::clicked, this, &TFormAppointments::ShowSettings);
    return toolbar;
}

void TFormAppointments::BuildMenu() {
    BookingMenu = new QMenu(this);
    BookingMenu->setObjectName(u"BookingMenu"_s);
    connect(BookingMenu->addAction(u"到店"_s), &QAction::triggered, this,
            [this] { Arrive(ShownSelection()); });
    connect(BookingMenu->addAction(u"修改"_s), &QAction::triggered, this,
            [this] { EditBooking(ShownSelection()); });
    connect(BookingMenu->addAction(u"取消预约"_s), &QAction::triggered, this,
            [this] { ChangeState(ShownSelection(), TBookingState::Cancelled); });
    connect(BookingMenu->addAction(u"未到店"_s), &QAction::triggered, this,
            [this] { ChangeState(ShownSelection(), TBookingState::NoShow); });
}

void TFormAppointments::ConnectGrid() {
    connect(Grid, &TDayGrid::FreeCellActivated, this, &TFormAppointments::NewBookingAt);
    connect(Grid, &TDayGrid::BookingActivated, this, &TFormAppointments::EditBooking);
    connect(Grid, &TDayGrid::BookingMoveRequested, this, &TFormAppointments::MoveBooking);
    connect(Grid, &TDayGrid::BookingMenuRequested, this,
            [this](int, const QPoint& AGlobalPos) { BookingMenu->popup(AGlobalPos); });
    connect(Grid, &TDayGrid::SelectionChanged, this, &TFormAppointments::UpdateButtons);
    connect(Grid, &TDayGrid::EnsureVisible, this, [this](const QRect& ARect) {
        scrollGrid->ensureVisible(ARect.center().x(), ARect.center().y(), ARect.width() / 2,
                                  ARect.height() / 2);
    });
}

int TFormAppointments::SelectedBookingID() const {
    return Grid->SelectedBookingID();
}

// A button acts on the highlighted booking only once it is in sight.
int TFormAppointments::ShownSelection() {
    const int bookingID = SelectedBookingID();
    Grid->SelectBooking(bookingID);
    return bookingID;
}

void TFormAppointments::ShowDate(const QDate& ADate) {
    FView.Date = ADate;
    // Blocks dateChanged so that setting the box does not re-enter ShowDate.
    const QSignalBlocker quiet(edtDate);
    edtDate->setDate(ADate);
    Reload();
}

// The selected ID is saved before the grid gets the new view, then selected again. The technician
// list is reread each time, so changes to staff show up. After a failed load the error is shown
// and the grid still receives FView.
void TFormAppointments::Reload() {
    const int selected = SelectedBookingID();
    TWaiterList waiters;
    waiters.LoadFromDB(*AnyDB);
    FWaiters.clear();
    for (const auto& waiter : waiters) FWaiters << waiter->WaiterName;
    if (!FView.Load(*AnyDB, FView.Date, FWaiters))
        MsgBox->Show(u"预约没有读出来。\n"_s + AnyDB->LastErrorExplained(), QString(), MB_ICONERROR);
    AnyDB->CommitTrans();
    Grid->SetView(&FView, TClock::Now());
    Grid->SelectBooking(selected);
    lblSummary->setText(u"技师%1位，预约%2个，已取消%3个，未到店%4个"_s.arg(FView.Columns.size())
                            .arg(FView.Bookings.size())
                            .arg(FView.CancelledCount)
                            .arg(FView.NoShowCount));
    UpdateButtons();
}

void TFormAppointments::UpdateButtons() {
    const TBooking* booking = FView.Find(SelectedBookingID());
    // No selection disables every button. Arrive is allowed for Booked or Arrived (an arrived
    // booking opens its existing order), Edit and No-show only for Booked, and Cancel for any
    // state except Done.
    const bool booked = booking && booking->BookingState() == TBookingState::Booked;
    btnArrive->setEnabled(booking && (booked || booking->BookingState() == TBookingState::Arrived));
    btnEdit->setEnabled(booked);
    btnCancelBooking->setEnabled(booking != nullptr && booking->BookingState() != TBookingState::Done);
    btnNoShow->setEnabled(booked);
}

// An empty refusal means the action succeeded; otherwise the warning is shown and false is
// returned.
bool TFormAppointments::CheckDone(const QString& ARefusal) {
    if (ARefusal.isEmpty()) return true;
    MsgBox->Show(ARefusal, QString(), MB_ICONWARNING);
    return false;
}

// The dialog saves the booking itself. On accept the view jumps to the booking's own date, which
// may differ from the shown day, and selects its ID.
void TFormAppointments::NewBookingAt(const QString& AWaiterName, int AMinute) {
    TDlgBooking dialog(FWaiters, this);
    dialog.InitNew(AWaiterName, FView.Date, AMinute);
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return;
    const TBooking& booking = dialog.Booking();
    ShowDate(DateTimeToQDateTime(booking.StartTime).date());
    Grid->SelectBooking(booking.BookingID);
}

void TFormAppointments::EditBooking(int ABookingID) {
    TBooking booking;
    // The booking is read from the database rather than from FView, so a change made at another
    // till is seen; only a Booked booking opens for editing.
    if (ABookingID <= 0 || !TAppointmentBook(*AnyDB).LoadBooking(ABookingID, booking)) return;
    AnyDB->CommitTrans();
    if (booking.BookingState() != TBookingState::Booked) {
        CheckDone(u"这条预约%1，不能再修改。"_s.arg(BookingStateText(booking.BookingState())));
        return;
    }
    TDlgBooking dialog(FWaiters, this);
    dialog.InitEdit(booking);
    if (TModalRunner::Exec(dialog) == QDialog::Accepted)
        ShowDate(DateTimeToQDateTime(dialog.Booking().StartTime).date());
    // Selection is restored whether or not the dialog was accepted.
    Grid->SelectBooking(ABookingID);
}

void TFormAppointments::MoveBooking(int ABookingID, const QString& AWaiterName, int AMinute) {
    // Midnight of the shown day plus AMinute minutes; for example 600 gives 10:00.
    const TDateTime start = QDateTimeToDateTime(QDateTime(FView.Date, QTime(0, 0)).addSecs(AMinute * 60));
    CheckDone(TAppointmentBook(*AnyDB).Move(ABookingID, AWaiterName, start, FWaiters, TClock::Now()));
    // Refused or not, the grid shows what is stored now, another till's changes included.
    Reload();
    Grid->SelectBooking(ABookingID);
}

void TFormAppointments::ChangeState(int ABookingID, TBookingState ATo) {
    if (ABookingID <= 0) return;
    // Only cancelling asks for confirmation; marking a no-show does not.
    if (ATo == TBookingState::Cancelled &&
        MsgBox->Show(u"确定取消这条预约吗？"_s, u"取消预约"_s, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CheckDone(TAppointmentBook(*AnyDB).ChangeState(ABookingID, ATo, TClock::Now()));
    // Reloads whether the change was refused or not.
    Reload();
}

void TFormAppointments::Arrive(int ABookingID) {
    TAppointmentBook book(*AnyDB);
    TBooking booking;
    // The booking is reread first so that its OrderID is current.
    if (ABookingID <= 0 || !book.LoadBooking(ABookingID, booking)) return;
    AnyDB->CommitTrans();
    int orderID = booking.OrderID;
    bool checkOut = false;
    // With no order yet: the arrival check runs, the order dialog opens prefilled with the service
    // names and technician, and the order it returns is linked to the booking. With an existing
    // order, that order is opened again.
    if (orderID == 0) {
        const QString refusal = TAppointmentBook::ArrivalRefusal(booking, TClock::Now());
        if (!CheckDone(refusal)) return;
        QStringList services;
        for (const TBookedService& service : booking.Services) services << service.ServiceName;
        if (!TLauncher::Instance().Show_DlgOrder_ForBooking(orderID, checkOut, services, booking.WaiterName))
            return;
        CheckDone(book.LinkOrder(ABookingID, orderID));
    } else if (!TLauncher::Instance().Show_DlgOrder(orderID, checkOut)) {
        return;
    }
    // The order dialog reports through checkOut whether checkout should follow.
    if (checkOut) TLauncher::Instance().Show_DlgCheckout_ByOrderID(orderID);
    Reload();
    Grid->SelectBooking(ABookingID);
}

void TFormAppointments::PrintDaySheet() {
    // The day sheet uses the configured paper width, but never less than TSys::MinPaperWidth.
    TBillPrinter::PrintAgain(this, *Sys, DaySheetText(FView, std::max(Sys->PaperWidth, TSys::MinPaperWidth)),
                             SongTiFont());
}

void TFormAppointments::SaveDaySheetPdf() {
    // The suggested file name carries the shown date in yyyyMMdd form.
    QFileDialog dialog(this, u"另存为PDF"_s, u"预约单%1.pdf"_s.arg(FView.Date.toString(u"yyyyMMdd"_s)),
                       u"PDF (*.pdf)"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(u"pdf"_s);
    if (TModalRunner::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const int width = std::max(Sys->PaperWidth, TSys::MinPaperWidth);
    if (!TBillPrinter::SaveBillAsPdf(DaySheetText(FView, width), SongTiFont(), width,
                                     dialog.selectedFiles().first()))
        MsgBox->Show(this, u"保存PDF文件失败。"_s, MB_ICONERROR, QString());
}

// The settings pages save on their own buttons, so the view reloads however the dialog was closed.
void TFormAppointments::ShowSettings() {
    TDlgAppointmentSettings dialog(FWaiters, this);
    TModalRunner::Exec(dialog);
    Reload();
}
