#pragma once

#include <QString>

#include "data/anydbfirebird.h"
#include "data/firebird/dmfirebird.h"

// A fresh delivered database for one test: the schema is created once per test process into a template
// file, and each TTestDatabase opens its own copy of it (a copy is far cheaper than creating a database).
class TTestDatabase {
public:
    TTestDatabase();
    ~TTestDatabase();

    TAnyDBFirebird& DB() { return FSession; }
    TDmFirebird& Dm() { return FDm; }
    QString Path() const { return FPath; }

    // A copy of the template at a path of its own, not opened.
    static QString NewDatabaseFile();

private:
    QString FPath;
    TDmFirebird FDm;
    TAnyDBFirebird FSession;
};
