// Backups and the restore on tills that share a database served by a Firebird server: the main till, whose
// computer holds the file, and another till, which reaches the database only through the server.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include "backup/databaserestore.h"
#include "backup/mybakfile.h"
#include "data/firebird/fbfilecopy.h"
#include "data/firebird/firebirdconnectionparams.h"
#include "model/applicationsys.h"
#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "model/sys.h"
#include "support/firebirdserver.h"
#include "support/issuedmember.h"
#include "support/till.h"

using namespace Qt::StringLiterals;

namespace {

// One till's session and settings on the served database.
class TServedTill {
public:
    explicit TServedTill(const QString& ALocation)
        : FSession(ALocation), FSys(FSession.DB(), FPutMoneyRules, FPointRules, QRect()) {
        FSys.SetDatabaseParams(TFirebirdConnectionParams::ForLocation(ALocation));
    }
    bool Connected() const { return FSession.Connected(); }
    TAnyDBFirebird& DB() { return FSession.DB(); }
    TSys& Sys() { return FSys; }

private:
    TTillSession FSession;
    TPutMoneyRuleList FPutMoneyRules;
    TPointRules FPointRules;
    TSys FSys;
};

void AddOrder(TAnyDB& ADB, int AOrderID) {
    ASSERT_TRUE(ADB.DoExecNonQuery(u"insert into t_Order (OrderID) values (%1)"_s.arg(AOrderID)))
        << ADB.LastError().toStdString();
    ASSERT_TRUE(ADB.CommitTrans()) << ADB.LastError().toStdString();
}

QString OrderIDs(TAnyDB& ADB) {
    const QString ids = ADB.DoSelect_StringList(u"select OrderID from t_Order order by OrderID"_s).join(u',');
    ADB.CommitTrans();
    return ids;
}

// What a backup file holds, opened as the restore list opens it.
QString OrderIDsIn(const QString& ABackupPath) {
    TTillSession backup(ABackupPath);
    return backup.Connected() ? OrderIDs(backup.DB()) : u"cannot open: "_s + backup.DB().LastError();
}

class ServedBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FServer.Available()) GTEST_SKIP() << FServer.Problem().toStdString();
        TApplicationSys::SetProgramFolderForTests(FProgram.path());
        FMain = std::make_unique<TServedTill>(FServer.Location());
        FOther = std::make_unique<TServedTill>(FServer.AliasLocation());
        ASSERT_TRUE(FMain->Connected()) << FMain->DB().LastError().toStdString();
        ASSERT_TRUE(FOther->Connected()) << FOther->DB().LastError().toStdString();
    }
    void TearDown() override { TApplicationSys::SetProgramFolderForTests(QString()); }

    QString BackupOf(TServedTill& ATill, const QString& AName) {
        const QString path = FProgram.filePath(AName);
        QString error;
        EXPECT_TRUE(ATill.Sys().BackupDataBaseTo(path, &error)) << error.toStdString();
        return path;
    }

    TFirebirdServer FServer;
    QTemporaryDir FProgram;
    std::unique_ptr<TServedTill> FMain;
    std::unique_ptr<TServedTill> FOther;
};

}  // namespace

// The main till copies the served file; the other till has the server's backup service send the backup.
// Each backup holds what the server held at its moment and opens as a database of the program.
TEST_F(ServedBackupTest, BothTillsBackUpTheServedDatabase) {
    AddOrder(FMain->DB(), 1);
    const QString mainBackup = BackupOf(*FMain, u"main.bak"_s);
    AddOrder(FOther->DB(), 2);
    const QString otherBackup = BackupOf(*FOther, u"other.bak"_s);

    EXPECT_EQ(OrderIDsIn(mainBackup), u"1"_s);
    EXPECT_EQ(OrderIDsIn(otherBackup), u"1,2"_s);
    EXPECT_TRUE(TMyBakFile::IsValidBackup(otherBackup));
    EXPECT_NE(FMain->Sys().TillBakDesc(u"定时备份"_s), u"定时备份"_s) << "no computer name in the file name";
    EXPECT_TRUE(TDatabaseRestore::MayRunOn(FMain->Sys()));
    EXPECT_FALSE(TDatabaseRestore::MayRunOn(FOther->Sys()));

    // A backup the server cannot take says why, and leaves nothing behind.
    QString error;
    const auto missing =
        TFirebirdConnectionParams::ForServer(FServer.Location().section(u':', 0, 0), u"/no/such/db.dat"_s);
    EXPECT_FALSE(TFbFileCopy::Backup(missing, FProgram.filePath(u"none.bak"_s), &error));
    EXPECT_TRUE(error.contains(u"/no/such/db.dat"_s)) << error.toStdString();
    EXPECT_TRUE(QDir(FProgram.path()).entryList({u"none.bak*"_s}, QDir::Files).isEmpty());
}

// While the main till restores, the other till is shut out and told why; afterwards it works on whatever
// the restore left, without being started again.
TEST_F(ServedBackupTest, TheMainTillRestoresWithTheOtherTillShutOut) {
    AddOrder(FMain->DB(), 1);
    AddOrder(FOther->DB(), 2);
    const QString backup = BackupOf(*FOther, u"other.bak"_s);
    AddOrder(FOther->DB(), 3);

    const struct {
        const char* Name;
        bool Keep;
        TDatabaseRestore::TResult Result;
        QString Orders;
    } cases[] = {
        {"abandoned", false, TDatabaseRestore::TResult::Abandoned, u"1,2,3"_s},
        {"kept", true, TDatabaseRestore::TResult::Restored, u"1,2"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDatabaseRestore restore(FMain->Sys(), FMain->DB());
        TFbErrorKind otherTillSaw = TFbErrorKind::Other;
        const auto result = restore.Run(backup, [&](const QStringList& AErrors) {
            EXPECT_TRUE(AErrors.isEmpty()) << AErrors.join(u'\n').toStdString();
            EXPECT_FALSE(FOther->DB().CheckConnection());
            otherTillSaw = FOther->DB().LastErrorKind();
            return c.Keep;
        });
        ASSERT_EQ(result, c.Result) << restore.FailureText().toStdString();
        EXPECT_EQ(otherTillSaw, TFbErrorKind::ShutDown);
        EXPECT_EQ(OrderIDs(FOther->DB()), c.Orders);
        TTillSession newcomer(FServer.Location());
        EXPECT_EQ(OrderIDs(newcomer.DB()), c.Orders);
    }
}

// Backups taken while two tills work on one card are each a consistent moment of the database: every
// transaction in them is whole, whichever way the backup was taken. The tills are processes of their own,
// running the crash test's worker.
TEST_F(ServedBackupTest, BackupsTakenWhileTwoTillsWorkHoldWholeUnitsOfWork) {
    constexpr double OpeningBalance = 100;
    ASSERT_TRUE(IssueTillCard(FMain->DB(), OpeningBalance)) << FMain->DB().LastError().toStdString();
    QProcess workers[2];
    for (QProcess& worker : workers) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"SALON_CRASH_DATABASE"_s, FServer.Location());
        worker.setProcessEnvironment(environment);
        worker.start(
            QCoreApplication::applicationFilePath(),
            {u"--gtest_also_run_disabled_tests"_s, u"--gtest_filter=TillCrash.DISABLED_WorkUntilKilled"_s});
        ASSERT_TRUE(worker.waitForStarted());
        ASSERT_TRUE(worker.waitForReadyRead(60000)) << "the till did not start working";
    }
    QStringList backups;
    for (int round = 0; round < 3; ++round) {
        backups << BackupOf(*FMain, u"main%1.bak"_s.arg(round))
                << BackupOf(*FOther, u"other%1.bak"_s.arg(round));
    }
    for (QProcess& worker : workers) {
        worker.kill();
        worker.waitForFinished();
    }
    for (const QString& backup : backups) {
        SCOPED_TRACE(backup.toStdString());
        TTillSession opened(backup);
        ASSERT_TRUE(opened.Connected()) << opened.DB().LastError().toStdString();
        const QString fault = LedgerFindings(opened.DB());
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
    TTillSession after(FServer.Location());
    EXPECT_GT(after.DB().DoSelect_ScalarInt(u"select count(*) from t_Member_Trans"_s), 0)
        << "the tills worked";
}
