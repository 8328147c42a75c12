#include "backup/bakfile.h"

#include <QDir>
#include <QFileInfo>

#include "core/format.h"

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 KB = 1024;
constexpr quint32 MB = 1024 * 1024;

// The number of ALength digits at AStart (counted from 1), or -1.
int Digits(const QString& AText, int AStart, int ALength) {
    bool ok = false;
    const QString part = AText.mid(AStart - 1, ALength);
    const int value = part.size() == ALength ? part.toInt(&ok) : -1;
    return ok ? value : -1;
}

}  // namespace

bool TBakFile::ParseDateTime(const QString& ADateDirName, const QString& ATimeFileName,
                             TDateTime& ADateTime) {
    const QDate date(Digits(ADateDirName, 1, 4), Digits(ADateDirName, 6, 2), Digits(ADateDirName, 9, 2));
    const QTime time(Digits(ATimeFileName, 1, 2), Digits(ATimeFileName, 4, 2), Digits(ATimeFileName, 7, 2));
    if (!date.isValid() || !time.isValid()) return false;
    ADateTime = QDateTimeToDateTime(QDateTime(date, time));
    return true;
}

QString TBakFile::FileSizeText(quint32 ASize) {
    if (ASize <= KB) return Format(u"%dB"_s, {ASize});
    if (ASize <= MB) return Format(u"%dKB"_s, {ASize / KB});
    return Format(u"%dMB"_s, {ASize / MB});
}

void TBakFileManBase::ScanBakFiles(const QString& ABakRootDir, const std::function<TBakFile&()>& AAddNew) {
    const QString root =
        ABakRootDir.endsWith(u'/') || ABakRootDir.endsWith(u'\\') ? ABakRootDir : ABakRootDir + u'/';
    const QDir rootDir(root);
    for (const QString& dateDir : rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(rootDir.filePath(dateDir));
        for (const QFileInfo& file : folder.entryInfoList({u"*.bak"_s}, QDir::Files, QDir::Name)) {
            TDateTime moment = 0;
            if (!TBakFile::ParseDateTime(dateDir, file.fileName(), moment)) continue;
            TBakFile& entry = AAddNew();
            entry.FullPath = file.filePath();
            entry.RootDir = root;
            entry.DateDirName = dateDir;
            entry.TimeFileName = file.fileName();
            entry.FileSize = quint32(file.size());
            entry.DateTime = moment;
        }
    }
}
