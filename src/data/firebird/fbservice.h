#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace Firebird {
class IService;
}

// Firebird's service manager: the engine's own backup, restore and shutdown run inside the server (or
// inside this process, for the embedded engine). Failures are thrown as TFbError with the engine's reason.
class TFbService {
public:
    // Attaches to the service manager of AServer ("host" or "host/port"); an empty AServer names the
    // embedded engine's own.
    TFbService(const QString& AServer, const QString& AUserName, const QString& APassword);
    ~TFbService();
    TFbService(const TFbService&) = delete;
    TFbService& operator=(const TFbService&) = delete;

    // Backs up ADatabase (a path on the server) in the engine's backup format, handing the bytes to AWrite
    // as the server sends them, so that the backup lands on this machine. AWrite returns false to stop.
    void Backup(const QString& ADatabase, const std::function<bool(const QByteArray&)>& AWrite);
    // Makes the new database file ADatabase from the backup file ABackupFile (both paths where the engine
    // runs).
    void Restore(const QString& ABackupFile, const QString& ADatabase);
    // Shuts ADatabase down for good: every attachment is cut at once, no new one is let in, and the engine
    // closes the file until the database is brought online again.
    void ShutDown(const QString& ADatabase);
    void BringOnline(const QString& ADatabase);

private:
    void Start(const QByteArray& ARequest);
    // Starts an action whose output is only its progress, and waits until it has finished.
    void Run(const QByteArray& ARequest);
    // Reads the running action's output until it has finished; its failure is thrown here.
    void ReadOutput(unsigned char AItem, const std::function<bool(const QByteArray&)>& AOutput);

    Firebird::IService* FService = nullptr;
};
