/*
 * Checks TSingleInstance, a named token that one holder at a time may acquire.
 * OtherInstanceRunning asks whether someone else holds it, Acquire takes it, and Release or
 * destruction gives it up. Names carry the test process ID, so parallel runs never share a token.
 * The last test starts this same test binary again as a child that runs only the disabled holder
 * test. It waits for the child's marker on standard output, then kills the child to show that a
 * crashed holder leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>
#include <string>

#include "platform/singleinstance.h"

using namespace Qt::StringLiterals;

namespace {

// Passes the token name to the child; its presence is what lets the disabled test do its work.
constexpr char HoldNameVariable[] = "SALON_TEST_HOLD_INSTANCE";
constexpr char HeldMarker[] = "instance held\n";

// Per test process, so that test runs side by side do not see each other's tokens.
QString UniqueName(const QString& ASuffix) {
    return u"salon_test_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(ASuffix);
}

TEST(SingleInstanceTest, SecondHolderIsRefusedUntilTheFirstReleases) {
    const QString Name = UniqueName(u"release"_s);
    TSingleInstance First(Name);
    TSingleInstance Second(Name);
    // Before anyone acquires the token, nobody is seen as running.
    EXPECT_FALSE(Second.OtherInstanceRunning());

    ASSERT_TRUE(First.Acquire());
    // The holder does not count itself as another instance.
    EXPECT_FALSE(First.OtherInstanceRunning());
    EXPECT_TRUE(Second.OtherInstanceRunning());
    EXPECT_FALSE(Second.Acquire());
    // A refused Acquire leaves Second holding nothing.
    EXPECT_FALSE(Second.Held());

    First.Release();
    EXPECT_FALSE(First.Held());
    EXPECT_FALSE(Second.OtherInstanceRunning());
    EXPECT_TRUE(Second.Acquire());
}

TEST(SingleInstanceTest, DestroyingTheHolderReleases) {
    const QString Name = UniqueName(u"destroy"_s);
    {
        // Leaving this block destroys the holder, which must give the token up.
        TSingleInstance Holder(Name);
        ASSERT_TRUE(Holder.Acquire());
    }
    TSingleInstance Next(Name);
    EXPECT_FALSE(Next.OtherInstanceRunning());
    EXPECT_TRUE(Next.Acquire());
}

#ifndef Q_OS_WIN
// Sets an environment variable for the test's duration.
class TScopedEnvironment {
public:
    // Remembers whether the variable was set at all, so the destructor can unset it rather than
    // leave it set to empty.
    TScopedEnvironment(const char* AName, const QByteArray& AValue)
        : FName(AName), FWasSet(qEnvironmentVariableIsSet(AName)), FSaved(qgetenv(AName)) {
        qputenv(AName, AValue);
    }
    ~TScopedEnvironment() {
        if (FWasSet)
            qputenv(FName, FSaved);
        else
            qunsetenv(FName);
    }

private:
    const char* FName;
    bool FWasSet;
    QByteArray FSaved;
};

TEST(SingleInstanceTest, LockLivesInTheUsersRuntimeFolder) {
    QTemporaryDir Runtime;
    // XDG_RUNTIME_DIR points at a temporary folder, where the lock file named after the token must
    // appear.
    const TScopedEnvironment RuntimeFolder("XDG_RUNTIME_DIR", QFile::encodeName(Runtime.path()));
    const QString Name = UniqueName(u"runtime"_s);
    TSingleInstance Holder(Name);
    ASSERT_TRUE(Holder.Acquire());
    EXPECT_TRUE(QFile::exists(Runtime.filePath(Name + u".lock"_s)));
    // A fresh object on the same name sees the holder.
    EXPECT_TRUE(TSingleInstance(Name).OtherInstanceRunning());
}
#endif

// Run only as the child of the test below: holds the token until its input closes or it is killed.
TEST(SingleInstanceTest, DISABLED_HoldForParentProcess) {
    // Without the variable this is an ordinary test run, so the test skips itself.
    if (!qEnvironmentVariableIsSet(HoldNameVariable))
        GTEST_SKIP() << "started only by AnotherProcessHoldsUntilItDies";
    TSingleInstance Holder(QString::fromLocal8Bit(qgetenv(HoldNameVariable)));
    ASSERT_TRUE(Holder.Acquire());
    // Flushed at once, because the parent waits for this marker before going on.
    std::cout << HeldMarker << std::flush;
    std::string Line;
    // Blocks here, so the token stays held until the input ends or the process is killed.
    std::getline(std::cin, Line);
}

class TChildHolder {
public:
    explicit TChildHolder(const QString& AName) {
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QString::fromLatin1(HoldNameVariable), AName);
        FProcess.setProcessEnvironment(Environment);
        // Starts this same executable and asks gtest to run only the one disabled test.
        FProcess.start(QCoreApplication::applicationFilePath(),
                       {u"--gtest_also_run_disabled_tests"_s,
                        u"--gtest_filter=SingleInstanceTest.DISABLED_HoldForParentProcess"_s});
    }

    // Reads output until the marker appears; a 10-second wait with nothing new makes it return
    // false.
    bool WaitUntilHeld() {
        QByteArray Output;
        while (!Output.contains(HeldMarker)) {
            if (!FProcess.waitForReadyRead(10000)) return false;
            Output += FProcess.readAllStandardOutput();
        }
        return true;
    }

    // Kills the child without letting it release, then waits until it has ended.
    void Crash() {
        FProcess.kill();
        FProcess.waitForFinished();
    }

private:
    QProcess FProcess;
};

TEST(SingleInstanceTest, AnotherProcessHoldsUntilItDies) {
    const QString Name = UniqueName(u"process"_s);
    TChildHolder Child(Name);
    ASSERT_TRUE(Child.WaitUntilHeld());

    TSingleInstance Here(Name);
    EXPECT_TRUE(Here.OtherInstanceRunning());
    // Asking must leave the other's token alone.
    EXPECT_TRUE(Here.OtherInstanceRunning());
    // Acquire is refused while the child lives.
    EXPECT_FALSE(Here.Acquire());

    // A crashed holder must not keep the program from starting ever again.
    Child.Crash();
    EXPECT_FALSE(Here.OtherInstanceRunning());
    EXPECT_TRUE(Here.Acquire());
}

}  // namespace
