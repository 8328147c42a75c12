/*
 * Returns the test rectangle when set, else the primary screen's available geometry, or a null
 * rectangle without a screen.
 */
#include "platform/ui/workarea.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QRect TestWorkArea;

}  // namespace

QRect WorkArea() {
    if (!TestWorkArea.isNull()) return TestWorkArea;
    const QScreen* Screen = QGuiApplication::primaryScreen();
    return Screen ? Screen->availableGeometry() : QRect();
}

void SetWorkAreaForTests(const QRect& ARect) {
    TestWorkArea = ARect;
}
