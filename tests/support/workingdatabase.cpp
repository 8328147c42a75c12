/*
 * Moves a test database into a temporary program folder and reopens it there, as the running
 * program would find it.
 */
#include "support/workingdatabase.h"

#include <gtest/gtest.h>

#include <QFile>

// The program folder is set before TSys is built, so dbFilePath points into it. The session is
// closed before the rename and reopened at the new path.
TWorkingDatabase::TWorkingDatabase() {
    TApplicationSys::SetProgramFolderForTests(FProgram.path());
    FSys = std::make_unique<TSys>(FDatabase.DB(), FPutMoneyRules, FPointRules, QRect(0, 0, 1000, 800));
    FDatabase.DB().CloseConnection();
    if (!QFile::rename(FDatabase.Path(), FSys->dbFilePath())) ADD_FAILURE() << "cannot move the database";
    FDatabase.DB().SetConnectionParams(TFirebirdConnectionParams::ForFile(FSys->dbFilePath()));
    if (!FDatabase.DB().OpenConnection()) ADD_FAILURE() << FDatabase.DB().LastError().toStdString();
}

TWorkingDatabase::~TWorkingDatabase() {
    FDatabase.DB().CloseConnection();
    TApplicationSys::SetProgramFolderForTests(QString());
}
