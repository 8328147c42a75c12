/*
 * Edits one booking, kept in two parts: FBooking holds the stored fields (ID, member, who booked
 * it and when), and FServices holds the working list of services. BookingFromBoxes merges both
 * with what the boxes show into one TBooking, which the free-slot search and Store both use.
 * Service lengths come from FDurations, read from the database once at construction. The caller
 * must call InitNew or InitEdit before showing the dialog. Store passes the booking to
 * TAppointmentBook::Save, and OK closes the dialog only when Save returns an empty refusal.
 */
#include "appointments/ui/dlgbooking.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "appointments/appointmentbook.h"
#include "appointments/slotfinder.h"
#include "core/clock.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/member.h"
#include "model/service.h"
#include "model/sys.h"
#include "widgets/launcher.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

// How many free slots TSlotFinder::Next is asked for on each press of the free-slot button.
constexpr int FreeSlotCount = 8;

}  // namespace

TDlgBooking::TDlgBooking(const QStringList& AWaiters, QWidget* AParent)
    : TBaseDlg(AParent), FWaiters(AWaiters) {
    setObjectName(u"DlgBooking"_s);
    setWindowTitle(u"预约"_s);
    FDurations.LoadFromDB(*AnyDB);
    BuildLayout();
}

void TDlgBooking::BuildLayout() {
    auto* form = new QFormLayout;
    lblMember = new QLabel(u"散客"_s);
    btnMember = new QPushButton(u"会员卡…"_s);
    auto* memberRow = new QHBoxLayout;
    memberRow->addWidget(lblMember, 1);
    memberRow->addWidget(btnMember);
    form->addRow(u"会员："_s, memberRow);
    edtCustomerName = new QLineEdit;
    edtCustomerPhone = new QLineEdit;
    form->addRow(u"客人姓名："_s, edtCustomerName);
    form->addRow(u"联系电话："_s, edtCustomerPhone);
    cmbWaiter = new QComboBox;
    // Index 0 is the "any free technician" entry, so the named technicians start at index 1;
    // BookingFromBoxes and UseFreeSlot both depend on this.
    cmbWaiter->addItem(AnyWaiterText);
    cmbWaiter->addItems(FWaiters);
    form->addRow(u"技师："_s, cmbWaiter);
    edtDate = new QDateEdit;
    edtDate->setCalendarPopup(true);
    edtDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    cmbTime = new QComboBox;
    // One entry for every FreeTime::Grain minutes of the day, and each entry's data is its minute
    // of the day; with a grain of 15 there are 96 entries, and 09:30 carries 570.
    for (int minute = 0; minute < 24 * 60; minute += FreeTime::Grain)
        cmbTime->addItem(FreeTime::MinuteText(minute), minute);
    auto* whenRow = new QHBoxLayout;
    whenRow->addWidget(edtDate);
    whenRow->addWidget(cmbTime);
    form->addRow(u"时间："_s, whenRow);
    cmbService = new QComboBox;
    for (const auto& service : *ServiceList) cmbService->addItem(service->ServiceName);
    btnAddService = new QPushButton(u"添加"_s);
    auto* serviceRow = new QHBoxLayout;
    serviceRow->addWidget(cmbService, 1);
    serviceRow->addWidget(btnAddService);
    form->addRow(u"服务项目："_s, serviceRow);
    lstServices = new QListWidget;
    lstServices->setFixedHeight(80);
    btnRemoveService = new QPushButton(u"删除"_s);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(lstServices, 1);
    listRow->addWidget(btnRemoveService, 0, Qt::AlignTop);
    form->addRow(QString(), listRow);
    lblLength = new QLabel;
    form->addRow(u"共计："_s, lblLength);
    btnFreeSlots = new QPushButton(u"下一个空位"_s);
    lstFreeSlots = new QListWidget;
    lstFreeSlots->setFixedHeight(90);
    form->addRow(btnFreeSlots, lstFreeSlots);
    edtRemarks = new QLineEdit;
    form->addRow(u"备注："_s, edtRemarks);
    ContentLayout()->addLayout(form);
    setFixedWidth(420);

    btnOK = new QPushButton(u"确 定"_s);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(u"取 消"_s);
    ButtonLayout()->addWidget(btnOK);
    ButtonLayout()->addWidget(btnCancel);
    // The dialog accepts only when Store saves; after a refusal it stays open and the boxes keep
    // their contents.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Store()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnMember, &QPushButton::clicked, this, &TDlgBooking::FindMember);
    connect(btnAddService, &QPushButton::clicked, this, [this] { AddService(cmbService->currentText()); });
    // The list row is used as the index into FServices, which holds because ShowServices rebuilds
    // the list in FServices order.
    connect(btnRemoveService, &QPushButton::clicked, this, [this] {
        const int row = lstServices->currentRow();
        if (row < 0 || row >= FServices.size()) return;
        FServices.removeAt(row);
        ShowServices();
    });
    connect(btnFreeSlots, &QPushButton::clicked, this, &TDlgBooking::FindFreeSlots);
    // Rows follow FFreeSlots order; the "no free slot" line sits past its end, so UseFreeSlot
    // ignores it.
    connect(lstFreeSlots, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* AItem) { UseFreeSlot(lstFreeSlots->row(AItem)); });
}

// Resetting FBooking sets BookingID to 0, so BookingFromBoxes stamps the cashier and time. An
// empty or unknown name gives -1 from findText, which is clamped to 0, the any-technician entry.
void TDlgBooking::InitNew(const QString& AWaiterName, const QDate& ADate, int AMinute) {
    FBooking = TBooking();
    FServices.clear();
    cmbWaiter->setCurrentIndex(std::max(0, cmbWaiter->findText(AWaiterName)));
    edtDate->setDate(ADate);
    SelectTime(AMinute);
    ShowServices();
}

void TDlgBooking::InitEdit(const TBooking& ABooking) {
    setWindowTitle(u"修改预约"_s);
    FBooking = ABooking;
    FServices = ABooking.Services;
    lblMember->setText(ABooking.MemberID > 0 ? u"会员"_s : u"散客"_s);
    edtCustomerName->setText(ABooking.CustomerName);
    edtCustomerPhone->setText(ABooking.CustomerPhone);
    // A booking for any technician selects entry 0; a named technician missing from the list also
    // falls back to 0.
    cmbWaiter->setCurrentIndex(ABooking.AnyWaiter ? 0
                                                  : std::max(0, cmbWaiter->findText(ABooking.WaiterName)));
    edtDate->setDate(DateTimeToQDateTime(ABooking.StartTime).date());
    SelectTime(MinuteOfDay(ABooking.StartTime));
    edtRemarks->setText(ABooking.Remarks);
    ShowServices();
}

// Rounds down to the grain: with a grain of 15, minute 583 (09:43) selects 570 (09:30). A minute
// with no matching entry selects index 0.
void TDlgBooking::SelectTime(int AMinute) {
    cmbTime->setCurrentIndex(std::max(0, cmbTime->findData(AMinute - AMinute % FreeTime::Grain)));
}

// A name with no known duration is ignored without a message; the same service may be added more
// than once.
void TDlgBooking::AddService(const QString& AServiceName) {
    TBookedService service;
    if (!FDurations.Find(AServiceName, service)) return;
    FServices << service;
    ShowServices();
}

// A throwaway TBooking holds FServices only so that its ServiceMinutes and BufferMinutes give the
// totals shown.
void TDlgBooking::ShowServices() {
    lstServices->clear();
    TBooking booking;
    booking.Services = FServices;
    for (const TBookedService& service : FServices)
        lstServices->addItem(u"%1  %2分钟"_s.arg(service.ServiceName).arg(service.ServiceMinutes));
    lblLength->setText(
        u"%1分钟，之后间隔%2分钟"_s.arg(booking.ServiceMinutes()).arg(booking.BufferMinutes()));
}

// Starting from FBooking keeps the ID, the member and the original booker through an edit. The
// start is midnight of the chosen date plus the chosen minute × 60 seconds.
TBooking TDlgBooking::BookingFromBoxes() const {
    TBooking booking = FBooking;
    booking.Services = FServices;
    booking.CustomerName = edtCustomerName->text().trimmed();
    booking.CustomerPhone = edtCustomerPhone->text().trimmed();
    booking.AnyWaiter = cmbWaiter->currentIndex() == 0;
    booking.WaiterName = booking.AnyWaiter ? QString() : cmbWaiter->currentText();
    booking.StartTime = QDateTimeToDateTime(
        QDateTime(edtDate->date(), QTime(0, 0)).addSecs(cmbTime->currentData().toInt() * 60));
    booking.Remarks = edtRemarks->text().trimmed();
    if (booking.BookingID == 0) {
        booking.BookedBy = Sys->CashierName;
        booking.BookedAt = TClock::Now();
    }
    return booking;
}

// The member card dialog starts from the current member and returns its choice through memberID.
// Cancelling, a non-positive ID or a failed load leaves everything unchanged; success overwrites
// the name and phone boxes.
void TDlgBooking::FindMember() {
    int memberID = FBooking.MemberID;
    if (!TLauncher::Instance().ShowMemberCard(memberID, QChar()) || memberID <= 0) return;
    TMember member;
    if (!member.LoadByMemberID(*AnyDB, memberID)) return;
    FBooking.MemberID = memberID;
    lblMember->setText(u"%1  %2"_s.arg(member.CardNo, member.MemberName));
    edtCustomerName->setText(member.MemberName);
    edtCustomerPhone->setText(member.MobileNumber);
}

void TDlgBooking::FindFreeSlots() {
    const TBooking booking = BookingFromBoxes();
    lstFreeSlots->clear();
    FFreeSlots.clear();
    if (booking.Services.isEmpty()) {
        MsgBox->Show(u"请先添加服务项目。"_s, QString(), MB_ICONWARNING);
        return;
    }
    // The search starts at the later of now and midnight of the chosen date, so today or a past
    // date searches from now. The chosen time of day is not used.
    const QDateTime chosen = DateTimeToQDateTime(booking.StartTime);
    const TDateTime from =
        std::max(TClock::Now(), QDateTimeToDateTime(QDateTime(chosen.date(), QTime(0, 0))));
    for (const TFreeSlot& slot :
         TSlotFinder::Next(*AnyDB, FWaiters, booking.WaiterName, booking.ServiceMinutes(),
                           booking.BufferMinutes(), from, FreeSlotCount)) {
        FFreeSlots << qMakePair(slot.WaiterName, slot.Start);
        lstFreeSlots->addItem(DateTimeToQDateTime(slot.Start).toString(u"MM-dd hh:mm"_s) + u"  "_s +
                              slot.WaiterName);
    }
    AnyDB->CommitTrans();
    // This line is not added to FFreeSlots, so double-clicking it does nothing.
    if (FFreeSlots.isEmpty()) lstFreeSlots->addItem(u"%1天内没有空位"_s.arg(TSlotFinder::MaxDays));
}

void TDlgBooking::UseFreeSlot(int ARow) {
    if (ARow < 0 || ARow >= FFreeSlots.size()) return;
    const auto& [waiter, start] = FFreeSlots[ARow];
    // With "any technician" chosen, the slot's technician is not applied, so the booking stays
    // open to any of them.
    if (cmbWaiter->currentIndex() != 0) cmbWaiter->setCurrentIndex(cmbWaiter->findText(waiter));
    edtDate->setDate(DateTimeToQDateTime(start).date());
    SelectTime(MinuteOfDay(start));
}

bool TDlgBooking::Store() {
    TBooking booking = BookingFromBoxes();
    TAppointmentBook book(*AnyDB);
    // Save returns refusal text and an empty string on success. FBooking is then replaced, and the
    // caller reads the start time and ID from Booking().
    const QString refusal = book.Save(booking, FWaiters, TClock::Now());
    if (!refusal.isEmpty()) {
        MsgBox->Show(refusal, u"预约没有保存"_s, MB_ICONWARNING);
        return false;
    }
    FBooking = booking;
    return true;
}
