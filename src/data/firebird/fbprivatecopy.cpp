#include "data/firebird/fbprivatecopy.h"

#include <QFile>

using namespace Qt::StringLiterals;

TFbPrivateCopy::TFbPrivateCopy(const QString& ASourcePath, const QString& ACopyPath) : FPath(ACopyPath) {
    if (FPath.isEmpty()) {
        FFolder.emplace();
        if (!FFolder->isValid()) {
            FError = FFolder->errorString();
            return;
        }
        FPath = FFolder->filePath(u"copy.dat"_s);
    }
    QFile::remove(FPath);
    QFile source(ASourcePath);
    if (!source.copy(FPath)) {
        FError = u"%1: %2"_s.arg(ASourcePath, source.errorString());
        return;
    }
    // A backup kept read-only (or on a read-only medium) still gives a copy the engine can attach to.
    QFile::setPermissions(FPath, QFile::ReadOwner | QFile::WriteOwner);
}

TFbPrivateCopy::~TFbPrivateCopy() {
    if (!FFolder) QFile::remove(FPath);
}
