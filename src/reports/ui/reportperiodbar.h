#pragma once

#include <QWidget>

#include "reports/reportperiod.h"

class QComboBox;
class QDateEdit;
class QPushButton;

// The top row of a report window: a range ("今天" … "自定义") and its two dates, and "查 询". Choosing a
// range fills the dates and asks for the report; editing a date makes the range "自定义".
class TReportPeriodBar : public QWidget {
    Q_OBJECT
public:
    explicit TReportPeriodBar(QWidget* AParent = nullptr);

    // The dates shown, in order whichever way round they were typed.
    TReportPeriod Period() const;
    // Shows APeriod in the two dates without changing the range.
    void ShowPeriod(const TReportPeriod& APeriod);
    void ChoosePreset(TReportPreset APreset);

    QComboBox* cbPreset;
    QDateEdit* edtFrom;
    QDateEdit* edtTo;
    QPushButton* btnQuery;

signals:
    void QueryRequested();

private:
    void PresetChanged();
    void DateEdited();
};
