#include <gtest/gtest.h>

#include "model/pointrule.h"
#include "model/putmoneyrules.h"

using namespace Qt::StringLiterals;

TEST(PutMoneyRules, BonusFollowsTheHighestRuleNotAboveTheAmount) {
    TPutMoneyRuleList stored;
    stored.SetAllRules(u"100=10\r\n500=80"_s);
    TPutMoneyRuleList addedOutOfOrder;  // as the settings window adds them before saving
    addedOutOfOrder.AddRule(500, 80);
    addedOutOfOrder.AddRule(100, 10);
    const struct {
        double Amount;
        double Bonus;
    } cases[] = {
        {99, 0},     {100, 10}, {300, 30},   {499, 50},
        {500, 80},   {600, 96}, {1000, 160}, {105, 10},  // 10.5: an exact half goes to the even yuan
        {115, 12},                                       // 11.5
        {100.5, 10},
    };
    for (TPutMoneyRuleList* rules : {&stored, &addedOutOfOrder}) {
        rules->PutMoneyRuleUsed = true;
        for (const auto& c : cases) EXPECT_EQ(rules->GetPresentMoney(c.Amount), c.Bonus) << c.Amount;
        rules->PutMoneyRuleUsed = false;
        EXPECT_EQ(rules->GetPresentMoney(1000), 0);
    }

    TPutMoneyRuleList sevenPercent;
    sevenPercent.PutMoneyRuleUsed = true;
    sevenPercent.AddRule(100, 7);
    EXPECT_EQ(sevenPercent.GetPresentMoney(150), 10);  // a tie, though 150 × 0.07 comes out above 10.5
}

TEST(PutMoneyRules, DisplayRows) {
    const struct {
        int Accept;
        int Present;
        const char16_t* Ratio;
    } cases[] = {
        {100, 10, u"赠送幅度10%"}, {1000, 5, u"赠送幅度0.50%"}, {1000, 1, u"赠送幅度0.10%"},
        {100, 0, u"赠送幅度0%"},   {40, 1, u"赠送幅度2%"},      {1000, 35, u"赠送幅度4%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPutMoneyRule(c.Accept, c.Present).DisplayTexts()[2], QString::fromUtf16(c.Ratio))
            << c.Accept;

    TPutMoneyRuleList rules;
    rules.AddRule(500, 80);
    rules.AddRule(100, 10);
    rules.AddRule(100, 20);
    rules.AddRule(100, 30);
    const QList<QStringList> rows = rules.DisplayRows();
    ASSERT_EQ(rows.size(), 2);  // the three rules for 100 collapse to the first
    EXPECT_EQ(rows[0], (QStringList{u"充100送10"_s, u"实际存入110"_s, u"赠送幅度10%"_s}));
    EXPECT_EQ(rows[1][0], u"充500送80"_s);
    EXPECT_EQ(rules.Rules(0)->PresentMoney, 10);  // rows and rules stand in the same order
    EXPECT_EQ(rules.AcceptMoneyTexts(), (QStringList{u"100"_s, u"500"_s}));
}

TEST(PutMoneyRules, StoredText) {
    const struct {
        const char16_t* Stored;
        const char16_t* Read;
    } cases[] = {
        {u"", u""},
        {u"500=80\r\n100=10\r\n", u"100=10\r\n500=80"},
        {u" 100 = 10 \n\n300=30\r200=20", u"100=10\r\n200=20\r\n300=30"},
        // lines that are no rule: no "=", a missing or non-integer amount, no cash, a negative bonus,
        // amounts beyond any rule
        {u"abc\r\n=5\r\n200=\r\n400=x\r\n1.5=1\r\n0=5\r\n-100=5\r\n300=-1\r\n1000000=1\r\n100=10", u"100=10"},
        // a repeated cash amount keeps its first line
        {u"100=10\r\n500=80\r\n100=20", u"100=10\r\n500=80"},
    };
    for (const auto& c : cases) {
        TPutMoneyRuleList rules;
        rules.AddRule(700, 70);  // replaced, not added to
        rules.SetAllRules(QString::fromUtf16(c.Stored));
        EXPECT_EQ(rules.AllRules(), QString::fromUtf16(c.Read)) << QString::fromUtf16(c.Stored).toStdString();
    }
}

TEST(PointRules, WholeYuanTimesThePointsPerYuan) {
    const struct {
        bool Used;
        int PerYuan;
        double Money;
        int Points;
    } cases[] = {
        {true, 2, 99.99, 198},  // the fraction of a yuan earns nothing
        {true, 2, 0.99, 0},
        {false, 2, 100, 0},
        {true, 0, 100, 0},
        {true, 2, -5, 0},
        {true, -2, 100, 0},
        {true, 2, qQNaN(), 0},
        {true, 1000, 1e12, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        TPointRules rules;
        rules.PointRuleUsed = c.Used;
        rules.PointQtyWhenPutMoney = c.PerYuan;
        EXPECT_EQ(rules.GetPointByPutMoney(c.Money), c.Points) << c.Money << " " << c.PerYuan;
        EXPECT_EQ(rules.GetPointByCheckout(c.Money), 0);
        std::swap(rules.PointQtyWhenPutMoney, rules.PointQtyWhenCheckout);
        EXPECT_EQ(rules.GetPointByCheckout(c.Money), c.Points) << c.Money << " " << c.PerYuan;
        EXPECT_EQ(rules.GetPointByPutMoney(c.Money), 0);
    }
}
