/*
 * Finds the manual's index page by trying the program folder first and then the source tree,
 * giving the first that is a file.
 */
#include "model/usermanual.h"

#include <QFileInfo>

#include "model/applicationsys.h"

using namespace Qt::StringLiterals;

QString UserManualIndexFile() {
    const QString relativePath = u"docs/manual/index.html"_s;
    for (const QString& folder : {TApplicationSys::ProgramDir(), QStringLiteral(SALON_SOURCE_DIR "/")}) {
        const QFileInfo index(folder + relativePath);
        if (index.isFile()) return index.absoluteFilePath();
    }
    return {};
}
