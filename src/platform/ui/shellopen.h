#pragma once

#include <QString>

#include <functional>

// Opens a web address or a file in the program the system uses for it. False when nothing could open it.
bool ShellOpen(const QString& AAddress);
// Every ShellOpen goes to AOpener instead of the system; nullptr restores the system.
void SetShellOpenForTests(std::function<bool(const QString& AAddress)> AOpener);
