/*
 * Checks how backup files are named and where they are written. The name builders are tested as
 * plain string functions on a fixed moment. The copy tests run against a working database while
 * HOME points at a temporary folder, so the shop's backup tree is created inside it and removed
 * with it. Each copy is then opened to check that it holds the order and system tables, and the
 * live session must still answer queries afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/datetime.h"
#include "data/firebird/xfirebird.h"
#include "model/sys.h"
#include "support/workingdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// The shop's backup folder lies in a home folder of the test's own.
class SysBackupTest : public ::testing::Test {
protected:
    // HOME is saved before it is replaced so that TearDown can restore it.
    void SetUp() override {
        FOldHome = qgetenv("HOME");
        qputenv("HOME", FHome.path().toLocal8Bit());
    }
    // gtest calls TearDown even after a failed assertion, so later tests always see the caller's
    // HOME again.
    void TearDown() override { qputenv("HOME", FOldHome); }

    QTemporaryDir FHome;
    QByteArray FOldHome;
    TWorkingDatabase FWorking;
    // Taken from FWorking, which is declared above and so is built first; the two declarations
    // must keep this order.
    TSys* FSys = &FWorking.Sys();
};

}  // namespace

TEST(SysBackupNames, DayFolderTimeAndReason) {
    const TDateTime moment = EncodeDateTime(2012, 5, 3, 14, 30, 0);
    // The date becomes a folder under the base path, and the time, the reason and .bak form the
    // file name.
    EXPECT_EQ(TSys::BakFilePath(u"/b/"_s, u"定时备份"_s, moment),
              u"/b/2012年05月03日/14时30分00秒 定时备份.bak"_s);
    // Single-digit parts are zero-padded: 9:05:07 becomes 09时05分07秒.
    EXPECT_EQ(TSys::BakFilePath(u"/b/"_s, u"退出备份"_s, EncodeDateTime(2012, 12, 31, 9, 5, 7)),
              u"/b/2012年12月31日/09时05分07秒 退出备份.bak"_s);
    // The manual name has no folder, uses a different hour sign and a space before the time, and
    // ends in upper-case .BAK.
    EXPECT_EQ(TSys::ManualBakFileName(moment), u"2012年05月03日 14点30分00秒 手动备份.BAK"_s);
}

TEST_F(SysBackupTest, AutomaticBackupsGoToTheShopFolderAndBesideTheProgram) {
    const TDateTime moment = EncodeDateTime(2012, 5, 3, 10, 30, 0);
    ASSERT_TRUE(FSys->BackupDataBaseTo_D(u"定时备份"_s, moment));
    ASSERT_TRUE(FSys->BackupDataBaseTo_WorkDir(u"恢复前备份"_s, moment));
    // The same reason in the same second replaces the earlier file.
    ASSERT_TRUE(FSys->BackupDataBaseTo_D(u"定时备份"_s, moment));

    const QString shopCopy = FHome.filePath(
        u"我的数据库备份/岚柯(美甲店管理软件)数据库备份/2012年05月03日/10时30分00秒 定时备份.bak"_s);
    // The program-folder copy goes under Bak with the same day-folder and time naming as the shop
    // copy.
    const QString programCopy = FWorking.ProgramFile(u"Bak/2012年05月03日/10时30分00秒 恢复前备份.bak"_s);
    // A day folder holding one file shows that the repeated backup replaced the first one rather
    // than adding a second beside it.
    EXPECT_EQ(QDir(QFileInfo(shopCopy).path()).entryList(QDir::Files),
              QStringList{QFileInfo(shopCopy).fileName()});
    for (const QString& copy : {shopCopy, programCopy})
        EXPECT_TRUE(TxFirebird::IsExistTables(copy, u"t_Order,t_Sys"_s)) << copy.toStdString();
    // The session goes on working on the file it holds.
    EXPECT_GT(FWorking.DB().DoSelect_ScalarInt(u"select count(*) from t_Sys"_s), 0);
}

TEST_F(SysBackupTest, AFolderThatCannotBeMadeFailsTheBackup) {
    // A plain file named "file" sits where a folder is needed, so "file/sub" cannot be made and
    // the backup must return false.
    QFile blocker(FHome.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(FSys->BackupDataBaseTo(FHome.filePath(u"file/sub/x.bak"_s)));
}
