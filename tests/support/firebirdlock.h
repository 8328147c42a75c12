#pragma once

#include <QTemporaryDir>

// Gives this test process a Firebird lock folder of its own, so that it never waits on the locks of a
// program or another test run that opened databases on the same machine (each test works on its own
// copies, which no other process opens).
class TPrivateFirebirdLock {
public:
    TPrivateFirebirdLock() { qputenv("FIREBIRD_LOCK", FFolder.path().toLocal8Bit()); }

private:
    QTemporaryDir FFolder;
};
