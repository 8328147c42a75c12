#include "support/ui/testglobals.h"

#include <gtest/gtest.h>

#include <QFile>

#include "app/globalobjects.h"
#include "data/anydbfirebird.h"
#include "data/firebirdconnectionparams.h"
#include "model/sys.h"
#include "platform/registrystore.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

TTestGlobals::TTestGlobals() {
    TRegistryStore::SetLocationForTests(FRegistry.path());
    TApplicationSys::SetProgramFolderForTests(FProgramFolder.path());
    QFile::rename(TTestDatabase::NewDatabaseFile(), FProgramFolder.filePath(u"db.dat"_s));
    CreateGlobalObjects(QRect(0, 0, 1280, 1000));
    Sys->Init();
    AnyDB->SetConnectionParams(TFirebirdConnectionParams::ForFile(Sys->dbFilePath()));
    if (!AnyDB->OpenConnection()) ADD_FAILURE() << AnyDB->LastError().toStdString();
    Sys->LoadFromDB();
}

TTestGlobals::~TTestGlobals() {
    FreeGlobalObjects();
    TApplicationSys::SetProgramFolderForTests(QString());
    TRegistryStore::SetLocationForTests(QString());
}
