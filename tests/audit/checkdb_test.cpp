// The command-line check run as the owner runs it, on a database file and on a served database.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "support/firebirdserver.h"
#include "support/shopday.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// ExitCode stays -1 when checkdb does not finish within the wait or does not exit normally.
struct TRun {
    int ExitCode = -1;
    QString Output;
};

// Runs the checkdb program found beside the test binary, with stderr merged into stdout so that
// Output holds both. After 60 seconds without an end, it returns the empty run.
TRun CheckDb(const QStringList& AArguments) {
    QProcess checkdb;
    checkdb.setProcessChannelMode(QProcess::MergedChannels);
    checkdb.start(QCoreApplication::applicationDirPath() + u"/checkdb"_s, AArguments);
    if (!checkdb.waitForFinished(60000)) return {};
    return {checkdb.exitStatus() == QProcess::NormalExit ? checkdb.exitCode() : -1,
            QString::fromUtf8(checkdb.readAll())};
}

// A day's work in the database at ALocation, then AStatements; the session is gone before checkdb opens
// the file.
void WriteDay(const QString& ALocation, const QStringList& AStatements = {}) {
    TTillSession session(ALocation);
    ASSERT_TRUE(session.Connected()) << session.DB().LastError().toStdString();
    TShopDay day(session.DB());
    for (const QString& sql : AStatements) ASSERT_TRUE(session.DB().DoExecNonQuery(sql));
    ASSERT_TRUE(session.DB().CommitTrans());
}

// Member 3's balance of 320.50 matches its transactions. Set to 0, it differs by -320.50, which a
// check given a day reports with exit code 1, the member's card number and that difference.
void ExpectSoundThenUnsound(const QString& ALocation) {
    WriteDay(ALocation);
    TRun run = CheckDb({ALocation});
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains(u"账目完整"_s)) << run.Output.toStdString();

    TTillSession(ALocation).DB().DoExecNonQuery(u"update t_Member set Balance = 0 where MemberID = 3"_s);
    run = CheckDb({ALocation, u"2026-12-12"_s});
    EXPECT_EQ(run.ExitCode, 1) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains(u"会员卡号 000003"_s)) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains(u"-320.50"_s)) << run.Output.toStdString();
}

// A Firebird database of some other program, made by Firebird's own tool.
QString ForeignDatabase() {
    // A new file name with its own suffix, so no database of this program exists at that path.
    const QString path = TTestDatabase::NewDatabaseFile() + u".other"_s;
    QProcess isql;
    // isql-fb reads its statements from standard input, and closing the write channel ends that
    // input so it can quit. The caller checks only that the file exists afterwards.
    isql.start(u"isql-fb"_s, {u"-q"_s});
    isql.write(
        u"create database '%1' user 'SYSDBA' password 'x';\n"
        "create table t_Stock (Item varchar(20), Qty integer);\ncommit;\nquit;\n"_s.arg(path)
            .toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(30000);
    return path;
}

}  // namespace

TEST(CheckDb, FindsABalanceChangedByHandInAFile) {
    const QString path = TTestDatabase::NewDatabaseFile();
    ExpectSoundThenUnsound(path);
}

TEST(CheckDb, FindsABalanceChangedByHandOnAServer) {
    TFirebirdServer server;
    if (!server.Available()) GTEST_SKIP() << server.Problem().toStdString();
    ExpectSoundThenUnsound(server.Location());
}

// Each refusal says why, checks nothing and exits with 2.
TEST(CheckDb, WhatCannotBeCheckedIsSaid) {
    const QString sound = TTestDatabase::NewDatabaseFile();
    WriteDay(sound);
    const QString damaged = TTestDatabase::NewDatabaseFile();
    WriteDay(damaged);
    {
        // Every page after the first few overwritten, as a failing disk might leave them.
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Pages of 4096 bytes are assumed; everything from the fifth page to the end of the file
        // is overwritten with one filler byte.
        const qint64 pageSize = 4096;
        file.seek(4 * pageSize);
        file.write(QByteArray(file.size() - 4 * pageSize, '\xA5'));
    }
    const QString notADatabase = TTestDatabase::NewDatabaseFile() + u".txt"_s;
    {
        QFile file(notADatabase);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a shopping list, not a database\n");
    }
    const QString foreign = ForeignDatabase();
    ASSERT_TRUE(QFile::exists(foreign));
    // Every case must exit with 2. An empty Said only requires that exit, since any output
    // contains the empty string.
    const struct {
        const char* Name;
        QStringList Arguments;
        QString Said;
    } cases[] = {
        {"no database named", {}, u"usage"_s},
        {"a file that is no database", {notADatabase}, u"无法打开数据库"_s},
        {"a file that is missing", {notADatabase + u".missing"_s}, u"无法打开数据库"_s},
        {"a database of another program", {foreign}, u"不是本软件的数据库"_s},
        {"damaged pages", {damaged}, QString()},
        {"a day that is no date", {sound, u"2026-13-40"_s}, u"usage"_s},
        {"a period without orders", {sound, u"2026-01-01"_s, u"2026-01-31"_s}, u"没有结账的单据"_s},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        const TRun run = CheckDb(test.Arguments);
        EXPECT_EQ(run.ExitCode, 2) << run.Output.toStdString();
        EXPECT_TRUE(run.Output.contains(test.Said)) << run.Output.toStdString();
    }
    // Naming a missing file must not create it.
    EXPECT_FALSE(QFile::exists(notADatabase + u".missing"_s)) << "checking makes no database";
}
