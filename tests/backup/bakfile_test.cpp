/*
 * Builds a scratch tree of files of chosen sizes and checks that TBakFileMan picks out the backups
 * named by their moment, either in a day folder or as a manual backup in the root. It also checks
 * that every other file is skipped, that the list sorts newest first, and that TBakFile turns byte
 * counts into short size texts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backup/bakfile.h"
#include "core/format.h"

using namespace Qt::StringLiterals;

namespace {

// An ASSERT that fails here returns only from this helper, and the calling test goes on. Only the
// file's size matters, not its bytes.
void MakeFile(const QString& APath, qint64 ASize) {
    QDir().mkpath(QFileInfo(APath).path());
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << APath.toStdString();
    ASSERT_TRUE(file.resize(ASize));
}

}  // namespace

TEST(BakFileMan, ScansTheDayFoldersAndManualBackupsAndSortsNewestFirst) {
    QTemporaryDir root;
    MakeFile(root.filePath(u"2012年05月03日/14时30分00秒 定时备份.bak"_s), 1024);
    MakeFile(root.filePath(u"2012年05月03日/15时00分05秒 退出备份.BAK"_s), 1025);
    MakeFile(root.filePath(u"2012年05月04日/09时00分00秒 恢复前备份.bak"_s), 1048576);
    MakeFile(root.filePath(u"2011年12月31日/23时59分59秒 定时备份.bak"_s), 1048577);
    MakeFile(root.filePath(u"2012年05月03日 16点00分00秒 手动备份.BAK"_s), 2048);
    // Not listed: a folder that is no date, a file in the root not named by its moment, another kind of
    // file, impossible moments.
    for (const QString& skipped :
         {u"old/10时00分00秒 定时备份.bak"_s, u"10时00分00秒 定时备份.bak"_s,
          u"2012年05月03日/10时00分00秒 说明.txt"_s, u"2012年13月03日/10时00分00秒 定时备份.bak"_s,
          u"2012年05月03日/25时00分00秒 定时备份.bak"_s, u"2012年05月03日/x.bak"_s})
        MakeFile(root.filePath(skipped), 10);

    TBakFileMan<TBakFile> files;
    // The root is passed without a trailing separator, and the last check expects RootDir to come
    // back with one added.
    files.ScanBakFiles(root.path());  // without the trailing separator
    // A folder that does not exist adds nothing and must not disturb what the first scan found.
    files.ScanBakFiles(root.filePath(u"missing"_s));
    files.SortByDateTime_DESC();

    QStringList listed;
    for (int i = 0; i < files.Count(); ++i) {
        const TBakFile& file = files.Item(i);
        // ListName puts a backslash between the day folder and the file. RootDir plus ListName,
        // with slashes put back, must name the same file as FullPath.
        EXPECT_EQ(QFileInfo(file.FullPath), QFileInfo(file.RootDir + file.ListName().replace(u'\\', u'/')));
        EXPECT_TRUE(QFile::exists(file.FullPath));
        listed << FormatDateTime(u"yyyy-mm-dd hh:nn:ss"_s, file.DateTime) + u' ' +
                      TBakFile::FileSizeText(file.FileSize) + u' ' + file.ListName();
    }
    // The order follows the moment read from each name, not the folder or the size, so the manual
    // file in the root falls between the files of its day folder.
    EXPECT_EQ(listed,
              (QStringList{u"2012-05-04 09:00:00 1024KB 2012年05月04日\\09时00分00秒 恢复前备份.bak"_s,
                           u"2012-05-03 16:00:00 2KB 2012年05月03日 16点00分00秒 手动备份.BAK"_s,
                           u"2012-05-03 15:00:05 1KB 2012年05月03日\\15时00分05秒 退出备份.BAK"_s,
                           u"2012-05-03 14:30:00 1024B 2012年05月03日\\14时30分00秒 定时备份.bak"_s,
                           u"2011-12-31 23:59:59 1MB 2011年12月31日\\23时59分59秒 定时备份.bak"_s}));
    EXPECT_EQ(files.Item(0).RootDir, root.path() + u'/');
}

// A size stays in bytes up to 1024 and in KB up to 1048576, and one byte more moves it to the next
// unit with the quotient cut down. For example, 1025 gives 1KB and 1048577 gives 1MB.
TEST(BakFile, SizeTexts) {
    const std::pair<quint32, QString> cases[] = {
        {0, u"0B"_s}, {1024, u"1024B"_s}, {1025, u"1KB"_s}, {1048576, u"1024KB"_s}, {1048577, u"1MB"_s}};
    for (const auto& [size, text] : cases) EXPECT_EQ(TBakFile::FileSizeText(size), text) << size;
}
