/*
 * Runs TDatabaseRestore against a live working database to show which backups it refuses, which it
 * fails on, and what a kept or abandoned restore leaves behind. Each Run takes a backup path and a
 * callback that receives the restore's error list and returns whether to keep the result. In the
 * refused and damaged cases the tests expect that callback never to be called. The fixture adds
 * waiters as markers and takes backups, and each case then checks the working rows, the
 * connection, the scratch files and the backup's stamp.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backup/databaserestore.h"
#include "backup/mybakfile.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/xfirebird.h"
#include "model/sys.h"
#include "support/damageddatabase.h"
#include "support/filestamp.h"
#include "support/workingdatabase.h"

using namespace Qt::StringLiterals;

namespace {

class DatabaseRestoreTest : public ::testing::Test {
protected:
    // Commits at once, so a backup taken next holds the row and a restore can be judged by which
    // names survive.
    void AddWaiter(const QString& AName) {
        ASSERT_TRUE(DB().DoExecNonQuery(u"insert into t_Waiter (WaiterName) values ('"_s + AName + u"')"_s));
        ASSERT_TRUE(DB().CommitTrans());
    }
    QStringList Waiters() {
        return DB().DoSelect_StringList(u"select WaiterName from t_Waiter order by 1"_s);
    }
    TAnyDB& DB() { return FWorking.DB(); }
    // Uses EXPECT rather than ASSERT, so the path is still returned when a step fails. Later
    // checks compare against the stamp read after MakeFileOld to show that a restore left the
    // backup alone.
    QString Backup() {
        const QString path = FWorking.ProgramFile(u"backup.bak"_s);
        EXPECT_TRUE(FSys->BackupDataBaseTo(path));
        EXPECT_TRUE(MakeFileOld(path));
        return path;
    }
    // Neither the scratch file nor the backup's copy outlives a restore.
    void ExpectNoScratchFiles() {
        EXPECT_FALSE(QFile::exists(FRestore.TempFilePath()));
        EXPECT_FALSE(QFile::exists(FRestore.BackupCopyPath()));
    }

    // Must be declared before FSys and FRestore, which are built from it. Members initialise in
    // declaration order, so moving this line down would hand them an unbuilt object.
    TWorkingDatabase FWorking;
    TSys* FSys = &FWorking.Sys();
    TDatabaseRestore FRestore{*FSys, FWorking.DB()};
};

}  // namespace

// amy is in the backup and bob is only in the working file, so the surviving names show which data
// is live: both after an abandoned run, only amy after a kept one.
TEST_F(DatabaseRestoreTest, AKeptRestoreReplacesTheWorkingFileAndAnAbandonedOneLeavesIt) {
    AddWaiter(u"amy"_s);
    const QString backup = Backup();
    const QString backupStamp = FileStamp(backup);
    TMyBakFile listed;
    listed.FullPath = backup;
    listed.ReadDatabaseInfo();
    EXPECT_EQ(listed.DataInfoText(), u"0个会员,0条营业记录"_s);
    AddWaiter(u"bob"_s);
    QStringList progress;
    FRestore.OnProgress = [&](const TRestoreProgress& AProgress) { progress << AProgress.Text; };

    EXPECT_EQ(FRestore.Run(backup, [](const QStringList&) { return false; }),
              TDatabaseRestore::TResult::Abandoned);
    EXPECT_TRUE(DB().IsConnected());
    EXPECT_EQ(Waiters(), (QStringList{u"amy"_s, u"bob"_s}));
    ExpectNoScratchFiles();

    // Seeded with a non-empty value, so an empty list afterwards proves the callback ran and saw
    // no errors.
    QStringList errorsSeen{u"not asked"_s};
    EXPECT_EQ(FRestore.Run(backup,
                           [&](const QStringList& AErrors) {
                               errorsSeen = AErrors;
                               return true;
                           }),
              TDatabaseRestore::TResult::Restored);
    EXPECT_TRUE(errorsSeen.isEmpty());
    // A kept restore leaves the connection closed, so the test reopens it before reading.
    EXPECT_FALSE(DB().IsConnected());
    ExpectNoScratchFiles();
    EXPECT_EQ(FileStamp(backup), backupStamp);
    EXPECT_TRUE(progress.contains(u"正在恢复T_WAITER...  (1/1)"_s));
    ASSERT_TRUE(DB().OpenConnection());
    EXPECT_EQ(Waiters(), QStringList{u"amy"_s});
    // The state before each restore was kept beside the program.
    const QDir bak(FWorking.ProgramFile(u"Bak"_s));
    // Both runs put their pre-restore backup under a single dated folder in Bak.
    ASSERT_EQ(bak.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_TRUE(QDir(bak.filePath(bak.entryList(QDir::Dirs | QDir::NoDotAndDotDot)[0]))
                    .entryList({u"*恢复前备份.bak"_s})
                    .size() >= 1);
}

// Nothing is copied and the working file keeps its records when the chosen file is not a backup of ours.
TEST_F(DatabaseRestoreTest, RefusesTheWorkingFileAndFilesThatAreNoBackup) {
    AddWaiter(u"amy"_s);
    const QString backup = Backup();
    QFile whole(backup);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();

    // Three non-backups are made: the first third of a real backup, 200000 bytes of 'x', and a
    // freshly created Firebird database that is not one of the program's backups.
    const QString truncated = FWorking.ProgramFile(u"truncated.bak"_s);
    const QString garbage = FWorking.ProgramFile(u"garbage.bak"_s);
    const QString foreign = FWorking.ProgramFile(u"foreign.bak"_s);
    for (const auto& [path, content] :
         {std::pair{truncated, bytes.left(bytes.size() / 3)}, std::pair{garbage, QByteArray(200000, 'x')}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    {
        auto database = TxFirebird::CreateIBDatabaseWithTrans(foreign);
        database->CreateDatabase(8192);
    }
    // The working file is also named with other letter case and through a '..' step. Bak is
    // created so that step passes through a real folder, and each form must be refused as the same
    // file.
    const QString workingOtherCase = FSys->ExeDir + u"DB.DAT"_s;
    const QString workingOtherWay = FWorking.ProgramFile(u"Bak/../db.dat"_s);
    QDir().mkpath(FWorking.ProgramFile(u"Bak"_s));
    for (const QString& path :
         {FSys->dbFilePath(), workingOtherCase, workingOtherWay, truncated, garbage, foreign}) {
        bool asked = false;
        EXPECT_EQ(FRestore.Run(path, [&](const QStringList&) { return asked = true; }),
                  TDatabaseRestore::TResult::Refused)
            << path.toStdString();
        EXPECT_FALSE(asked);
        EXPECT_TRUE(DB().IsConnected());
    }
    // The info reader still loads these files but labels them invalid rather than failing.
    for (const QString& path : {truncated, garbage, foreign}) {
        TMyBakFile file;
        file.FullPath = path;
        file.ReadDatabaseInfo();
        EXPECT_TRUE(file.IsLoaded);
        EXPECT_EQ(file.DataInfoText(), u"无效的数据文件"_s) << path.toStdString();
    }
    // Adding a row after all the refusals shows the working data is still writable and unchanged.
    AddWaiter(u"bob"_s);
    EXPECT_EQ(Waiters(), (QStringList{u"amy"_s, u"bob"_s}));
    TMyBakFile valid;
    valid.FullPath = backup;
    valid.ReadDatabaseInfo();
    EXPECT_EQ(valid.DataInfoText(), u"0个会员,0条营业记录"_s);
    // A backup with no members and no orders counts as empty.
    EXPECT_TRUE(valid.IsEmptyBackup());
}

// A backup whose orders lie on damaged pages still opens: the list calls it damaged, and the restore stops
// at the orders, names them with the database's reason, and leaves the working data and the backup as they
// were.
TEST_F(DatabaseRestoreTest, ADamagedBackupIsShownAsDamagedAndNotRestored) {
    AddWaiter(u"amy"_s);
    const QString backup = Backup();
    BreakTablePages(backup, u"t_Order"_s);
    // Breaking the pages rewrote the file, so it is marked old again before its stamp is taken.
    ASSERT_TRUE(MakeFileOld(backup));
    const QString backupStamp = FileStamp(backup);
    AddWaiter(u"bob"_s);

    TMyBakFile listed;
    listed.FullPath = backup;
    listed.ReadDatabaseInfo();
    // The damaged file is neither valid nor empty, and the list reports it as damaged.
    EXPECT_FALSE(listed.IsValidDataBase);
    EXPECT_FALSE(listed.IsEmptyBackup());
    EXPECT_EQ(listed.DataInfoText(), u"数据文件已损坏"_s);

    bool asked = false;
    EXPECT_EQ(FRestore.Run(backup, [&](const QStringList&) { return asked = true; }),
              TDatabaseRestore::TResult::Failed);
    EXPECT_FALSE(asked);
    // FailureText puts the table, in upper case, on its first line and the database's own reason
    // on the next.
    const QStringList lines = FRestore.FailureText().split(u'\n');
    ASSERT_GE(lines.size(), 2) << FRestore.FailureText().toStdString();
    EXPECT_TRUE(lines[0].contains(u"T_ORDER"_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(u"corrupt"_s)) << lines[1].toStdString();
    EXPECT_TRUE(DB().IsConnected());
    EXPECT_EQ(Waiters(), (QStringList{u"amy"_s, u"bob"_s}));
    ExpectNoScratchFiles();
    EXPECT_EQ(FileStamp(backup), backupStamp);
}

// The restored file cannot take the working file's place (a folder stands where the new file would be
// written, which holds for any user, root included): the cashier is told, and the working data stays.
TEST_F(DatabaseRestoreTest, AReplacementThatFailsLeavesTheWorkingData) {
    AddWaiter(u"amy"_s);
    const QString backup = Backup();
    AddWaiter(u"bob"_s);
    // A folder where the copy's part file would go: each process writes its own.
    const QString blocker = u"%1.%2.part"_s.arg(FSys->dbFilePath()).arg(QCoreApplication::applicationPid());
    // The child makes this a non-empty folder, which cannot be overwritten or removed as if it
    // were a file. Replacing the working file therefore fails after the copy itself has gone
    // through.
    ASSERT_TRUE(QDir().mkpath(blocker + u"/inside"_s));

    EXPECT_EQ(FRestore.Run(backup, [](const QStringList&) { return true; }),
              TDatabaseRestore::TResult::Failed);
    // The message opens with a fixed sentence saying the current data is unchanged, and the
    // details follow after a newline.
    EXPECT_TRUE(FRestore.FailureText().startsWith(u"恢复的数据无法替换当前数据库，当前数据没有改变。\n"_s))
        << FRestore.FailureText().toStdString();
    EXPECT_TRUE(DB().IsConnected());
    EXPECT_EQ(Waiters(), (QStringList{u"amy"_s, u"bob"_s}));
    ExpectNoScratchFiles();
}
