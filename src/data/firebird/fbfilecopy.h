#pragma once

#include <QString>

struct TFirebirdConnectionParams;

// Copies of a database file that is open, possibly by this very program, taken so that the copy is a
// consistent database: a file copied while the engine writes into it can hold half-written pages.
class TFbFileCopy {
public:
    // The source is frozen for the copy (the engine keeps its changes in a side file meanwhile), the
    // copy is marked as an ordinary database again and opened to prove it, and only then replaces
    // ADestPath. False, with AError set when given, leaves ADestPath as it was.
    static bool CopyDatabase(const QString& ASourcePath, const QString& ADestPath, QString* AError = nullptr);
    // A backup of the database ADatabase reaches, as a database file at ADestPath. A file opened by the
    // embedded engine, or a served file that lies on this machine, is copied as above (frozen through the
    // server); a database served from elsewhere is backed up by the server's backup service, which sends the
    // backup here, where the embedded engine makes a database of it. False, with the engine's reason in
    // AError when given, leaves ADestPath as it was.
    static bool Backup(const TFirebirdConnectionParams& ADatabase, const QString& ADestPath,
                       QString* AError = nullptr);
    // Whether this machine holds the database's file: opened by the embedded engine, or served from a path
    // that names a file here.
    static bool HoldsFile(const TFirebirdConnectionParams& ADatabase);
    // Whether the file is a database its server has shut down (and let go of).
    static bool IsShutDown(const QString& APath);

    // A file copied from a frozen database still says it is frozen, and the engine would look for the
    // side file; this clears that mark in the header. False when the file is no database or not marked.
    static bool ClearFrozenMark(const QString& APath);

private:
    // Copies the file ASourcePath of the database opened as AOpenedAs (itself, or "server:path").
    static bool CopyDatabaseFile(const QString& AOpenedAs, const QString& ASourcePath,
                                 const QString& ADestPath, QString* AError);
    static bool BackupThroughServer(const TFirebirdConnectionParams& ADatabase, const QString& ADestPath,
                                    QString* AError);
    // Proves the finished copy opens, then renames it to ADestPath.
    static bool PutInPlace(const QString& APartPath, const QString& ADestPath, QString* AError);
    static void BringOnline(const QString& APath);
};
