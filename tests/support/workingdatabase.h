#pragma once

#include <QTemporaryDir>
#include <memory>

#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "model/sys.h"
#include "support/testdatabase.h"

// A program folder whose db.dat is open in the session, as the running program has it, and the settings
// object of that folder.
class TWorkingDatabase {
public:
    TWorkingDatabase();
    ~TWorkingDatabase();
    TWorkingDatabase(const TWorkingDatabase&) = delete;
    TWorkingDatabase& operator=(const TWorkingDatabase&) = delete;

    TAnyDB& DB() { return FDatabase.DB(); }
    TSys& Sys() { return *FSys; }
    QString ProgramFile(const QString& AName) const { return FProgram.filePath(AName); }

private:
    QTemporaryDir FProgram;
    TTestDatabase FDatabase;
    TPutMoneyRuleList FPutMoneyRules;
    TPointRules FPointRules;
    std::unique_ptr<TSys> FSys;
};
