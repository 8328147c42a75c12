#pragma once

#include <QRect>

// The primary screen less its task bars and docks: where windows may be placed. Null without a screen.
QRect WorkArea();
// Makes WorkArea() answer ARect; a null rectangle restores the screen's own.
void SetWorkAreaForTests(const QRect& ARect);
