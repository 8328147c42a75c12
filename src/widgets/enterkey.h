#pragma once

#include <functional>

class QWidget;

// Enter (or Return) in AWidget runs AAction and goes no further, so it does not press the window's
// default button behind the user's back.
void OnEnterKey(QWidget* AWidget, std::function<void()> AAction);
