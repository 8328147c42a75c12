/*
 * Tests TSys loading row 1 of t_Sys into its own fields and into the recharge and point rule
 * objects it is given by reference. It also covers a missing row, a dropped connection, flags kept
 * in the registry, and the server clock it caches. Most tests rewrite row 1 through Set and then
 * call LoadFromDB. Values a test does not set come from the row in the test database.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/clock.h"
#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "model/sys.h"
#include "platform/registrystore.h"
#include "settings/passwordrules.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

class SysTest : public ::testing::Test {
protected:
    void Set(const QString& AAssignments) {
        // AAssignments is placed after "set", so it must be a comma-separated list of column
        // assignments for row 1.
        ASSERT_TRUE(
            FDatabase.DB().DoExecNonQuery(u"update t_Sys set "_s + AAssignments + u" where SysID=1"_s))
            << FDatabase.DB().LastError().toStdString();
    }

    TTestDatabase FDatabase;
    TPutMoneyRuleList FPutMoneyRules;
    TPointRules FPointRules;
    // FSys keeps references to the rule objects, which are declared, and so constructed, before
    // it.
    TSys FSys{FDatabase.DB(), FPutMoneyRules, FPointRules, QRect(0, 0, 1000, 800)};
};

}  // namespace

TEST_F(SysTest, LoadsTheSettingsRow) {
    Set(u"Club_Name='丽人美甲', Club_Tel='0571-1234', Printer_Name='POS58', Paper_Top=2, "
        "Is_Print_CheckOut=1, ALLOW_DEDUCT_SERVICE_MONEY=1, ALLOW_DEDUCT_GOODS_MONEY=2, Backup_Interval_Minutes=30"_s);
    FSys.LoadFromDB();
    EXPECT_EQ(FSys.ClubName, u"丽人美甲"_s);
    EXPECT_EQ(FSys.ClubTel, u"0571-1234"_s);
    // BossPwd and PaperBottom were not set here, so they show the test row's own values.
    EXPECT_EQ(FSys.BossPwd, u"8888"_s);
    EXPECT_EQ(FSys.PrinterName, u"POS58"_s);
    EXPECT_EQ(FSys.PaperTop, 2);
    EXPECT_EQ(FSys.PaperBottom, 1);
    EXPECT_TRUE(FSys.IsPrintCheckOut);
    EXPECT_TRUE(FSys.AllowDeductServiceMoney);
    EXPECT_FALSE(FSys.AllowDeductGoodsMoney);  // only 1 counts as set
    EXPECT_EQ(FSys.BackupIntervalMinutes, 30);
}

TEST_F(SysTest, FillsTheRechargeAndPointRules) {
    Set(u"PutMoney_Rule='500=80'||ascii_char(13)||ascii_char(10)||'100=10', PutMoney_Rule_Used=1, "
        "Point_Rule_Used=1, Point_Qty_When_PutMoney=2, Point_Qty_When_Checkout=3"_s);
    FSys.LoadFromDB();
    // LoadFromDB fills the rule objects it was given, and the recharge rules are read back sorted
    // by amount.
    EXPECT_TRUE(FPutMoneyRules.PutMoneyRuleUsed);
    EXPECT_EQ(FPutMoneyRules.AllRules(), u"100=10\r\n500=80"_s);
    EXPECT_TRUE(FPointRules.PointRuleUsed);
    EXPECT_EQ(FPointRules.PointQtyWhenPutMoney, 2);
    EXPECT_EQ(FPointRules.PointQtyWhenCheckout, 3);

    // A reload replaces the rules rather than adding to them.
    Set(u"PutMoney_Rule='200=30', PutMoney_Rule_Used=2, Point_Rule_Used=0"_s);
    FSys.LoadFromDB();
    // A stored 2 does not count as set, just as with ALLOW_DEDUCT_GOODS_MONEY.
    EXPECT_FALSE(FPutMoneyRules.PutMoneyRuleUsed);
    EXPECT_EQ(FPutMoneyRules.AllRules(), u"200=30"_s);
    EXPECT_FALSE(FPointRules.PointRuleUsed);
}

TEST_F(SysTest, PaperIsNeverNarrowerThan25) {
    // Widths under 25 are raised to 25; 25 and above load as stored.
    for (const auto& [stored, loaded] : {std::pair{0, 25}, {24, 25}, {25, 25}, {40, 40}}) {
        Set(u"Paper_Width="_s + QString::number(stored));
        FSys.LoadFromDB();
        EXPECT_EQ(FSys.PaperWidth, loaded) << stored;
    }
}

TEST_F(SysTest, MissingRowLoadsDefaults) {
    ASSERT_TRUE(FDatabase.DB().DoExecNonQuery(u"delete from t_Sys where SysID=1"_s));
    FSys.ClubName = u"old"_s;
    // Without a row, every field goes back to its default, clearing the club name set before.
    FSys.LoadFromDB();
    EXPECT_EQ(FSys.ClubName, QString());
    EXPECT_EQ(FSys.PaperWidth, 25);
    EXPECT_FALSE(FSys.AllowDeductServiceMoney);
}

TEST_F(SysTest, AFailedReadKeepsTheSettingsLastLoaded) {
    // The first load reads the test row's password "8888" and width 35.
    ASSERT_TRUE(FSys.LoadFromDB());
    FDatabase.DB().CloseConnection();  // a dropped connection
    EXPECT_FALSE(FSys.LoadFromDB());
    EXPECT_EQ(FSys.BossPwd, u"8888"_s);
    EXPECT_EQ(FSys.PaperWidth, 35);
    // The owner gate still opens on the settings kept from the last good load.
    EXPECT_TRUE(TPasswordRules::OwnerGateOpens(FSys, u"8888"_s));
}

TEST_F(SysTest, TheOwnerGateStaysShutWhileNoSettingsWereEverRead) {
    FDatabase.DB().CloseConnection();
    EXPECT_FALSE(FSys.LoadFromDB());
    // No settings were ever loaded, so the gate refuses every text, including whatever BossPwd
    // holds.
    for (const QString& typed : {QString(), FSys.BossPwd, u"8888"_s})
        EXPECT_FALSE(TPasswordRules::OwnerGateOpens(FSys, typed)) << typed.toStdString();
}

TEST(SysRegistry, GuideFlagsRoundTrip) {
    QTemporaryDir folder;
    TRegistryStore::SetLocationForTests(folder.path());
    // A database object with no connection is enough here, because only the registry is read and
    // written.
    TAnyDB noDatabase;
    TPutMoneyRuleList putMoneyRules;
    TPointRules pointRules;
    TSys first(noDatabase, putMoneyRules, pointRules, QRect(0, 0, 1000, 800));
    // Each TSys is initialised before its registry is saved or loaded.
    first.Init();
    first.GoodsTypeGuideVisible = true;
    first.SaveToReg();
    TSys second(noDatabase, putMoneyRules, pointRules, QRect(0, 0, 1000, 800));
    second.Init();
    second.LoadFromReg();
    EXPECT_TRUE(second.GoodsTypeGuideVisible);
    EXPECT_FALSE(second.ServiceTypeGuideVisible);
    // The store location is reset so that later tests use the default place.
    TRegistryStore::SetLocationForTests(QString());
}

namespace {

// Answers the server time and counts how often it was asked.
class TClockDB : public TAnyDB {
public:
    TDateTime Answer = 0;
    int Asked = 0;
    // Counts each call, so the test can tell a cached time from a fresh query.
    TDateTime GetServerDateTime() override {
        ++Asked;
        return Answer;
    }
};

}  // namespace

TEST(SysServerClock, FetchedOnceThenAdvancedByTheTickCounterAcrossAWrap) {
    TManualClock clock;
    TScopedClock scoped(clock);
    TClockDB db;
    TPutMoneyRuleList putMoneyRules;
    TPointRules pointRules;
    TSys sys(db, putMoneyRules, pointRules, QRect(0, 0, 1000, 800));

    // An answer of 0 is not cached, so the next call queries the database again.
    EXPECT_EQ(sys.GetServerDateTime(), 0);  // the server did not answer: ask again next time
    db.Answer = EncodeDateTime(2026, 12, 12, 10, 0, 0);
    // 0xFFFFFFFF − 295 lies 296 ticks short of the 2^32 wrap.
    clock.Ticks = 0xFFFFFFFFu - 295;  // 296 ms before the counter wraps
    EXPECT_DOUBLE_EQ(sys.GetServerDateTime(), db.Answer);
    EXPECT_EQ(db.Asked, 2);

    clock.Ticks = 704;
    // From there to 704 is 296 + 704 = 1000 ms across the wrap. That adds 1000 / 86400000 of a day
    // to the cached time without asking the database again.
    EXPECT_NEAR(sys.ServerDateTime(), db.Answer + 1000.0 / 86400000.0, 1e-10);
    EXPECT_EQ(db.Asked, 2);
}
