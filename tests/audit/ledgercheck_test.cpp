/*
 * Tests TLedgerCheck on the sample day that TShopDay writes into a fresh test database. The
 * untouched books pass, each kind of damage made by hand yields exactly the findings of its rule,
 * a finding names its subject and a signed difference, and a period limits what is checked. The
 * helpers reduce a result to sorted rule-and-key pairs and to sorted display texts, so cases
 * compare without depending on the order of the findings.
 */
#include "audit/ledgercheck.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/dataset/dataset.h"
#include "support/shopday.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

using TRuleAndKey = std::pair<TLedgerRule, int>;

// Takes its list by value and returns it sorted, leaving the caller's list as it was.
QStringList Sorted(QStringList ATexts) {
    ATexts.sort();
    return ATexts;
}

// What the owner reads of each finding, in order of the texts.
QStringList Texts(const TLedgerCheckResult& AResult) {
    // One line per finding, as subject | detail | difference. Where DifferenceText is empty, the
    // line ends in "| ", as the counting findings below show.
    QStringList texts;
    for (const TLedgerFinding& finding : AResult.Findings)
        texts << u"%1 | %2 | %3"_s.arg(finding.Subject, finding.Detail,
                                       TLedgerCheck::DifferenceText(finding));
    return Sorted(texts);
}

std::vector<TRuleAndKey> RulesAndKeys(const TLedgerCheckResult& AResult) {
    // The pairs sort by rule, then by key, so the order in which the check reports findings does
    // not matter.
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
    // FDatabase is declared before FDay, so the database exists when the sample day is written
    // into it.
    LedgerCheckTest() : FDay(DB()) {}

    TAnyDBFirebird& DB() { return FDatabase.DB(); }

    // Commits after the statements so that the check reads them.
    void Damage(const QStringList& AStatements) {
        for (const QString& sql : AStatements)
            ASSERT_TRUE(DB().DoExecNonQuery(sql)) << DB().LastError().toStdString();
        ASSERT_TRUE(DB().CommitTrans());
    }

    // Each condition used here matches a single transaction of the sample day.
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
    // Statements is a function because several cases need IDs read from the fixture's database.
    // They are called later against each case's own database, where TShopDay writes the same day
    // and so the same IDs.
    struct TCase {
        const char* Name;
        std::function<QStringList()> Statements;
        std::vector<TRuleAndKey> Expected;
        QStringList Texts;         // subject, detail and difference of each finding
        bool WithinTheDay = true;  // whether a check of the day finds the same
    };
    const TReportPeriod theDay = DayOf(TShopDay::Day());
    const int deduction = TransOf(u"TransType = 2"_s);
    const int afterDeduction = TransOf(u"OrderID = %1"_s.arg(TShopDay::SmallChangeOrder));
    const int lastOfCard = TransOf(u"OrderID = %1"_s.arg(TShopDay::CardOrder));
    const int idleRecharge = TransOf(u"TransType = 1 and MemberID = %1"_s.arg(TShopDay::IdleMember));
    // The IDs of the open order's two lines, which become the finding keys once that order is
    // deleted.
    const int goodsLineOfOpenOrder = DB().DoSelect_ScalarInt(
        u"select OutID from t_Goods_Out where OrderID = %1"_s.arg(TShopDay::OpenOrder));
    const int serviceLineOfOpenOrder = DB().DoSelect_ScalarInt(
        u"select OutID from t_Service_Out where OrderID = %1"_s.arg(TShopDay::OpenOrder));
    // A balance finding's difference is the stored balance less the transactions' sum: raised by
    // 10, it reads 330.50 against 320.50. Deleting the deduction both unbalances the card by
    // -12.30 and breaks the chain at the next transaction, whose before-balance of 537.70 no
    // longer follows 550.00. Deleting the order's card transaction leaves 211.30 against 320.10,
    // and leaves an order paid by card with no transaction, a finding that carries no difference
    // text.
    const std::vector<TCase> cases = {
        {"a balance changed by hand",
         [] { return QStringList{u"update t_Member set Balance = Balance + 10 where MemberID = 3"_s}; },
         {{TLedgerRule::MemberBalance, TShopDay::IdleMember}},
         {u"会员卡号 000003 会员3 | 卡内余额 330.50，流水合计 320.50 | 10.00"_s}},
        {"points changed by hand",
         [] { return QStringList{u"update t_Member set Point = Point - 1 where MemberID = 2"_s}; },
         {{TLedgerRule::MemberPoints, TShopDay::ShortMember}},
         {u"会员卡号 000002 会员2 | 卡内积分 507，充值和消费所得 508 | -1"_s}},
        {"a deduction deleted",
         [&] { return QStringList{u"delete from t_Member_Trans where TransID = %1"_s.arg(deduction)}; },
         {{TLedgerRule::MemberBalance, TShopDay::CardMember}, {TLedgerRule::TransChain, afterDeduction}},
         {u"会员卡号 000001 会员1 | 卡内余额 211.30，流水合计 223.60 | -12.30"_s,
          u"流水 5，会员卡号 000001 会员1 | 变动前余额 537.70，上一笔流水之后 550.00 | -12.30"_s}},
        {"an order's card transaction deleted",
         [&] { return QStringList{u"delete from t_Member_Trans where TransID = %1"_s.arg(lastOfCard)}; },
         {{TLedgerRule::MemberBalance, TShopDay::CardMember},
          {TLedgerRule::OrderCardTrans, TShopDay::CardOrder}},
         {u"会员卡号 000001 会员1 | 卡内余额 211.30，流水合计 320.10 | -108.80"_s,
          u"单号 000002 会员卡号 000001 会员1 | 会员卡支付 108.80，会员卡流水 0 笔 | "_s}},
        {"a transaction's new balance changed",
         [&] {
             // 320.10 less 108.80 is 211.30, so a stored 211.31 breaks only this transaction's own
             // arithmetic, by 0.01.
             return QStringList{
                 u"update t_Member_Trans set NewMoney = NewMoney + 0.01 where TransID = %1"_s.arg(
                     lastOfCard)};
         },
         {{TLedgerRule::TransChain, lastOfCard}},
         {u"流水 6，会员卡号 000001 会员1 | 变动前 320.10，变动 -108.80，变动后 211.31 | 0.01"_s}},
        {"an order's lines deleted",
         [] {
             // Both line tables are emptied for the order, leaving 199.00 due and no lines.
             return QStringList{u"delete from t_Service_Out where OrderID = 4"_s,
                                u"delete from t_Goods_Out where OrderID = 4"_s};
         },
         {{TLedgerRule::OrderWithoutLines, TShopDay::GuestOrder}},
         {u"单号 000004 | 应付 199.00，没有明细 | "_s}},
        {"a line's price changed",
         [] { return QStringList{u"update t_Goods_Out set DiscountedOutPrice = 30 where OrderID = 4"_s}; },
         {{TLedgerRule::OrderLinesMoney, TShopDay::GuestOrder}},
         {u"单号 000004 | 应付 199.00，明细合计 188.00 | 11.00"_s}},
        {"small change raised",
         [] { return QStringList{u"update t_Order set SmallChange = 1.95 where OrderID = 1"_s}; },
         {{TLedgerRule::OrderPayment, TShopDay::SmallChangeOrder}},
         {u"单号 000001 会员卡号 000001 会员1 | 应付 249.55，会员卡+现金+抹零 250.55 | 1.00"_s}},
        {"a split order's share moved to another method",
         [] {
             // Moving a share to another method leaves every total as it was, and no finding is
             // expected.
             return QStringList{u"update t_Payment set MethodID = 3 where OrderID = 4 and MethodID = 2"_s};
         },
         {},
         {}},
        {"a split order's share changed",
         [] { return QStringList{u"update t_Payment set Amount = 21 where OrderID = 4 and MethodID = 2"_s}; },
         {{TLedgerRule::OrderPayment, TShopDay::GuestOrder}},
         {u"单号 000004 | 各支付方式合计 199.50，现金支付栏 198.50 | 1.00"_s}},
        {"a split order's cash column changed with its share",
         [] {
             // With the cash share and the cash column raised together, the methods and the column
             // still agree. The mismatch found is against the amount due: 200.00 paid for 199.00.
             return QStringList{
                 u"update t_Payment set Amount = Amount + 1 where OrderID = 4 and MethodID = 1"_s,
                 u"update t_Order set PayByCash1 = PayByCash1 + 1 where OrderID = 4"_s};
         },
         {{TLedgerRule::OrderPayment, TShopDay::GuestOrder}},
         {u"单号 000004 | 应付 199.00，会员卡+现金+抹零 200.00 | 1.00"_s}},
        {"a recharge's share changed",
         [&] {
             // A recharge's shares must add up to what was received; here they give 301.50 against
             // 300.50.
             return QStringList{
                 u"update t_Payment set Amount = Amount + 1 where Kind = 2 and TransID = %1"_s.arg(
                     idleRecharge)};
         },
         {{TLedgerRule::TransPayment, idleRecharge}},
         {u"流水 %1，会员卡号 000003 会员3 | 各支付方式合计 301.50，实收 300.50 | 1.00"_s.arg(idleRecharge)}},
        {"a guest's order turned into a member's",
         [] { return QStringList{u"update t_Order set MemberID = 3 where OrderID = 4"_s}; },
         {{TLedgerRule::OrderCardTrans, TShopDay::GuestOrder}},
         {u"单号 000004 | 会员卡支付 0.00，会员卡流水 0 笔 | "_s}},
        {"a paid order reopened",
         [] { return QStringList{u"update t_Order set CashDateTime = null where OrderID = 2"_s}; },
         {{TLedgerRule::MemberPoints, TShopDay::CardMember}, {TLedgerRule::StrayCardTrans, lastOfCard}},
         {u"会员卡号 000001 会员1 | 卡内积分 1214，充值和消费所得 998 | 216"_s,
          u"流水 6，会员卡号 000001 会员1 | 扣款 108.80，单号 000002 不存在或没有结账 | "_s}},
        {"an open order deleted without its lines",
         [] { return QStringList{u"delete from t_Order where OrderID = 5"_s}; },
         {{TLedgerRule::LineWithoutOrder, serviceLineOfOpenOrder},
          {TLedgerRule::LineWithoutOrder, goodsLineOfOpenOrder}},
         {u"服务项目明细 8 | 单号 000005 不存在 | "_s, u"商品明细 9 | 单号 000005 不存在 | "_s},
         false},  // an open order's lines have no time yet
        {"a key of 0",
         [] { return QStringList{u"insert into t_Goods_Out (OutID, OrderID, OutQty) values (0, 5, 1)"_s}; },
         {{TLedgerRule::KeyRange, 0}},
         {u"商品明细 | 编号从 0 到 9，应在 1 到 2147483646 之间 | "_s}},
        {"a sub-fen balance, as older versions stored",
         [] { return QStringList{u"update t_Member set Balance = Balance + 0.004 where MemberID = 3"_s}; },
         {},
         {}},
    };
    // Each case gets a fresh database holding the sample day, so one case's damage does not carry
    // into the next.
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TTestDatabase database;
        TShopDay day(database.DB());
        for (const QString& sql : test.Statements())
            ASSERT_TRUE(database.DB().DoExecNonQuery(sql)) << database.DB().LastError().toStdString();
        ASSERT_TRUE(database.DB().CommitTrans());
        const TLedgerCheckResult result = TLedgerCheck::Run(database.DB());
        // If the check does not report the Checked outcome, the case stops here.
        ASSERT_EQ(result.Outcome, TLedgerCheckResult::TOutcome::Checked) << result.Summary().toStdString();
        // Sorted the same way RulesAndKeys sorts, so the comparison ignores order.
        std::vector<TRuleAndKey> expected = test.Expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(RulesAndKeys(result), expected);
        EXPECT_EQ(Texts(result), Sorted(test.Texts)) << Texts(result).join(u" # "_s).toStdString();
        // Only the rules and keys are compared for the day. Cases marked otherwise are found by
        // the whole check alone.
        if (test.WithinTheDay) {
            EXPECT_EQ(RulesAndKeys(TLedgerCheck::Run(database.DB(), theDay)), expected);
        }
    }
}

TEST_F(LedgerCheckTest, AFindingNamesTheMemberAndTheDifference) {
    Damage({u"update t_Member set Balance = Balance - 25.5 where MemberID = 3"_s});
    const TLedgerCheckResult result = TLedgerCheck::Run(DB());
    ASSERT_EQ(result.Findings.size(), 1);
    EXPECT_EQ(result.Findings[0].Subject, u"会员卡号 000003 会员3"_s);
    // The difference is signed: a balance lowered by 25.5 gives -25.5, which the data set shows
    // with two decimals as -25.50.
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

    // Thirty days later there is nothing to check. This has an outcome of its own, with no
    // findings, yet still has a summary to show.
    const TLedgerCheckResult empty = TLedgerCheck::Run(DB(), DayOf(TShopDay::Day() + 30));
    EXPECT_EQ(empty.Outcome, TLedgerCheckResult::TOutcome::NothingInPeriod);
    EXPECT_TRUE(empty.Findings.isEmpty());
    EXPECT_FALSE(empty.Summary().isEmpty());
}

}  // namespace
