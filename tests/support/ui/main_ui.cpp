#include <gtest/gtest.h>

#include <QApplication>

#include "support/firebirdlock.h"

// Windows are tested offscreen: no display is needed, and nothing can pop up in front of anyone.
int main(int argc, char** argv) {
    TPrivateFirebirdLock firebirdLock;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
