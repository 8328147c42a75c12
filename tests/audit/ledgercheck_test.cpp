#include "audit/ledgercheck.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/dataset/dataset.h"
#include "support/shopday.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

using TRuleAndKey = std::pair<TLedgerRule, int>;

std::vector<TRuleAndKey> RulesAndKeys(const TLedgerCheckResult& AResult) {
    std::vector<TRuleAndKey> found;
    for (const TLedgerFinding& finding : AResult.Findings) found.emplace_back(finding.Rule, finding.Key);
    std::sort(found.begin(), found.end());
    return found;
}

TReportPeriod DayOf(TDateTime ATime) {
    const QDate day = DateTimeToQDateTime(ATime).date();
    return {day, day};
}

class LedgerCheckTest : public ::testing::Test {
protected:
    LedgerCheckTest() : FDay(DB()) {}

    TAnyDBFirebird& DB() { return FDatabase.DB(); }

    void Damage(const QStringList& AStatements) {
        for (const QString& sql : AStatements)
            ASSERT_TRUE(DB().DoExecNonQuery(sql)) << DB().LastError().toStdString();
        ASSERT_TRUE(DB().CommitTrans());
    }

    int TransOf(const QString& ACondition) {
        return DB().DoSelect_ScalarInt(u"select TransID from t_Member_Trans where "_s + ACondition);
    }

    TTestDatabase FDatabase;
    TShopDay FDay;
};

TEST_F(LedgerCheckTest, TheBooksTheProgramWritesAreSound) {
    const TLedgerCheckResult whole = TLedgerCheck::Run(DB());
    EXPECT_TRUE(whole.Sound()) << whole.Summary().toStdString() << " "
                               << (whole.Findings.isEmpty() ? "" : whole.Findings[0].Detail.toStdString());
    EXPECT_EQ(whole.MemberCount, 3);
    EXPECT_EQ(whole.OrderCount, 4);
    EXPECT_EQ(whole.TransCount, 7);
    EXPECT_TRUE(TLedgerCheck::Run(DB(), DayOf(TShopDay::Day())).Sound());
}

// Each kind of damage is found, and nothing else is.
TEST_F(LedgerCheckTest, EachDamageIsFoundExactly) {
    struct TCase {
        const char* Name;
        std::function<QStringList()> Statements;
        std::vector<TRuleAndKey> Expected;
    };
    const int deduction = TransOf(u"TransType = 2"_s);
    const int afterDeduction = TransOf(u"OrderID = %1"_s.arg(TShopDay::SmallChangeOrder));
    const int lastOfCard = TransOf(u"OrderID = %1"_s.arg(TShopDay::CardOrder));
    const int goodsLineOfOpenOrder = DB().DoSelect_ScalarInt(
        u"select OutID from t_Goods_Out where OrderID = %1"_s.arg(TShopDay::OpenOrder));
    const int serviceLineOfOpenOrder = DB().DoSelect_ScalarInt(
        u"select OutID from t_Service_Out where OrderID = %1"_s.arg(TShopDay::OpenOrder));
    const std::vector<TCase> cases = {
        {"a balance changed by hand",
         [] { return QStringList{u"update t_Member set Balance = Balance + 10 where MemberID = 3"_s}; },
         {{TLedgerRule::MemberBalance, TShopDay::IdleMember}}},
        {"points changed by hand",
         [] { return QStringList{u"update t_Member set Point = Point - 1 where MemberID = 2"_s}; },
         {{TLedgerRule::MemberPoints, TShopDay::ShortMember}}},
        {"a deduction deleted",
         [&] { return QStringList{u"delete from t_Member_Trans where TransID = %1"_s.arg(deduction)}; },
         {{TLedgerRule::MemberBalance, TShopDay::CardMember}, {TLedgerRule::TransChain, afterDeduction}}},
        {"an order's card transaction deleted",
         [&] { return QStringList{u"delete from t_Member_Trans where TransID = %1"_s.arg(lastOfCard)}; },
         {{TLedgerRule::MemberBalance, TShopDay::CardMember},
          {TLedgerRule::OrderCardTrans, TShopDay::CardOrder}}},
        {"a transaction's new balance changed",
         [&] {
             return QStringList{
                 u"update t_Member_Trans set NewMoney = NewMoney + 0.01 where TransID = %1"_s.arg(
                     lastOfCard)};
         },
         {{TLedgerRule::TransChain, lastOfCard}}},
        {"an order's lines deleted",
         [] {
             return QStringList{u"delete from t_Service_Out where OrderID = 4"_s,
                                u"delete from t_Goods_Out where OrderID = 4"_s};
         },
         {{TLedgerRule::OrderWithoutLines, TShopDay::GuestOrder}}},
        {"a line's price changed",
         [] { return QStringList{u"update t_Goods_Out set DiscountedOutPrice = 30 where OrderID = 4"_s}; },
         {{TLedgerRule::OrderLinesMoney, TShopDay::GuestOrder}}},
        {"small change raised",
         [] { return QStringList{u"update t_Order set SmallChange = 1.95 where OrderID = 1"_s}; },
         {{TLedgerRule::OrderPayment, TShopDay::SmallChangeOrder}}},
        {"a split order's share moved to another method",
         [] {
             return QStringList{u"update t_Payment set MethodID = 3 where OrderID = 4 and MethodID = 2"_s};
         },
         {}},
        {"a split order's share changed",
         [] { return QStringList{u"update t_Payment set Amount = 21 where OrderID = 4 and MethodID = 2"_s}; },
         {{TLedgerRule::OrderPayment, TShopDay::GuestOrder}}},
        {"a split order's cash column changed with its share",
         [] {
             return QStringList{
                 u"update t_Payment set Amount = Amount + 1 where OrderID = 4 and MethodID = 1"_s,
                 u"update t_Order set PayByCash1 = PayByCash1 + 1 where OrderID = 4"_s};
         },
         {{TLedgerRule::OrderPayment, TShopDay::GuestOrder}}},
        {"a guest's order turned into a member's",
         [] { return QStringList{u"update t_Order set MemberID = 3 where OrderID = 4"_s}; },
         {{TLedgerRule::OrderCardTrans, TShopDay::GuestOrder}}},
        {"a paid order reopened",
         [] { return QStringList{u"update t_Order set CashDateTime = null where OrderID = 2"_s}; },
         {{TLedgerRule::MemberPoints, TShopDay::CardMember}, {TLedgerRule::StrayCardTrans, lastOfCard}}},
        {"an open order deleted without its lines",
         [] { return QStringList{u"delete from t_Order where OrderID = 5"_s}; },
         {{TLedgerRule::LineWithoutOrder, serviceLineOfOpenOrder},
          {TLedgerRule::LineWithoutOrder, goodsLineOfOpenOrder}}},
        {"a key of 0",
         [] { return QStringList{u"insert into t_Goods_Out (OutID, OrderID, OutQty) values (0, 5, 1)"_s}; },
         {{TLedgerRule::KeyRange, 0}}},
        {"a sub-fen balance, as older versions stored",
         [] { return QStringList{u"update t_Member set Balance = Balance + 0.004 where MemberID = 3"_s}; },
         {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TTestDatabase database;
        TShopDay day(database.DB());
        for (const QString& sql : test.Statements())
            ASSERT_TRUE(database.DB().DoExecNonQuery(sql)) << database.DB().LastError().toStdString();
        ASSERT_TRUE(database.DB().CommitTrans());
        const TLedgerCheckResult result = TLedgerCheck::Run(database.DB());
        ASSERT_EQ(result.Outcome, TLedgerCheckResult::TOutcome::Checked) << result.Summary().toStdString();
        std::vector<TRuleAndKey> expected = test.Expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(RulesAndKeys(result), expected);
    }
}

TEST_F(LedgerCheckTest, AFindingNamesTheMemberAndTheDifference) {
    Damage({u"update t_Member set Balance = Balance - 25.5 where MemberID = 3"_s});
    const TLedgerCheckResult result = TLedgerCheck::Run(DB());
    ASSERT_EQ(result.Findings.size(), 1);
    EXPECT_EQ(result.Findings[0].Subject, u"会员卡号 000003 会员3"_s);
    EXPECT_DOUBLE_EQ(result.Findings[0].Difference, -25.5);
    const std::unique_ptr<TDataSet> rows = TLedgerCheck::FindingsDataSet(result.Findings);
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->RowValue(0, rows->FieldByName(u"Difference"_s)->FieldNo()).toString(), u"-25.50"_s);
    EXPECT_TRUE(result.Summary().startsWith(u"发现 1 处问题"_s));
}

// Within a period: the members who used their card then, and the orders and transactions of its days; the
// balance before the period counts as the chain's start.
TEST_F(LedgerCheckTest, APeriodChecksWhatHappenedInIt) {
    const TReportPeriod day = DayOf(TShopDay::Day());
    Damage({u"update t_Member set Balance = Balance + 1 where MemberID = 3"_s});
    EXPECT_EQ(RulesAndKeys(TLedgerCheck::Run(DB(), day)),
              (std::vector<TRuleAndKey>{{TLedgerRule::MemberBalance, TShopDay::IdleMember}}));

    const TLedgerCheckResult empty = TLedgerCheck::Run(DB(), DayOf(TShopDay::Day() + 30));
    EXPECT_EQ(empty.Outcome, TLedgerCheckResult::TOutcome::NothingInPeriod);
    EXPECT_TRUE(empty.Findings.isEmpty());
    EXPECT_FALSE(empty.Summary().isEmpty());
}

}  // namespace
