/*
 * Gives each test its own Firebird database file by copying one template. The template is created
 * on first use, once per process, in a shared temporary folder. The destructor closes the session
 * before deleting the copy.
 */
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/firebird/databasefile.h"

using namespace Qt::StringLiterals;

namespace {

// The function-local static keeps the folder, and every file in it, until the process exits.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// The template is created on the first call only. qFatal ends the process when that fails, since
// no test could get a database.
QString TemplatePath() {
    static const QString path = [] {
        const QString file = Folder().filePath(u"template.dat"_s);
        QString error;
        if (!TDatabaseFile::Create(file, TDatabaseFile::TContent::Delivered, error))
            qFatal("Cannot create the template database: %s", qPrintable(error));
        return file;
    }();
    return path;
}

}  // namespace

QString TTestDatabase::NewDatabaseFile() {
    static int counter = 0;
    // The counter names the copies db1.dat, db2.dat and so on within the shared folder.
    const QString path = Folder().filePath(u"db%1.dat"_s.arg(++counter));
    QFile::copy(TemplatePath(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

TTestDatabase::TTestDatabase() : FPath(NewDatabaseFile()) {
    FSession.BindIBDatabase(&FDm.IBDatabase1, &FDm.IBTransaction1);
    FSession.SetConnectionParams(TFirebirdConnectionParams::ForFile(FPath));
    if (!FSession.OpenConnection())
        ADD_FAILURE() << "cannot open " << FPath.toStdString() << ": " << FSession.LastError().toStdString();
}

// The connection is closed first, so the file is no longer in use when it is removed.
TTestDatabase::~TTestDatabase() {
    FSession.CloseConnection();
    QFile::remove(FPath);
}
