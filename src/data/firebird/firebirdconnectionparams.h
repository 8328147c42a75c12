#pragma once

#include <QString>

// How to reach one Firebird database.
struct TFirebirdConnectionParams {
    QString ServerIP;  // empty for a database file opened by the embedded engine; "host/port" names a port
    int ServerPort = 3050;  // kept for the settings; the database name never carries it
    QString AliasName;      // the file path, or an alias on the server
    QString UserName;
    QString Password;
    QString lc_ctype;
    int ConnectTimeoutSeconds = 0;  // how long a server may take to answer; 0 leaves the engine's own

    // A server that does not answer within this time is reported as unreachable instead of hanging.
    static constexpr int ServerConnectTimeoutSeconds = 5;

    static TFirebirdConnectionParams Reset() { return {}; }
    // The preset for every database file the program opens: the working one and backups alike.
    static TFirebirdConnectionParams ForFile(const QString& AFdbFilePath);
    // A database served by a Firebird server ("host" or "host/port"), with the same sign-in.
    static TFirebirdConnectionParams ForServer(const QString& AServer, const QString& APath);
    // "host:path" or "host/port:path" names a database on a server; anything else, a drive letter
    // included ("C:\\db.dat"), a file for the embedded engine.
    static TFirebirdConnectionParams ForLocation(const QString& ALocation);
    // "server:path" when a server is named, else the path alone.
    QString DatabaseName() const;
};
