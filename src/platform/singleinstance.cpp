#include "platform/singleinstance.h"

#ifdef Q_OS_WIN

#include <windows.h>

namespace {

LPCWSTR WideName(const QString& AName) {
    return reinterpret_cast<LPCWSTR>(AName.utf16());
}

}  // namespace

TSingleInstance::TSingleInstance(const QString& AName) : FName(AName) {}

TSingleInstance::~TSingleInstance() {
    Release();
}

bool TSingleInstance::OtherInstanceRunning() const {
    if (Held()) return false;
    const HANDLE Existing = OpenMutexW(SYNCHRONIZE, FALSE, WideName(FName));
    if (Existing == nullptr) return false;
    CloseHandle(Existing);
    return true;
}

bool TSingleInstance::Acquire() {
    if (Held()) return true;
    const HANDLE Mutex = CreateMutexW(nullptr, FALSE, WideName(FName));
    if (Mutex == nullptr) return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(Mutex);
        return false;
    }
    FMutex = Mutex;
    return true;
}

void TSingleInstance::Release() {
    if (!Held()) return;
    CloseHandle(FMutex);
    FMutex = nullptr;
}

bool TSingleInstance::Held() const {
    return FMutex != nullptr;
}

#else

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// The user's runtime folder is private and emptied at log-out, so no stale lock outlives the session;
// the temporary folder serves where there is none.
QString LockFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString LockPath(const QString& AName) {
    return QDir(LockFolder()).filePath(AName + u".lock"_s);
}

}  // namespace

TSingleInstance::TSingleInstance(const QString& AName) : FName(AName), FLock(LockPath(AName)) {
    // Only a dead holder makes the lock stale: the program holds it for days at a time.
    FLock.setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() = default;

bool TSingleInstance::OtherInstanceRunning() const {
    if (Held()) return false;
    QLockFile Probe(LockPath(FName));
    Probe.setStaleLockTime(0);
    if (Probe.tryLock(0)) {
        Probe.unlock();
        return false;
    }
    return Probe.error() == QLockFile::LockFailedError;
}

bool TSingleInstance::Acquire() {
    return Held() || FLock.tryLock(0);
}

void TSingleInstance::Release() {
    FLock.unlock();
}

bool TSingleInstance::Held() const {
    return FLock.isLocked();
}

#endif
