#pragma once

#include <QString>

#include <memory>

class QSettings;

// One key of the machine-wide settings store (the registry's HKEY_LOCAL_MACHINE on Windows, an INI
// file elsewhere). Key paths are backslash-separated. Nothing here throws: a value that cannot be
// read reads as zero or empty, a write that cannot be made is lost.
class TRegistryStore {
public:
    TRegistryStore();
    ~TRegistryStore();
    TRegistryStore(const TRegistryStore&) = delete;
    TRegistryStore& operator=(const TRegistryStore&) = delete;

    // Without ACanCreate, fails when the key holds nothing yet.
    bool OpenKey(const QString& AKeyPath, bool ACanCreate);
    bool ValueExists(const QString& AName) const;
    // Missing or not a number: 0.
    int ReadInteger(const QString& AName) const;
    bool ReadBool(const QString& AName) const;
    QString ReadString(const QString& AName) const;
    void WriteInteger(const QString& AName, int AValue);
    void WriteBool(const QString& AName, bool AValue);
    void WriteString(const QString& AName, const QString& AValue);

    // Keeps every store in an INI file inside AFolder, on every system; empty goes back to normal.
    static void SetLocationForTests(const QString& AFolder);

private:
    std::unique_ptr<QSettings> FSettings;
};
