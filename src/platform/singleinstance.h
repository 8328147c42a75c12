#pragma once

#include <QString>
#include <QtGlobal>

#ifndef Q_OS_WIN
#include <QLockFile>
#endif

// A named token that lets only one copy of the program run at a time (one per user where the system has
// a per-user runtime folder). The token goes away with the process that holds it, even when that
// process crashes.
class TSingleInstance {
public:
    explicit TSingleInstance(const QString& AName);
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // True while some other holder has the token; never takes it, never disturbs it.
    bool OtherInstanceRunning() const;
    bool Acquire();
    void Release();
    bool Held() const;

private:
    QString FName;
#ifdef Q_OS_WIN
    void* FMutex = nullptr;  // a HANDLE; <windows.h> stays out of this header
#else
    QLockFile FLock;
#endif
};
