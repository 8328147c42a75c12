/*
 * Keeps the installed launcher in a file-level pointer; Instance asserts that one exists.
 */
#include "widgets/launcher.h"

#include <QtGlobal>

namespace {
TLauncher* Installed = nullptr;
}

TLauncher& TLauncher::Instance() {
    Q_ASSERT_X(Installed, "TLauncher::Instance", "no launcher installed");
    return *Installed;
}

void TLauncher::Install(TLauncher* ALauncher) {
    Installed = ALauncher;
}
