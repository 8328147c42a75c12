// Two tills on one Firebird server working the same member card and the same open orders at once. Each
// till is a process of its own (this test binary, running the worker below), as in the salon.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include "data/firebird/firebirdconnectionparams.h"
#include "support/firebirdserver.h"
#include "support/issuedmember.h"
#include "support/till.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int OperationsPerTill = 500;
constexpr int SharedOrders = 40;  // open orders both tills try to check out

const char* const LocationVariable = "SALON_TILL_DATABASE";
const char* const TillVariable = "SALON_TILL_NUMBER";

QString Scalar(TAnyDB& ADB, const QString& ASql) {
    return ADB.DoSelect_Scalar(ASql).toString();
}

}  // namespace

// The work of one till, started by the test below in a process of its own.
TEST(TillRace, DISABLED_OneTillsWork) {
    const QString location = qEnvironmentVariable(LocationVariable);
    const int tillNumber = qEnvironmentVariableIntValue(TillVariable);
    ASSERT_FALSE(location.isEmpty());
    TTill till(location);
    ASSERT_TRUE(till.Connected()) << till.DB().LastError().toStdString();
    for (int i = 0; i < OperationsPerTill; ++i) {
        switch (i % 4) {
            case 0:
                ASSERT_TRUE(till.UntilDone([&](const TMember& ACard) { return till.Recharge(ACard); }));
                break;
            case 1:
                ASSERT_TRUE(till.UntilDone([&](const TMember& ACard) { return till.Deduct(ACard); }));
                break;
            case 2: {
                const int orderID = tillNumber * 100000 + i;
                int attempts = 0;
                TCheckOutResult result = till.CheckOutNewOrder(orderID);
                while (result == TCheckOutResult::Failed && ++attempts < TillMaxAttempts)
                    result = till.CheckOut(orderID);
                ASSERT_EQ(result, TCheckOutResult::Committed) << till.DB().LastError().toStdString();
                break;
            }
            default: {
                // Both tills reach for the same open order; whoever comes second finds it closed.
                const int orderID = 1 + i / 4 % SharedOrders;
                int attempts = 0;
                TCheckOutResult result = till.CheckOut(orderID);
                while (result == TCheckOutResult::Failed && ++attempts < TillMaxAttempts)
                    result = till.CheckOut(orderID);
                ASSERT_NE(result, TCheckOutResult::Failed) << till.DB().LastError().toStdString();
            }
        }
    }
}

TEST(TillRace, TwoTillsOnOneCardLoseNoMoneyAndChargeNoOrderTwice) {
    TFirebirdServer server;
    if (!server.Available()) GTEST_SKIP() << server.Problem().toStdString();
    {
        TTillSession setup(server.Location());
        ASSERT_TRUE(setup.Connected()) << setup.DB().LastError().toStdString();
        IssueMember(setup.DB(), {.MemberID = TillMemberID, .CardNo = u"000007"_s, .Balance = 100});
        for (int order = 1; order <= SharedOrders; ++order) {
            ASSERT_TRUE(setup.DB().DoExecNonQuery(u"insert into t_Order (OrderID) values (%1)"_s.arg(order)));
            ASSERT_TRUE(
                setup.DB().DoExecNonQuery(u"insert into t_Service_Out (OutID, OrderID, ServiceName, "
                                          "OutQty) values (%1, %1, '法式美甲', 1)"_s.arg(order)));
        }
        ASSERT_TRUE(setup.DB().CommitTrans());
    }

    const TFirebirdServer::THeader before = server.Header();
    ASSERT_GT(before.NextTransaction, 0) << "fbstat -h read no header";
    QProcess tills[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(LocationVariable), server.Location());
        environment.insert(QString::fromLatin1(TillVariable), QString::number(i + 1));
        tills[i].setProcessEnvironment(environment);
        tills[i].setProcessChannelMode(QProcess::MergedChannels);
        tills[i].start(
            QCoreApplication::applicationFilePath(),
            {u"--gtest_also_run_disabled_tests"_s, u"--gtest_filter=TillRace.DISABLED_OneTillsWork"_s});
    }
    for (QProcess& till : tills) {
        ASSERT_TRUE(till.waitForFinished(600000));
        EXPECT_EQ(till.exitCode(), 0) << till.readAll().toStdString();
    }

    TTillSession check(server.Location());
    ASSERT_TRUE(check.Connected());
    TAnyDB& db = check.DB();
    // Every change of the balance is a transaction, and each starts from where the one before left it.
    const auto trans =
        db.DoSelect_DataSet(u"select OldMoney, NewMoney from t_Member_Trans order by TransID"_s);
    double balance = 100;
    int broken = 0;
    for (trans->First(); !trans->Eof(); trans->Next()) {
        if (trans->FieldByName(u"OldMoney"_s)->AsFloat() != balance) ++broken;
        balance = trans->FieldByName(u"NewMoney"_s)->AsFloat();
    }
    EXPECT_EQ(broken, 0) << "transactions that did not start from the balance before them";
    EXPECT_EQ(Scalar(db, u"select Balance from t_Member"_s).toDouble(), balance);
    EXPECT_EQ(trans->RecordCount(), 2 * (OperationsPerTill / 4 * 3) + SharedOrders);
    EXPECT_EQ(Scalar(db, u"select count(*) from t_Order where CashDateTime is null"_s), u"0"_s);
    EXPECT_EQ(
        Scalar(db,
               u"select count(*) from (select OrderID from t_Member_Trans where OrderID between 1 and %1 "
               "group by OrderID having count(*) > 1)"_s.arg(SharedOrders)),
        u"0"_s)
        << "a shared order charged twice";
}

// A till pointed at a server that is not there, or signing in with a password the server refuses, is told
// so at once with the reason, instead of hanging.
TEST(TillRace, AWrongServerOrPasswordFailsQuicklyWithAReason) {
    TFirebirdServer server;
    if (!server.Available()) GTEST_SKIP() << server.Problem().toStdString();
    const QString path = server.Location().mid(server.Location().indexOf(u':') + 1);
    TFirebirdConnectionParams wrongPassword = TFirebirdConnectionParams::ForLocation(server.Location());
    wrongPassword.Password = u"not-the-password"_s;
    const TFirebirdConnectionParams attempts[] = {
        wrongPassword, TFirebirdConnectionParams::ForServer(u"127.0.0.1/1"_s, path),  // nothing listens there
        TFirebirdConnectionParams::ForServer(u"192.0.2.1"_s, path),          // an address that never answers
        TFirebirdConnectionParams::ForLocation(server.Location() + u"x"_s),  // no such file on the server
    };
    for (const TFirebirdConnectionParams& params : attempts) {
        SCOPED_TRACE(params.DatabaseName().toStdString());
        TDmFirebird dm;
        TAnyDBFirebird db;
        db.BindIBDatabase(&dm.IBDatabase1, &dm.IBTransaction1);
        db.SetConnectionParams(params);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(db.OpenConnection());
        EXPECT_LT(timer.elapsed(), 2 * 1000 * TFirebirdConnectionParams::ServerConnectTimeoutSeconds);
        EXPECT_FALSE(db.LastError().isEmpty());
    }
}
