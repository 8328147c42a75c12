/*
 * Checks TPathRules against tables of Windows-style paths, with each case traced by its path. The
 * rules cover spotting temp folders, recognizing drive C and, off Windows, mapping drive roots
 * into the home folder.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "platform/pathrules.h"

using namespace Qt::StringLiterals;

namespace {

struct TPathCase {
    QString Path;
    bool Expected;
};

// Any occurrence of temp in any case matches, even inside a longer word; the same letters split by
// a separator do not.
TEST(PathRulesTest, ContainsTempInAnyCase) {
    const TPathCase Cases[] = {
        {u"C:\\Users\\a\\AppData\\Local\\Temp\\meliva"_s, true},
        {u"D:\\TEMP"_s, true},
        {u"D:\\contemporary\\meliva"_s, true},
        {u"D:\\salon"_s, false},
        {u"D:\\tem\\p"_s, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Path.toStdString());
        EXPECT_EQ(TPathRules::ContainsTemp(Case.Path), Case.Expected);
    }
}

// Only C: followed by a slash or backslash at the very start counts. A drive-relative C:x, a share
// path and a c: further in are all refused, as is the empty path.
TEST(PathRulesTest, IsOnDriveCNeedsTheDriveRoot) {
    const TPathCase Cases[] = {
        {u"C:\\"_s, true}, {u"c:\\x\\meliva.exe"_s, true},  {u"c:/x"_s, true},        {u"D:\\x"_s, false},
        {u"C:x"_s, false}, {u"\\\\server\\c:\\x"_s, false}, {u"/home/c:/x"_s, false}, {u""_s, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Path.toStdString());
        EXPECT_EQ(TPathRules::IsOnDriveC(Case.Path), Case.Expected);
    }
}

#ifndef Q_OS_WIN
// The drive letter and colon become the home folder, and backslashes become slashes. Paths without
// a drive letter come back untouched, backslashes included.
TEST(PathRulesTest, MapDriveRootPutsDrivesInTheHomeFolder) {
    const QString Home = QDir::homePath();
    const struct {
        QString Path;
        QString Expected;
    } Cases[] = {
        {u"D:\\meliva_backup\\auto\\"_s, Home + u"/meliva_backup/auto/"_s},
        {u"e:/backup\\a"_s, Home + u"/backup/a"_s},
        {u"D:\\"_s, Home + u"/"_s},
        {u"/var/backup"_s, u"/var/backup"_s},
        {u"backup\\a"_s, u"backup\\a"_s},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Path.toStdString());
        EXPECT_EQ(TPathRules::MapDriveRoot(Case.Path), Case.Expected);
    }
}
#endif

}  // namespace
