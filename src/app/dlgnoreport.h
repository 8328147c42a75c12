#pragma once

#include "widgets/basedlgclose.h"

class QPushButton;

// Opened by the statistics entries of the navigation: this edition has no statistics reports.
class TDlgNoReport : public TBaseDlgClose {
    Q_OBJECT
public:
    explicit TDlgNoReport(QWidget* AParent = nullptr);

    QPushButton* btnShowReportDemo;
};
