/*
 * Reads the moment of a backup from its folder and file names, writes file sizes for display, and
 * lists the backups under a root. Scheduled backups lie in folders named by their date, each file
 * named by its time; manual ones lie in the root itself, with date and time both in the file name.
 * ScanBakFiles walks both places, keeps only the files whose names give a valid date and time, and
 * fills one entry from AAddNew for each.
 */
#include "backup/bakfile.h"

#include <QDir>
#include <QFileInfo>

#include "core/format.h"

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 KB = 1024;
constexpr quint32 MB = 1024 * 1024;
// Where the time begins in a manual backup's name: after the date and a blank.
constexpr int ManualTimeStart = 12;

// The number of ALength digits at AStart (counted from 1), or -1.
int Digits(const QString& AText, int AStart, int ALength) {
    // Returns -1 when the text is too short or the part is no number, and -1 makes the QDate or
    // QTime built from it invalid.
    bool ok = false;
    const QString part = AText.mid(AStart - 1, ALength);
    const int value = part.size() == ALength ? part.toInt(&ok) : -1;
    return ok ? value : -1;
}

}  // namespace

bool TBakFile::ParseDateTime(const QString& ADateDirName, const QString& ATimeFileName,
                             TDateTime& ADateTime) {
    // Year, month and day are read at 1, 6 and 9, whatever separates them: "2012年05月03日" gives
    // 2012, 05 and 03.
    const QDate date(Digits(ADateDirName, 1, 4), Digits(ADateDirName, 6, 2), Digits(ADateDirName, 9, 2));
    // "14点30分00秒" gives 14, 30 and 0 at 1, 4 and 7.
    const QTime time(Digits(ATimeFileName, 1, 2), Digits(ATimeFileName, 4, 2), Digits(ATimeFileName, 7, 2));
    if (!date.isValid() || !time.isValid()) return false;
    ADateTime = QDateTimeToDateTime(QDateTime(date, time));
    return true;
}

QString TBakFile::FileSizeText(quint32 ASize) {
    // Integer division rounds down, and each limit is inclusive: 1024 shows as "1024B", 1025 as
    // "1KB", 1048577 as "1MB".
    if (ASize <= KB) return Format(u"%dB"_s, {ASize});
    if (ASize <= MB) return Format(u"%dKB"_s, {ASize / KB});
    return Format(u"%dMB"_s, {ASize / MB});
}

QString TBakFile::ListName() const {
    // Manual backups have no date folder, so their list name is the file name alone.
    return DateDirName.isEmpty() ? TimeFileName : DateDirName + u'\\' + TimeFileName;
}

void TBakFileManBase::ScanBakFiles(const QString& ABakRootDir, const std::function<TBakFile&()>& AAddNew) {
    // The root always ends in a separator, so every entry's RootDir has the same form.
    const QString root =
        ABakRootDir.endsWith(u'/') || ABakRootDir.endsWith(u'\\') ? ABakRootDir : ABakRootDir + u'/';
    const auto add = [&](const QFileInfo& AFile, const QString& ADateDirName, TDateTime AMoment) {
        TBakFile& entry = AAddNew();
        entry.FullPath = AFile.filePath();
        entry.RootDir = root;
        entry.DateDirName = ADateDirName;
        entry.TimeFileName = AFile.fileName();
        entry.FileSize = quint32(AFile.size());
        entry.DateTime = AMoment;
    };
    const QDir rootDir(root);
    for (const QString& dateDir : rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(rootDir.filePath(dateDir));
        for (const QFileInfo& file : folder.entryInfoList({u"*.bak"_s}, QDir::Files, QDir::Name)) {
            TDateTime moment = 0;
            // Files whose names do not give a valid date and time are skipped.
            if (TBakFile::ParseDateTime(dateDir, file.fileName(), moment)) add(file, dateDir, moment);
        }
    }
    // Manual backups lie in the root itself, named "2012年05月03日 14点30分00秒 手动备份.BAK".
    for (const QFileInfo& file : rootDir.entryInfoList({u"*.bak"_s}, QDir::Files, QDir::Name)) {
        TDateTime moment = 0;
        // The whole name serves as the date text, and what follows its first 12 characters as the
        // time text: "14点30分00秒 手动备份.BAK".
        if (TBakFile::ParseDateTime(file.fileName(), file.fileName().mid(ManualTimeStart), moment))
            add(file, QString(), moment);
    }
}
