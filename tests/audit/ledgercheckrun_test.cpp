// The check run in the background, as the owner's window runs it, on a database file and on a served
// database.

#include "audit/ledgercheckrun.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "support/firebirdserver.h"
#include "support/shopday.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

TLedgerCheckRun::TState Finished(const TLedgerCheckRun& ARun) {
    QElapsedTimer waited;
    waited.start();
    TLedgerCheckRun::TState state = ARun.State();
    for (; !state.Finished && waited.elapsed() < 60'000; state = ARun.State()) QThread::msleep(10);
    return state;
}

// A hand-changed balance is found in the background as in the foreground, the program's own transaction
// is left as it was, and a run let go before its end stops without a finding list; closing the
// connection waits for it.
void ExpectRunsAside(TAnyDB& ADB) {
    ASSERT_TRUE(ADB.DoExecNonQuery(u"update t_Member set Balance = Balance + 10 where MemberID = 3"_s));
    ASSERT_TRUE(ADB.CommitTrans());
    const QString pointsSql = u"select Point from t_Member where MemberID = 2"_s;
    const int points = ADB.DoSelect_ScalarInt(pointsSql);
    ASSERT_TRUE(ADB.DoExecNonQuery(u"update t_Member set Point = Point + 1 where MemberID = 2"_s));

    TLedgerCheckRun run(ADB, std::nullopt);
    const TLedgerCheckRun::TState state = Finished(run);
    ASSERT_TRUE(state.Finished);
    EXPECT_EQ(state.StepsDone, state.StepCount);
    EXPECT_GT(state.StepCount, 1);
    ASSERT_EQ(state.Result.Outcome, TLedgerCheckResult::TOutcome::Checked)
        << state.Result.Summary().toStdString();
    ASSERT_EQ(state.Result.Findings.size(), 1) << "the uncommitted change is not seen";
    EXPECT_EQ(state.Result.Findings[0].Rule, TLedgerRule::MemberBalance);
    EXPECT_EQ(ADB.DoSelect_ScalarInt(pointsSql), points + 1);
    ASSERT_TRUE(ADB.RollbackTrans());

    for (int letGo = 0; letGo < 3; ++letGo) TLedgerCheckRun(ADB, std::nullopt);
    ADB.CloseConnection();
    ASSERT_TRUE(ADB.OpenConnection()) << ADB.LastError().toStdString();
}

TEST(LedgerCheckRun, RunsAsideOnAFile) {
    TTestDatabase database;
    TShopDay day(database.DB());
    ExpectRunsAside(database.DB());
}

TEST(LedgerCheckRun, RunsAsideOnAServer) {
    TFirebirdServer server;
    if (!server.Available()) GTEST_SKIP() << server.Problem().toStdString();
    TTillSession till(server.Location());
    ASSERT_TRUE(till.Connected()) << till.DB().LastError().toStdString();
    TShopDay day(till.DB());
    ExpectRunsAside(till.DB());
}

// A run stopped before its end says so and lists nothing.
TEST(LedgerCheckRun, AStoppedCheckSaysSo) {
    TTestDatabase database;
    TShopDay day(database.DB());
    ASSERT_TRUE(database.DB().DoExecNonQuery(u"update t_Member set Balance = 0 where MemberID = 3"_s));
    ASSERT_TRUE(database.DB().CommitTrans());
    int steps = 0;
    const TLedgerCheckResult result =
        TLedgerCheck::Run(database.DB(), std::nullopt, [&steps](int ADone, int, const QString& AStep) {
            EXPECT_EQ(ADone, steps++);
            EXPECT_FALSE(AStep.isEmpty());
            return ADone < 2;
        });
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(result.Outcome, TLedgerCheckResult::TOutcome::Stopped);
    EXPECT_TRUE(result.Findings.isEmpty());
    EXPECT_FALSE(result.Sound());
    EXPECT_FALSE(result.Summary().isEmpty());
}

}  // namespace
