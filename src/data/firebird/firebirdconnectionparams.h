#pragma once

#include <QString>

// How to reach one Firebird database.
struct TFirebirdConnectionParams {
    QString ServerIP;       // empty for a database file opened by the embedded engine
    int ServerPort = 3050;  // kept for the settings; the database name never carries it
    QString AliasName;      // the file path, or an alias on the server
    QString UserName;
    QString Password;
    QString lc_ctype;

    static TFirebirdConnectionParams Reset() { return {}; }
    // The preset for every database file the program opens: the working one and backups alike.
    static TFirebirdConnectionParams ForFile(const QString& AFdbFilePath);
    // "server:path" when a server is named, else the path alone.
    QString DatabaseName() const;
};
