#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/firebirdlock.h"

// One application object for the whole test process; timers and deferred calls need its event loop.
int main(int argc, char** argv) {
    TPrivateFirebirdLock firebirdLock;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
