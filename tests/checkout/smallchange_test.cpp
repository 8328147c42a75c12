/*
 * Checks the arithmetic behind the small-change window: which cash and waived amounts are offered
 * for an amount due, how one box is derived from the other, which entries are refused and with
 * which message, and how the waived amount is taken to the fen. In Complement and Waived, text
 * that is not a finite number counts as 0.
 */
#include <gtest/gtest.h>

#include "checkout/smallchange.h"

using namespace Qt::StringLiterals;

TEST(SmallChange, OffersEachAmountOnce) {
    // For 123.45 the waived offers bring the amount down to 123.00 and 120.00, and the cash list
    // adds the amount itself.
    EXPECT_EQ(TSmallChange::SmallChangeOffers(123.45), QStringList({u"0.45"_s, u"3.45"_s}));
    EXPECT_EQ(TSmallChange::NewMoneyOffers(123.45), QStringList({u"120.00"_s, u"123.00"_s, u"123.45"_s}));
    EXPECT_EQ(TSmallChange::SmallChangeOffers(-7.5), QStringList({u"-0.50"_s, u"-2.50"_s, u"-7.50"_s}))
        << "a negative amount keeps its sign";
    // A whole amount has nothing to waive, so its own figure is the only cash offer.
    EXPECT_EQ(TSmallChange::NewMoneyOffers(40), QStringList({u"40.00"_s}));
}

TEST(SmallChange, OneBoxFollowsTheOther) {
    EXPECT_EQ(TSmallChange::Complement(123.45, u"120"_s), u"3.45"_s);
    // Cash of -2.00 gives 123.45 - (-2.00) = 125.45 waived.
    EXPECT_EQ(TSmallChange::Complement(123.45, u"-2.00"_s), u"125.45"_s);
    EXPECT_EQ(TSmallChange::Complement(123.45, u"12a"_s), u"123.45"_s) << "half-typed text counts as 0";
    EXPECT_EQ(TSmallChange::Complement(123.45, u"inf"_s), u"123.45"_s);
}

// Cash from 0 to the amount due, so that what is waived stays between 0 and the amount due as well.
TEST(SmallChange, RefusesCashAboveTheAmountDueNegativeFiguresAndFiguresThatAreNone) {
    const QString tooMuch = u"不能多收客人钱，请重新输入。"_s;
    const struct {
        QString NewMoney, SmallChange, Refusal;
    } cases[] = {
        {u"120.00"_s, u"3.45"_s, QString()},
        {u"123.45"_s, u"0.00"_s, QString()},
        {u"0"_s, u"123.45"_s, QString()},
        {u"125"_s, u"0"_s, tooMuch},
        {u"-50"_s, u"173.45"_s, u"“实收金额”不能小于0！"_s},
        {u"125"_s, u"-1.55"_s, u"“抹掉零头”不能小于0！"_s},
        {u"31.995"_s, u"91.455"_s, u"“实收金额”最多只能有2位小数！"_s},
        {u"abc"_s, u"0"_s, u"“实收金额”必须是一个数字！"_s},
        {u"nan"_s, u"0"_s, u"“实收金额”必须是一个数字！"_s},
        {u"100"_s, u"inf"_s, u"“抹掉零头”必须是一个数字！"_s},
        {u"-1e300"_s, u"1e300"_s, u"“实收金额”不能小于0！"_s},
    };
    // Each pair sums to 123.45 except 125/0. For 125/-1.55 the negative waived amount is reported
    // rather than the cash above the amount due, so that check comes first.
    for (const auto& c : cases)
        EXPECT_EQ(TSmallChange::Refusal(u"123.45"_s, c.NewMoney, c.SmallChange), c.Refusal)
            << c.NewMoney.toStdString();
}

TEST(SmallChange, TheWaivedAmountIsTakenToTheFen) {
    EXPECT_EQ(TSmallChange::Waived(u"123.45"_s, u"120"_s), 3.45) << "not 3.4500000000000028";
    // As plain doubles, 0.30 - 0.1 is 0.19999999999999998. Taking it to the fen makes it equal
    // 0.2.
    EXPECT_EQ(TSmallChange::Waived(u"0.30"_s, u"0.1"_s), 0.2);
    EXPECT_EQ(TSmallChange::Waived(u"123.45"_s, u"12a"_s), 123.45);
}
