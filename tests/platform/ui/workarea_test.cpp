/*
 * Checks that a test work area replaces the screen's available area, and that an empty rectangle
 * brings the screen's area back.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/ui/workarea.h"

namespace {

TEST(WorkAreaTest, TestAreaStandsInForTheScreenUntilCleared) {
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect Small(0, 0, 800, 560);
    SetWorkAreaForTests(Small);
    EXPECT_EQ(WorkArea(), Small);
    SetWorkAreaForTests(QRect());
    EXPECT_EQ(WorkArea(), Screen);
}

}  // namespace
