/*
 * A dialog with three tabs: the shop's weekly opening hours, each technician's week and days off,
 * and every service's duration and buffer. The opening and week pages share one path for building
 * rows, showing and reading them (AddDayRows, ShowHours, HoursOf, ReadWeek). Every schedule write
 * ends in Saved, which reports a failure and reloads FSchedule so the boxes show what the database
 * holds. Each load commits straight after reading.
 */
#include "appointments/ui/dlgappointmentsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "appointments/servicedurations.h"
#include "core/clock.h"
#include "core/messagesink.h"
#include "core/typednumber.h"
#include "data/anydbfirebird.h"
#include "model/service.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

// The day index is shared by the rows, these labels and the TWeekHours arrays, starting with
// Monday.
const QStringList DayNames{u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s,
                           u"星期五"_s, u"星期六"_s, u"星期日"_s};
// These captions head the duration columns and are also passed to ReadTypedNumber with each
// figure.
const QString MinutesBox = u"时长（分钟）"_s;
const QString BufferBox = u"间隔（分钟）"_s;

QTimeEdit* NewTimeEdit() {
    auto* edit = new QTimeEdit;
    edit->setDisplayFormat(u"HH:mm"_s);
    return edit;
}

QTime TimeOf(int AMinute) {
    // A QTimeEdit cannot show 24:00, so an end at midnight is shown as 23:59. HoursOf turns 23:59
    // back into 1440.
    return QTime(0, 0).addSecs(std::min(AMinute, 24 * 60 - 1) * 60);
}

int MinuteOf(const QTimeEdit* AEdit) {
    return AEdit->time().hour() * 60 + AEdit->time().minute();
}

// A row of boxes per weekday under a header, in AGrid from its second row on.
QList<TDayHoursBoxes> AddDayRows(QGridLayout* AGrid, const QString& AWorkingText, bool AWithBreak) {
    // The two blank headers sit over the day names and the check boxes.
    QStringList headers{QString(), QString(), u"开始"_s, u"结束"_s};
    if (AWithBreak) headers << u"休息开始"_s << u"休息结束"_s;
    for (int column = 0; column < headers.size(); ++column)
        AGrid->addWidget(new QLabel(headers[column]), 0, column);
    QList<TDayHoursBoxes> rows;
    for (int day = 0; day < 7; ++day) {
        // The break boxes stay null when AWithBreak is false. ShowHours and HoursOf test BreakFrom
        // for that.
        TDayHoursBoxes boxes{new QCheckBox(AWorkingText), NewTimeEdit(), NewTimeEdit()};
        AGrid->addWidget(new QLabel(DayNames[day]), day + 1, 0);
        AGrid->addWidget(boxes.Working, day + 1, 1);
        AGrid->addWidget(boxes.From, day + 1, 2);
        AGrid->addWidget(boxes.To, day + 1, 3);
        if (AWithBreak) {
            boxes.BreakFrom = NewTimeEdit();
            boxes.BreakTo = NewTimeEdit();
            AGrid->addWidget(boxes.BreakFrom, day + 1, 4);
            AGrid->addWidget(boxes.BreakTo, day + 1, 5);
        }
        rows << boxes;
    }
    return rows;
}

void ShowHours(const TDayHoursBoxes& ABoxes, const TDayHours& AHours) {
    // A closed day still fills its times with the default hours, so ticking the box starts from
    // them rather than 00:00. An Off day's empty break shows as 00:00–00:00, which HoursOf reads
    // back as no break.
    const TDayHours shown = AHours.Working ? AHours : TWorkSchedule::DefaultOpeningHours();
    ABoxes.Working->setChecked(AHours.Working);
    ABoxes.From->setTime(TimeOf(shown.Hours.From));
    ABoxes.To->setTime(TimeOf(shown.Hours.To));
    if (!ABoxes.BreakFrom) return;
    ABoxes.BreakFrom->setTime(TimeOf(AHours.Break.From));
    ABoxes.BreakTo->setTime(TimeOf(AHours.Break.To));
}

// Equal break times mean no break; 23:59 as the end means midnight.
TDayHours HoursOf(const TDayHoursBoxes& ABoxes) {
    if (!ABoxes.Working->isChecked()) return TDayHours::Off();
    const int to = MinuteOf(ABoxes.To);
    // For example, 09:00–23:59 is read as 540–1440.
    TDayHours hours = TDayHours::Between(MinuteOf(ABoxes.From), to == 24 * 60 - 1 ? 24 * 60 : to);
    // The break is read only on pages that have break boxes. Whether it fits the hours is left to
    // TWorkSchedule::Refusal in ReadWeek.
    if (ABoxes.BreakFrom && MinuteOf(ABoxes.BreakFrom) != MinuteOf(ABoxes.BreakTo))
        hours.Break = {MinuteOf(ABoxes.BreakFrom), MinuteOf(ABoxes.BreakTo)};
    return hours;
}

// A page's own button, which Enter in a time box must not press.
QPushButton* PageButton(const QString& AName, const QString& ACaption) {
    QPushButton* button = NewActionButton(ACaption);
    button->setObjectName(AName);
    return button;
}

}  // namespace

TDlgAppointmentSettings::TDlgAppointmentSettings(const QStringList& AWaiters, QWidget* AParent)
    : TBaseDlg(AParent) {
    setObjectName(u"DlgAppointmentSettings"_s);
    setWindowTitle(u"营业时间与排班"_s);
    // Tabs are added in page order. BuildWeekPage creates cmbWaiter, which must exist before it is
    // filled below.
    Pages = new QTabWidget;
    ContentLayout()->addWidget(Pages);
    Pages->addTab(BuildOpeningPage(), u"营业时间"_s);
    Pages->addTab(BuildWeekPage(), u"技师排班"_s);
    Pages->addTab(BuildDurationsPage(), u"服务时长"_s);
    // Filling the combo emits currentIndexChanged, which runs ShowWaiter once before LoadSchedule
    // has read anything. LoadSchedule then shows the technician again.
    cmbWaiter->addItems(AWaiters);
    btnClose = new QPushButton(u"关 闭"_s);
    ButtonLayout()->addWidget(btnClose);
    // Closing only accepts the dialog. Each page writes through its own save button.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    LoadSchedule();
    ShowDurations();
}

QWidget* TDlgAppointmentSettings::BuildOpeningPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    OpeningBoxes = AddDayRows(grid, u"营业"_s, false);
    column->addLayout(grid);
    btnSaveOpening = PageButton(u"btnSaveOpening"_s, u"保存营业时间"_s);
    column->addWidget(btnSaveOpening, 0, Qt::AlignRight);
    column->addStretch();
    connect(btnSaveOpening, &QPushButton::clicked, this, &TDlgAppointmentSettings::SaveOpeningHours);
    return page;
}

QWidget* TDlgAppointmentSettings::BuildWeekPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    cmbWaiter = new QComboBox;
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"技师："_s));
    top->addWidget(cmbWaiter, 1);
    column->addLayout(top);
    auto* grid = new QGridLayout;
    WeekBoxes = AddDayRows(grid, u"上班"_s, true);
    column->addLayout(grid);
    btnSaveWeek = PageButton(u"btnSaveWeek"_s, u"保存排班"_s);
    column->addWidget(btnSaveWeek, 0, Qt::AlignRight);
    // The day-off picker starts on today's date by the application clock.
    edtDayOff = new QDateEdit(DateTimeToQDateTime(TClock::Now()).date());
    edtDayOff->setCalendarPopup(true);
    edtDayOff->setDisplayFormat(u"yyyy-MM-dd"_s);
    btnAddDayOff = PageButton(u"btnAddDayOff"_s, u"设为休息日"_s);
    btnRemoveDayOff = PageButton(u"btnRemoveDayOff"_s, u"取消休息日"_s);
    lstDaysOff = new QListWidget;
    lstDaysOff->setFixedHeight(70);
    auto* daysOff = new QHBoxLayout;
    daysOff->addWidget(edtDayOff);
    daysOff->addWidget(btnAddDayOff);
    daysOff->addWidget(lstDaysOff, 1);
    daysOff->addWidget(btnRemoveDayOff);
    column->addLayout(daysOff);
    // Changing technician redraws the week and days off from FSchedule without reading the
    // database.
    connect(cmbWaiter, &QComboBox::currentIndexChanged, this, &TDlgAppointmentSettings::ShowWaiter);
    connect(btnSaveWeek, &QPushButton::clicked, this, &TDlgAppointmentSettings::SaveWeek);
    connect(btnAddDayOff, &QPushButton::clicked, this, [this] { SetDayOff(true); });
    connect(btnRemoveDayOff, &QPushButton::clicked, this, [this] { SetDayOff(false); });
    return page;
}

QWidget* TDlgAppointmentSettings::BuildDurationsPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    gridDurations = new QTableWidget(0, 3);
    gridDurations->setHorizontalHeaderLabels({u"服务项目"_s, MinutesBox, BufferBox});
    gridDurations->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    gridDurations->setMinimumHeight(220);
    column->addWidget(gridDurations);
    btnSaveDurations = PageButton(u"btnSaveDurations"_s, u"保存时长"_s);
    column->addWidget(btnSaveDurations, 0, Qt::AlignRight);
    connect(btnSaveDurations, &QPushButton::clicked, this, &TDlgAppointmentSettings::SaveDurations);
    return page;
}

void TDlgAppointmentSettings::LoadSchedule() {
    const QDate today = DateTimeToQDateTime(TClock::Now()).date();
    // Reads the schedule from today to one year ahead, then commits so no read transaction stays
    // open.
    FSchedule.LoadFromDB(*AnyDB, today, today.addYears(1));
    AnyDB->CommitTrans();
    // OpeningHours uses the same day index as DayNames.
    for (int day = 0; day < 7; ++day) ShowHours(OpeningBoxes[day], FSchedule.OpeningHours[size_t(day)]);
    ShowWaiter();
}

void TDlgAppointmentSettings::ShowWaiter() {
    const QString waiter = cmbWaiter->currentText();
    const TWeekHours week = FSchedule.Week(waiter);
    for (int day = 0; day < 7; ++day) ShowHours(WeekBoxes[day], week[size_t(day)]);
    lstDaysOff->clear();
    // Dates are listed in the format that SetDayOff parses back when removing one.
    for (const QDate& date : FSchedule.DaysOff(waiter)) lstDaysOff->addItem(date.toString(u"yyyy-MM-dd"_s));
}

void TDlgAppointmentSettings::ShowDurations() {
    TServiceDurations durations;
    durations.LoadFromDB(*AnyDB);
    AnyDB->CommitTrans();
    gridDurations->setRowCount(0);
    // Rows follow ServiceList's order and skip services that t_Service lacks. The name cell is
    // read-only because SaveDurations writes by that name.
    for (const auto& service : *ServiceList) {
        TBookedService booked;
        if (!durations.Find(service->ServiceName, booked)) continue;
        const int row = gridDurations->rowCount();
        gridDurations->insertRow(row);
        auto* name = new QTableWidgetItem(booked.ServiceName);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        gridDurations->setItem(row, 0, name);
        gridDurations->setItem(row, 1, new QTableWidgetItem(QString::number(booked.ServiceMinutes)));
        gridDurations->setItem(row, 2, new QTableWidgetItem(QString::number(booked.BufferMinutes)));
    }
}

bool TDlgAppointmentSettings::ReadWeek(const QList<TDayHoursBoxes>& ABoxes, TWeekHours& AHours) {
    for (int day = 0; day < 7; ++day) {
        // Stops at the first refused day, with AHours filled up to that day. The message names the
        // day.
        AHours[size_t(day)] = HoursOf(ABoxes[day]);
        const QString refusal = TWorkSchedule::Refusal(AHours[size_t(day)], DayNames[day]);
        if (!refusal.isEmpty()) {
            MsgBox->Show(refusal, QString(), MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

bool TDlgAppointmentSettings::Saved(bool AOK) {
    // LastErrorExplained is read before LoadSchedule runs other statements. The reload runs on
    // success and failure alike.
    if (!AOK) MsgBox->Show(u"没有保存。\n"_s + AnyDB->LastErrorExplained(), QString(), MB_ICONERROR);
    LoadSchedule();
    return AOK;
}

bool TDlgAppointmentSettings::SaveOpeningHours() {
    TWeekHours hours;
    return ReadWeek(OpeningBoxes, hours) && Saved(TWorkSchedule::SaveOpeningHours(*AnyDB, hours));
}

bool TDlgAppointmentSettings::SaveWeek() {
    const QString waiter = cmbWaiter->currentText();
    TWeekHours hours;
    // An empty technician list or a refused day writes nothing.
    if (waiter.isEmpty() || !ReadWeek(WeekBoxes, hours)) return false;
    const int index = cmbWaiter->currentIndex();
    const bool saved = Saved(TWorkSchedule::SaveWeek(*AnyDB, waiter, hours));
    cmbWaiter->setCurrentIndex(index);
    return saved;
}

bool TDlgAppointmentSettings::SetDayOff(bool AOff) {
    const QString waiter = cmbWaiter->currentText();
    QDate date = edtDayOff->date();
    // Adding uses the date picker. Removing uses the selected list entry, parsed in the format
    // ShowWaiter wrote, and does nothing when no entry is selected.
    if (!AOff) {
        if (!lstDaysOff->currentItem()) return false;
        date = QDate::fromString(lstDaysOff->currentItem()->text(), u"yyyy-MM-dd"_s);
    }
    // With no technician, Saved is never called and nothing is reloaded.
    return !waiter.isEmpty() && Saved(TWorkSchedule::SetDayOff(*AnyDB, waiter, date, AOff));
}

// Every row is checked before any is written, so a refused figure leaves all durations as they were.
bool TDlgAppointmentSettings::SaveDurations() {
    QList<std::pair<int, int>> figures;
    for (int row = 0; row < gridDurations->rowCount(); ++row) {
        const TTypedNumber minutes = ReadTypedNumber(gridDurations->item(row, 1)->text().trimmed(),
                                                     MinutesBox, TServiceDurations::MaxMinutes, 0);
        const TTypedNumber buffer = ReadTypedNumber(gridDurations->item(row, 2)->text().trimmed(), BufferBox,
                                                    TServiceDurations::MaxBufferMinutes, 0);
        // When both figures fail, only the minutes error shows. When both parse, Refusal still
        // applies the ranges, so 0 minutes fails its 1-minute floor.
        QString refusal = !minutes.Accepted() ? minutes.Error : buffer.Error;
        if (refusal.isEmpty()) refusal = TServiceDurations::Refusal(int(minutes.Value), int(buffer.Value));
        if (!refusal.isEmpty()) {
            // The offending row's duration cell becomes current, and the message starts with the
            // service name.
            gridDurations->setCurrentCell(row, 1);
            MsgBox->Show(gridDurations->item(row, 0)->text() + u"：\n"_s + refusal, QString(),
                         MB_ICONWARNING);
            return false;
        }
        figures << std::pair{int(minutes.Value), int(buffer.Value)};
    }
    // figures[row] pairs with grid row row because both loops walk the same rows in order. Each
    // Save commits itself, so rows before a failing one stay written. Saved then reports the
    // failure and reloads the schedule, not the durations.
    for (int row = 0; row < figures.size(); ++row) {
        if (!TServiceDurations::Save(*AnyDB, gridDurations->item(row, 0)->text(), figures[row].first,
                                     figures[row].second))
            return Saved(false);
    }
    // Once every row is written, the table is rebuilt from the database.
    ShowDurations();
    return true;
}
