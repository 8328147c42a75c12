#pragma once

#include <QTemporaryDir>

// The program's global objects as start-up leaves them, on a fresh database in a program folder and
// registry of their own: for tests of windows that use the settings, the session and the message box.
class TTestGlobals {
public:
    TTestGlobals();
    ~TTestGlobals();
    TTestGlobals(const TTestGlobals&) = delete;
    TTestGlobals& operator=(const TTestGlobals&) = delete;

    QString ProgramFolder() const { return FProgramFolder.path(); }

private:
    QTemporaryDir FRegistry;
    QTemporaryDir FProgramFolder;
};
