#pragma once

#include <QString>

#include "model/applicationsys.h"

// The settings and session state of the program: one object for the whole run.
class TSys : public TApplicationSys {
public:
    explicit TSys(const QRect& AWorkArea);

    // Registry path, smallest and default main-window placement, and the default cashier.
    void Init();

    QString dbFilePath() const { return FdbFilePath; }

    QString CashierName;

private:
    QString FdbFilePath;
};

// The program's settings object, created at start-up with the other global objects.
extern TSys* Sys;
