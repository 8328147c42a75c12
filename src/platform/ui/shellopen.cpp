#include "platform/ui/shellopen.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {

std::function<bool(const QString&)> TestOpener;

}  // namespace

bool ShellOpen(const QString& AAddress) {
    if (TestOpener) return TestOpener(AAddress);
    // Relative names of files that exist are taken as files here, like the shell does; anything else
    // without a scheme is taken for a web address.
    return QDesktopServices::openUrl(QUrl::fromUserInput(AAddress, QDir::currentPath()));
}

void SetShellOpenForTests(std::function<bool(const QString& AAddress)> AOpener) {
    TestOpener = std::move(AOpener);
}
