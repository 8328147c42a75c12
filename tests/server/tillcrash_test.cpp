// A till killed at random moments in the middle of its work, as a power cut or the task manager would:
// afterwards the database opens, Firebird's own validation finds nothing, and every unit of work is there
// wholly or not at all. The till is a process of its own (this test binary, running the worker below).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <random>

#include "core/clock.h"
#include "support/firebirdserver.h"
#include "support/testdatabase.h"
#include "support/till.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int Kills = 200;
constexpr double OpeningBalance = 100;
const char* const LocationVariable = "SALON_CRASH_DATABASE";

// The card gets its opening balance by a recharge, so that its transactions account for all of it.
void IssueTheCard(const QString& ALocation) {
    TTillSession setup(ALocation);
    ASSERT_TRUE(setup.Connected()) << setup.DB().LastError().toStdString();
    ASSERT_TRUE(IssueTillCard(setup.DB(), OpeningBalance)) << setup.DB().LastError().toStdString();
}

// A server finishes what a killed till had already sent, a commit included, before it notices the till is
// gone: the check starts when no other attachment is left.
void WaitUntilAlone(TAnyDB& ADB) {
    for (int wait = 0; wait < 100; ++wait) {
        const int others = ADB.DoSelect_ScalarInt(
            u"select count(*) from mon$attachments where mon$attachment_id <> current_connection "
            "and coalesce(mon$system_flag, 0) = 0"_s);
        ADB.CommitTrans();  // the monitoring tables are read once per transaction
        if (others == 0) return;
        QThread::msleep(50);
    }
    ADD_FAILURE() << "the killed till's attachment stays on the server";
}

// Firebird's full validation of the database: the errors it reports, warnings left out.
QString ValidationErrors(const QString& ALocation) {
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(u"gfix"_s,
               {u"-v"_s, u"-full"_s, u"-user"_s, u"SYSDBA"_s, u"-password"_s, u"plumtrees"_s, ALocation});
    if (!gfix.waitForFinished(60000)) return u"gfix did not finish"_s;
    const QString output = QString::fromLocal8Bit(gfix.readAll()).trimmed();
    if (gfix.exitCode() != 0) return u"gfix failed: "_s + output;
    QStringList errors;
    for (const QString& line : output.split(u'\n'))
        if (line.contains(u"error"_s, Qt::CaseInsensitive) && !line.startsWith(u"Summary of validation"_s))
            errors << line.trimmed();
    return errors.join(u'\n');
}

// The worker says so on its output when it has connected and starts working.
const QByteArray ReadyLine = "till ready\n";

// False when the worker ended before it was ready.
bool WaitUntilReady(QProcess& ATill) {
    QByteArray output;
    while (!output.contains(ReadyLine)) {
        if (ATill.state() != QProcess::Running) return false;
        ATill.waitForReadyRead(100);
        output += ATill.readAllStandardOutput();
    }
    return true;
}

// Starts the worker on ALocation, kills it at a random moment, and checks the database every time. The
// moment mostly counts from the worker's readiness, not its start, so that a machine slowed down by other
// work still gives the tills work done between the kills.
void KillTheTillAtRandomMoments(const QString& ALocation) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> moment(0, 200);  // milliseconds
    int transactions = 0;
    for (int kill = 1; kill <= Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        QProcess till;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(LocationVariable), ALocation);
        till.setProcessEnvironment(environment);
        till.start(
            QCoreApplication::applicationFilePath(),
            {u"--gtest_also_run_disabled_tests"_s, u"--gtest_filter=TillCrash.DISABLED_WorkUntilKilled"_s});
        ASSERT_TRUE(till.waitForStarted());
        // One kill in five may fall in the till's start-up (its attachment writes too), the others fall in
        // its work.
        if (kill % 5 != 0) {
            ASSERT_TRUE(WaitUntilReady(till)) << till.readAllStandardError().toStdString();
        }
        QThread::msleep(moment(random));
        ::kill(pid_t(till.processId()), SIGKILL);
        ASSERT_TRUE(till.waitForFinished());

        {
            TTillSession check(ALocation);
            ASSERT_TRUE(check.Connected()) << check.DB().LastError().toStdString();
            WaitUntilAlone(check.DB());
            const QString fault = LedgerFindings(check.DB());
            ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
            transactions = check.DB().DoSelect_ScalarInt(u"select count(*) from t_Member_Trans"_s);
        }
        // Validation wants the database to itself.
        if (kill % 20 == 0) {
            const QString report = ValidationErrors(ALocation);
            ASSERT_TRUE(report.isEmpty()) << report.toStdString();
        }
    }
    EXPECT_GT(transactions, Kills) << "the till got its work done between the kills";
}

}  // namespace

// Recharges and checkouts by card, one after the other, until the process is killed.
TEST(TillCrash, DISABLED_WorkUntilKilled) {
    TTill till(qEnvironmentVariable(LocationVariable));
    ASSERT_TRUE(till.Connected()) << till.DB().LastError().toStdString();
    std::fwrite(ReadyLine.data(), 1, size_t(ReadyLine.size()), stdout);
    std::fflush(stdout);
    for (int i = 0;; ++i) {
        if (i % 2 == 0) {
            till.UntilDone([&](const TMember& ACard) { return till.Recharge(ACard); });
        } else {
            const int orderID =
                till.DB().DoSelect_ScalarInt(u"select coalesce(max(OrderID), 0) + 1 from t_Order"_s);
            till.CheckOutNewOrder(orderID);
        }
    }
}

TEST(TillCrash, TheDatabaseFileBesideTheProgramSurvivesKilledTills) {
    const QString path = TTestDatabase::NewDatabaseFile();
    IssueTheCard(path);
    KillTheTillAtRandomMoments(path);
}

TEST(TillCrash, TheServedDatabaseSurvivesKilledTills) {
    TFirebirdServer server;
    if (!server.Available()) GTEST_SKIP() << server.Problem().toStdString();
    IssueTheCard(server.Location());
    KillTheTillAtRandomMoments(server.Location());
}
