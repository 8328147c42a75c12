#pragma once

#include <QString>
#include <QTemporaryDir>

#include "data/anydbfirebird.h"
#include "data/firebird/dmfirebird.h"

// A Firebird server of this test's own on a free loopback port, serving a fresh shop database, started by
// scripts/firebird-server.sh and stopped when the object goes. Available() is false, with the reason in
// Problem(), when the server package is missing or the server did not start.
class TFirebirdServer {
public:
    TFirebirdServer();
    ~TFirebirdServer();
    TFirebirdServer(const TFirebirdServer&) = delete;
    TFirebirdServer& operator=(const TFirebirdServer&) = delete;

    bool Available() const { return !FLocation.isEmpty(); }
    QString Problem() const { return FProblem; }
    // "127.0.0.1/port:path", as a till names the database.
    QString Location() const { return FLocation; }
    // "127.0.0.1/port:salon": the database by its alias on the server, as a till on another computer,
    // which does not hold the file, would name it.
    QString AliasLocation() const {
        return FLocation.left(FLocation.indexOf(u':')) + QStringLiteral(":salon");
    }
    // The server goes away as a server computer switched off does, and comes back on the same port.
    void Stop();
    bool Start();
    // The database header's transaction counters as the statistics tool (gstat, fbstat on Debian) reads
    // them through the server; -1 for a figure it did not give.
    struct THeader {
        qint64 OldestSnapshot = -1;
        qint64 NextTransaction = -1;
    };
    THeader Header() const;

private:
    bool RunScript(const QStringList& AArguments, QString& AOutput);

    QTemporaryDir FFolder;
    QString FLocation;
    QString FProblem;
};

// A session of the program connected to the server, as one till has it.
class TTillSession {
public:
    explicit TTillSession(const QString& ALocation);
    bool Connected() const { return FConnected; }
    TAnyDBFirebird& DB() { return FSession; }

private:
    TDmFirebird FDm;
    TAnyDBFirebird FSession;
    bool FConnected = false;
};
