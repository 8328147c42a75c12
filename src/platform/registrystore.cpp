/*
 * Keeps one settings key open as a QSettings. On Windows that is the registry under
 * HKEY_LOCAL_MACHINE; elsewhere it is registry.ini in a salon folder of the user's config
 * location, or in the test folder when one is set. OpenKey replaces the held key only on success.
 * Before any successful OpenKey every read gives zero or empty and every write is dropped. Each
 * write is synced at once.
 */
#include "platform/registrystore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

QString TestLocation;

QString IniFileIn(const QString& AFolder) {
    return QDir(AFolder).filePath(u"registry.ini"_s);
}

std::unique_ptr<QSettings> OpenIni(const QString& AFolder, const QString& AKeyPath) {
    auto Settings = std::make_unique<QSettings>(IniFileIn(AFolder), QSettings::IniFormat);
    // Backslash key paths become slash-separated groups, so "A\B" becomes the nested group A/B.
    Settings->beginGroup(QString(AKeyPath).replace(u'\\', u'/'));
    return Settings;
}

std::unique_ptr<QSettings> OpenStore(const QString& AKeyPath) {
    if (!TestLocation.isEmpty()) return OpenIni(TestLocation, AKeyPath);
#ifdef Q_OS_WIN
    // QSettings' native format on Windows takes a full registry path here.
    return std::make_unique<QSettings>(u"HKEY_LOCAL_MACHINE\\"_s + AKeyPath, QSettings::NativeFormat);
#else
    const QString ConfigFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return OpenIni(ConfigFolder + u"/salon"_s, AKeyPath);
#endif
}

bool HoldsAnything(const QSettings& ASettings) {
    // A key counts as existing once it holds a value or a subgroup.
    return !ASettings.childKeys().isEmpty() || !ASettings.childGroups().isEmpty();
}

// Written through at once: the program may restart itself, or be switched off, right after a write,
// and the writes are few and small (the busiest is the window position while it is being dragged).
void WriteThrough(QSettings* ASettings, const QString& AName, const QVariant& AValue) {
    if (!ASettings) return;
    ASettings->setValue(AName, AValue);
    ASettings->sync();
}

}  // namespace

TRegistryStore::TRegistryStore() = default;

TRegistryStore::~TRegistryStore() = default;

bool TRegistryStore::OpenKey(const QString& AKeyPath, bool ACanCreate) {
    auto Settings = OpenStore(AKeyPath);
    // Without ACanCreate an empty key is refused, and the key held before stays open.
    if (!ACanCreate && !HoldsAnything(*Settings)) return false;
    FSettings = std::move(Settings);
    return true;
}

bool TRegistryStore::ValueExists(const QString& AName) const {
    return FSettings && FSettings->contains(AName);
}

int TRegistryStore::ReadInteger(const QString& AName) const {
    return FSettings ? FSettings->value(AName).toInt() : 0;
}

bool TRegistryStore::ReadBool(const QString& AName) const {
    // Any nonzero integer, not just 1, reads as true.
    return ReadInteger(AName) != 0;
}

QString TRegistryStore::ReadString(const QString& AName) const {
    return FSettings ? FSettings->value(AName).toString() : QString();
}

void TRegistryStore::WriteInteger(const QString& AName, int AValue) {
    WriteThrough(FSettings.get(), AName, AValue);
}

void TRegistryStore::WriteBool(const QString& AName, bool AValue) {
    WriteInteger(AName, AValue ? 1 : 0);
}

void TRegistryStore::WriteString(const QString& AName, const QString& AValue) {
    WriteThrough(FSettings.get(), AName, AValue);
}

void TRegistryStore::SetLocationForTests(const QString& AFolder) {
    TestLocation = AFolder;
}
