#pragma once

#include <QTemporaryDir>

// A program folder (with a fresh delivered db.dat unless asked otherwise), a registry, a work area and a
// home folder (where the shop's backups go) of the test's own, as the program's start-up finds them.
class TTestProgramFolder {
public:
    explicit TTestProgramFolder(bool AWithDatabase = true);
    ~TTestProgramFolder();
    TTestProgramFolder(const TTestProgramFolder&) = delete;
    TTestProgramFolder& operator=(const TTestProgramFolder&) = delete;

    QString Path() const { return FProgramFolder.path(); }
    QString HomePath() const { return FHome.path(); }

private:
    QTemporaryDir FHome;
    QByteArray FOldHome;
    QTemporaryDir FRegistry;
    QTemporaryDir FProgramFolder;
};

// The program's global objects as start-up leaves them, connected to the folder's database: for tests
// of windows that use the settings, the session and the message box.
class TTestGlobals {
public:
    TTestGlobals();
    ~TTestGlobals();
    TTestGlobals(const TTestGlobals&) = delete;
    TTestGlobals& operator=(const TTestGlobals&) = delete;

    const TTestProgramFolder& Folder() const { return FFolder; }

private:
    TTestProgramFolder FFolder;
};
