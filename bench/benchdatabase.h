// A delivered database in a temporary folder, opened by the program's session as the program opens its
// file; the bare-interface runs borrow the session's attachment and transaction.

#pragma once

#include <firebird/Interface.h>

#include <QTemporaryDir>

#include "data/anydbfirebird.h"
#include "data/firebird/databasefile.h"
#include "data/firebird/dmfirebird.h"

class TBenchDatabase {
public:
    explicit TBenchDatabase(const QString& AFileName) : FPath(FFolder.filePath(AFileName)) {
        const QString& path = FPath;
        QString error;
        if (!TDatabaseFile::Create(path, TDatabaseFile::TContent::Delivered, error))
            qFatal("Cannot create %s: %s", qPrintable(path), qPrintable(error));
        FSession.BindIBDatabase(&FDm.IBDatabase1, &FDm.IBTransaction1);
        FSession.SetConnectionParams(TFirebirdConnectionParams::ForFile(path));
        if (!FSession.OpenConnection())
            qFatal("Cannot open %s: %s", qPrintable(path), qPrintable(FSession.LastError()));
    }
    TBenchDatabase(const TBenchDatabase&) = delete;
    TBenchDatabase& operator=(const TBenchDatabase&) = delete;

    TAnyDBFirebird& Session() { return FSession; }
    QString Path() const { return FPath; }
    Firebird::IAttachment* Attachment() const { return FDm.IBDatabase1.Attachment(); }
    // The session's transaction; the session ends it at every commit, so it is started again when needed.
    Firebird::ITransaction* Transaction() {
        if (!FDm.IBTransaction1.Active()) FDm.IBTransaction1.StartTransaction();
        return FDm.IBTransaction1.Handle();
    }

protected:
    TDmFirebird& Dm() { return FDm; }

private:
    QTemporaryDir FFolder;
    QString FPath;
    TDmFirebird FDm;
    TAnyDBFirebird FSession;
};
