#include <gtest/gtest.h>

#include "core/money.h"
#include "payments/paysplit.h"

using namespace Qt::StringLiterals;

namespace {

// IDs of the starting methods in their starting order.
constexpr int Cash = 1, WeChat = 2, Alipay = 3, BankCard = 4;

// The starting methods with Alipay hidden by the owner.
TPayMethodList Methods() {
    TPayMethodList methods;
    QList<TPayMethod> all = methods.All();
    // All() lists the starting methods in ID order from 1, so Alipay's entry is at index Alipay -
    // 1.
    all[Alipay - 1].Hidden = true;
    return TPayMethodList(all);
}

// Example: "1:40.00 2:60.00#42"; a share without a reference adds no # part.
QString SharesText(const TPayShares& AShares) {
    QStringList text;
    for (const TPayShare& share : AShares)
        text << u"%1:%2%3"_s.arg(share.MethodID)
                    .arg(share.Amount, 0, 'f', 2)
                    .arg(share.RefNo.isEmpty() ? QString() : u"#"_s + share.RefNo);
    return text.join(u' ');
}

}  // namespace

// The due is what the card left to pay: a card that paid everything leaves nothing to split.
TEST(PaymentSplit, SplitsTheAmountDueIntoSharesRoundedToTheFen) {
    // An empty choice pays all in cash, and a reference is trimmed. With a second method, its
    // amount comes off the due and the first method takes the rest, listed first: 100 − 60 leaves
    // 40 cash, and 10.1 − 3.03 leaves 7.07. The reference stays on the WeChat share. 0.3 − 0.1
    // comes out as exactly 0.20, 33.333 rounds to 33.33, and a due of 0 is accepted with no shares
    // despite the hidden Alipay and the amount "x".
    const struct {
        double Due;
        TPayChoice Choice;
        QString Shares;
    } cases[] = {
        {88, {}, u"1:88.00"_s},
        {88, {WeChat, 0, {}, u" 4200001234 "_s}, u"2:88.00#4200001234"_s},
        {100, {Cash, WeChat, u"60"_s, u"42"_s}, u"1:40.00 2:60.00#42"_s},
        {10.1, {BankCard, Cash, u"3.03"_s, {}}, u"4:7.07 1:3.03"_s},
        {0.3, {WeChat, Cash, u"0.1"_s, {}}, u"2:0.20 1:0.10"_s},
        {39.5, {WeChat, 0, {}, {}}, u"2:39.50"_s},     // the rest of 100.00 after 60.50 from the card
        {0, {Alipay, Alipay, u"x"_s, {}}, QString()},  // the card paid it all: nothing is chosen
        {33.333, {}, u"1:33.33"_s},
    };
    for (const auto& c : cases) {
        const TPaySplit split = TPaymentSplit::Split(c.Due, c.Choice, Methods());
        EXPECT_TRUE(split.Accepted()) << split.Error.toStdString();
        EXPECT_EQ(SharesText(split.Shares), c.Shares) << c.Due;
        // Skipped for a zero due, which has no shares to sum.
        if (split.Accepted() && c.Due > 0) {
            EXPECT_EQ(TPaymentSplit::Sum(split.Shares), RoundMoney(c.Due)) << "the shares add up to the due";
        }
    }
}

// At a due of 100, each bad choice gives its box, its message and no shares. An unknown ID such as
// 9 is refused like a hidden method and named by its number. A second amount over the due is
// refused as too large, while 100 or 0 fails the check that it lies strictly between 0 and the
// due.
TEST(PaymentSplit, RefusesABadSplitNamingTheBox) {
    // An 81-character reference; only the box it is refused on is checked, at the end.
    const QString refNo81 = QString(81, u'9');
    const struct {
        TPayChoice Choice;
        QString Box, Error;
    } cases[] = {
        {{Alipay}, u"支付方式"_s, u"“支付方式”中的“支付宝”已停用，请重新选择！"_s},
        {{9}, u"支付方式"_s, u"“支付方式”中的“9”已停用，请重新选择！"_s},
        {{Cash, Alipay, u"10"_s}, u"第二种方式"_s, u"“第二种方式”中的“支付宝”已停用，请重新选择！"_s},
        {{Cash, Cash, u"10"_s}, u"第二种方式"_s, u"“第二种方式”不能和“支付方式”相同！"_s},
        {{Cash, WeChat, u"abc"_s}, u"第二种方式金额"_s, u"“第二种方式金额”必须是一个数字！"_s},
        {{Cash, WeChat, u"-5"_s}, u"第二种方式金额"_s, u"“第二种方式金额”不能小于0！"_s},
        {{Cash, WeChat, u"10.005"_s}, u"第二种方式金额"_s, u"“第二种方式金额”最多只能有2位小数！"_s},
        {{Cash, WeChat, u"120"_s}, u"第二种方式金额"_s, u"“第二种方式金额”不能大于100！"_s},
        {{Cash, WeChat, u"100"_s}, u"第二种方式金额"_s, u"“第二种方式金额”必须大于0并小于应付的100.00！"_s},
        {{Cash, WeChat, u"0"_s}, u"第二种方式金额"_s, u"“第二种方式金额”必须大于0并小于应付的100.00！"_s},
        {{WeChat, 0, {}, u"单号💅"_s}, u"交易单号"_s, u"交易单号中的“💅”无法保存，请改用其他字符。"_s},
    };
    for (const auto& c : cases) {
        const TPaySplit split = TPaymentSplit::Split(100, c.Choice, Methods());
        EXPECT_EQ(split.Box, c.Box) << c.Error.toStdString();
        EXPECT_EQ(split.Error, c.Error);
        EXPECT_TRUE(split.Shares.isEmpty());
    }
    EXPECT_EQ(TPaymentSplit::Split(100, {WeChat, 0, {}, refNo81}, Methods()).Box, u"交易单号"_s);
}
