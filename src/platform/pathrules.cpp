/*
 * Checks Windows-style program paths; a drive root here means a letter, a colon and either slash.
 */
#include "platform/pathrules.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

bool IsSlash(QChar AChar) {
    return AChar == u'\\' || AChar == u'/';
}

bool IsDriveLetter(QChar AChar) {
    const char16_t Lower = AChar.toLower().unicode();
    return Lower >= u'a' && Lower <= u'z';
}

bool StartsWithDriveRoot(const QString& APath) {
    return APath.size() >= 3 && IsDriveLetter(APath[0]) && APath[1] == u':' && IsSlash(APath[2]);
}

}  // namespace

bool TPathRules::ContainsTemp(const QString& AProgramFolder) {
    return AProgramFolder.contains(u"temp"_s, Qt::CaseInsensitive);
}

bool TPathRules::IsOnDriveC(const QString& AExePath) {
    return StartsWithDriveRoot(AExePath) && AExePath[0].toLower() == u'c';
}

QString TPathRules::MapDriveRoot(const QString& APath) {
#ifdef Q_OS_WIN
    return APath;
#else
    if (!StartsWithDriveRoot(APath)) return APath;
    // Example: "D:\backup\day" becomes the home folder plus "/backup/day"; the letter is dropped,
    // so every drive maps to the same home folder.
    return QDir::homePath() + u'/' + APath.mid(3).replace(u'\\', u'/');
#endif
}
