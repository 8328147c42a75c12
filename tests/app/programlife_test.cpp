#include <gtest/gtest.h>

#include <QtGlobal>

#ifndef Q_OS_WIN

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstring>
#include <iostream>

#include "app/programentry.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/xfirebird.h"
#include "model/applicationsys.h"
#include "platform/registrystore.h"
#include "support/testdatabase.h"
#include "support/ui/login.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

constexpr char ProgramFolderVariable[] = "SALON_TEST_PROGRAM_FOLDER";
constexpr char RegistryVariable[] = "SALON_TEST_REGISTRY";
constexpr char MainWindowMarker[] = "main window running";
// Logged once the program's signal handlers have taken over from the Firebird client's.
constexpr char HandlersMarker[] = "SIGTERM and SIGINT handlers put back in place";
// Closing copies and checks the database; a busy machine may take its time over it.
constexpr int ExitWithBackupMs = 15000;

// Run only as the child of the tests below: the whole program, the cashier logged in, until it is ended.
TEST(ProgramLife, DISABLED_RunLoggedInForParent) {
    if (!qEnvironmentVariableIsSet(ProgramFolderVariable))
        GTEST_SKIP() << "started only by ProgramLife tests";
    TRegistryStore::SetLocationForTests(qEnvironmentVariable(RegistryVariable));
    TApplicationSys::SetProgramFolderForTests(qEnvironmentVariable(ProgramFolderVariable));
    TScopedModalHandler login([](QDialog& ADialog) {
        QTimer::singleShot(0, [] { std::cout << MainWindowMarker << std::endl; });
        return LogInAs()(ADialog);
    });
    EXPECT_EQ(TProgramEntry::Run(*qApp), 0);
    // Had the Firebird client's own handlers seen the signal, its engine would now be shut down.
    TFbDatabase database;
    database.DatabaseName = QDir(qEnvironmentVariable(ProgramFolderVariable)).filePath(u"db.dat"_s);
    database.Params = {u"user_name=sysdba"_s};
    EXPECT_NO_THROW(database.Open());
}

// How the program is started and where it stops to wait for the cashier.
enum class TStart {
    AtLogin,      // the real program, waiting in its login dialog
    InMainWindow  // the program run by this test binary with the login answered
};

// A program running in a folder, registry and runtime folder of its own, so that no other copy's
// single-instance lock can turn it away.
class TChildProgram {
public:
    explicit TChildProgram(TStart AStart, bool AWritableTemp = true) : FStart(AStart) {
        const QString database = FFolder.filePath(u"db.dat"_s);
        QFile::rename(TTestDatabase::NewDatabaseFile(), database);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"HOME"_s, FFolder.path());
        environment.insert(u"QT_LOGGING_RULES"_s, u"salon.signals.info=true"_s);
        if (AWritableTemp) {
            environment.insert(u"XDG_RUNTIME_DIR"_s, FRuntime.path());
        } else {
            // A file where the temporary folder should be: nothing can be made in it, even by root.
            const QString notAFolder = FFolder.filePath(u"tmp"_s);
            QFile(notAFolder).open(QIODevice::WriteOnly);
            environment.remove(u"XDG_RUNTIME_DIR"_s);
            environment.insert(u"TMPDIR"_s, notAFolder);
        }
        FProcess.setProcessChannelMode(QProcess::MergedChannels);
        FProcess.setWorkingDirectory(FFolder.path());
        if (AStart == TStart::AtLogin) {
            // The program's folder is the one its executable lies in.
            const QString program = FFolder.filePath(u"salon"_s);
            QFile::copy(QCoreApplication::applicationDirPath() + u"/salon"_s, program);
            environment.insert(u"XDG_CONFIG_HOME"_s, FRegistry.path());
            FProcess.setProcessEnvironment(environment);
            FProcess.start(program);
        } else {
            environment.insert(QString::fromLatin1(ProgramFolderVariable), FFolder.path());
            environment.insert(QString::fromLatin1(RegistryVariable), FRegistry.path());
            FProcess.setProcessEnvironment(environment);
            FProcess.start(QCoreApplication::applicationFilePath(),
                           {u"--gtest_also_run_disabled_tests"_s,
                            u"--gtest_filter=ProgramLife.DISABLED_RunLoggedInForParent"_s});
        }
    }

    ~TChildProgram() {
        if (FProcess.state() == QProcess::NotRunning) return;
        FProcess.kill();
        FProcess.waitForFinished();
    }

    // Start-up takes its time on a busy machine; only the exit has a deadline.
    bool WaitUntilWaiting() {
        const QByteArray marker = FStart == TStart::AtLogin ? HandlersMarker : MainWindowMarker;
        while (!FOutput.contains(marker)) {
            if (!FProcess.waitForReadyRead(30000)) return false;
            FOutput += FProcess.readAll();
        }
        return true;
    }

    bool EndsWithin(int ASignal, int AMilliseconds) {
        ::kill(pid_t(FProcess.processId()), ASignal);
        const bool finished = FProcess.waitForFinished(AMilliseconds);
        FOutput += FProcess.readAll();
        return finished;
    }

    bool PositionSaved() const {
        QDirIterator files(FRegistry.path(), {u"registry.ini"_s}, QDir::Files, QDirIterator::Subdirectories);
        if (!files.hasNext()) return false;
        QFile store(files.next());
        return store.open(QIODevice::ReadOnly) && store.readAll().contains("MainForm_NormalWect_Width");
    }

    // The backup taken as the program closed, in the backup folder under its home folder; empty if none.
    QString ExitBackup() const {
        QDirIterator files(FFolder.filePath(u"我的数据库备份"_s), {u"*退出备份.bak"_s}, QDir::Files,
                           QDirIterator::Subdirectories);
        return files.hasNext() ? files.next() : QString();
    }

    // Another copy of the program started as this one was, in the same folders: whether it ends by
    // itself, without an error, while this one runs on.
    bool AnotherCopyEndsAtOnce() {
        QProcess another;
        another.setProcessEnvironment(FProcess.processEnvironment());
        another.setWorkingDirectory(FProcess.workingDirectory());
        another.start(FProcess.program(), FProcess.arguments());
        return another.waitForFinished(ExitWithBackupMs) && another.exitStatus() == QProcess::NormalExit &&
               another.exitCode() == 0 && FProcess.state() == QProcess::Running;
    }

    const QProcess& Process() const { return FProcess; }
    std::string Output() const { return FOutput.toStdString(); }

private:
    TStart FStart;
    QTemporaryDir FFolder;
    QTemporaryDir FRegistry;
    QTemporaryDir FRuntime;
    QProcess FProcess;
    QByteArray FOutput;
};

// As the close button does, a termination signal saves the window's place and takes the exit backup, a
// copy of the database that opens.
TEST(ProgramLife, TerminationSignalsCloseTheProgramAsItsCloseButtonDoes) {
    const struct {
        TStart Start;
        int Signal;
    } cases[] = {
        {TStart::AtLogin, SIGTERM},
        {TStart::AtLogin, SIGINT},
        {TStart::InMainWindow, SIGTERM},
        {TStart::InMainWindow, SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.Start == TStart::AtLogin ? "at the login, " : "in the main window, ")
                     << strsignal(c.Signal));
        TChildProgram child(c.Start);
        ASSERT_TRUE(child.WaitUntilWaiting()) << child.Output();
        ASSERT_TRUE(child.EndsWithin(c.Signal, ExitWithBackupMs)) << child.Output();
        EXPECT_EQ(child.Process().exitStatus(), QProcess::NormalExit) << child.Output();
        EXPECT_EQ(child.Process().exitCode(), 0) << child.Output();
        EXPECT_TRUE(child.PositionSaved());
        const QString backup = child.ExitBackup();
        ASSERT_FALSE(backup.isEmpty()) << child.Output();
        EXPECT_TRUE(TxFirebird::IsExistTables(backup, u"t_Sys, t_Member"_s)) << backup.toStdString();
    }
}

TEST(ProgramLife, ASecondCopyOnTheSameDatabaseFileEndsAtOnce) {
    TChildProgram child(TStart::AtLogin);
    ASSERT_TRUE(child.WaitUntilWaiting()) << child.Output();
    EXPECT_TRUE(child.AnotherCopyEndsAtOnce());
}

TEST(ProgramLife, RunsWithoutAPlaceForItsSingleInstanceLock) {
    TChildProgram child(TStart::AtLogin, false);
    ASSERT_TRUE(child.WaitUntilWaiting()) << child.Output();
    ASSERT_TRUE(child.EndsWithin(SIGTERM, 2000)) << child.Output();
    EXPECT_EQ(child.Process().exitCode(), 0) << child.Output();
}

}  // namespace

#endif
