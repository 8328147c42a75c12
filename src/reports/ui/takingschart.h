#pragma once

#include <QWidget>

#include "reports/businessreport.h"

// Bars of the cash taken in on each day of a period, the highest day's figure written above the scale.
class TTakingsChart : public QWidget {
    Q_OBJECT
public:
    explicit TTakingsChart(QWidget* AParent = nullptr);

    void SetDays(const QList<TDayTakings>& ADays);

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    QList<TDayTakings> FDays;
};
