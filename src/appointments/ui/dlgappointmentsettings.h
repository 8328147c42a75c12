#pragma once

#include <QList>
#include <QStringList>

#include "appointments/workschedule.h"
#include "widgets/basedlg.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTimeEdit;

// The boxes of one weekday's hours; the break boxes only for technicians.
struct TDayHoursBoxes {
    QCheckBox* Working = nullptr;
    QTimeEdit* From = nullptr;
    QTimeEdit* To = nullptr;
    QTimeEdit* BreakFrom = nullptr;
    QTimeEdit* BreakTo = nullptr;
};

// "营业时间与排班": the shop's opening hours, each technician's weekly pattern and days off, and how long
// each service takes with the clean-up after it. Each page saves on its own button and is in force at once.
class TDlgAppointmentSettings : public TBaseDlg {
    Q_OBJECT
public:
    explicit TDlgAppointmentSettings(const QStringList& AWaiters, QWidget* AParent = nullptr);

    bool SaveOpeningHours();
    bool SaveWeek();
    bool SetDayOff(bool AOff);
    bool SaveDurations();
    void ShowWaiter();

    QTabWidget* Pages;
    QList<TDayHoursBoxes> OpeningBoxes;
    QPushButton* btnSaveOpening;
    QComboBox* cmbWaiter;
    QList<TDayHoursBoxes> WeekBoxes;
    QPushButton* btnSaveWeek;
    QDateEdit* edtDayOff;
    QPushButton* btnAddDayOff;
    QListWidget* lstDaysOff;
    QPushButton* btnRemoveDayOff;
    QTableWidget* gridDurations;
    QPushButton* btnSaveDurations;
    QPushButton* btnClose;

private:
    QWidget* BuildOpeningPage();
    QWidget* BuildWeekPage();
    QWidget* BuildDurationsPage();
    void LoadSchedule();
    void ShowDurations();
    bool ReadWeek(const QList<TDayHoursBoxes>& ABoxes, TWeekHours& AHours);
    bool Saved(bool AOK);

    TWorkSchedule FSchedule;
};
