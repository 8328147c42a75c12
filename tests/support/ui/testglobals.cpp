/*
 * Gives a window test process-wide state of its own: a HOME, registry location, program folder,
 * work area and optionally a fresh db.dat. It then builds the program's global objects against
 * that folder. Each destructor undoes its constructor's settings in reverse order.
 */
#include "support/ui/testglobals.h"

#include <gtest/gtest.h>

#include <QFile>

#include "app/globalobjects.h"
#include "data/anydbfirebird.h"
#include "data/firebird/firebirdconnectionparams.h"
#include "model/sys.h"
#include "platform/registrystore.h"
#include "platform/ui/workarea.h"
#include "support/testdatabase.h"
#include "widgets/procedure.h"

using namespace Qt::StringLiterals;

namespace {
const QRect TestWorkArea(0, 0, 1280, 1000);
}

// The old HOME is saved before it is replaced, so the destructor can restore it.
TTestProgramFolder::TTestProgramFolder(bool AWithDatabase) : FOldHome(qgetenv("HOME")) {
    qputenv("HOME", FHome.path().toLocal8Bit());
    TRegistryStore::SetLocationForTests(FRegistry.path());
    TApplicationSys::SetProgramFolderForTests(FProgramFolder.path());
    SetWorkAreaForTests(TestWorkArea);
    // The copy is moved rather than copied, so the shared temporary folder keeps no spare file.
    if (AWithDatabase) QFile::rename(TTestDatabase::NewDatabaseFile(), FProgramFolder.filePath(u"db.dat"_s));
}

TTestProgramFolder::~TTestProgramFolder() {
    SetWorkAreaForTests(QRect());
    TApplicationSys::SetProgramFolderForTests(QString());
    TRegistryStore::SetLocationForTests(QString());
    qputenv("HOME", FOldHome);
}

// FFolder is constructed before this body runs, so Sys->Init and dbFilePath already see the test's
// program folder. LoadFromDB comes last because it needs the open connection.
TTestGlobals::TTestGlobals() {
    CreateGlobalObjects(TestWorkArea);
    Sys->Init();
    TProcedure::LoadLangFormRes();
    AnyDB->SetConnectionParams(TFirebirdConnectionParams::ForFile(Sys->dbFilePath()));
    if (!AnyDB->OpenConnection()) ADD_FAILURE() << AnyDB->LastError().toStdString();
    Sys->LoadFromDB();
}

// FreeGlobalObjects runs before FFolder's destructor clears the overrides the objects were built
// with.
TTestGlobals::~TTestGlobals() {
    FreeGlobalObjects();
}
