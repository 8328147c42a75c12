#include <gtest/gtest.h>

#include "checkout/smallchange.h"

using namespace Qt::StringLiterals;

TEST(SmallChange, OffersEachAmountOnce) {
    EXPECT_EQ(TSmallChange::SmallChangeOffers(123.45), QStringList({u"0.45"_s, u"3.45"_s}));
    EXPECT_EQ(TSmallChange::NewMoneyOffers(123.45), QStringList({u"120.00"_s, u"123.00"_s, u"123.45"_s}));
    EXPECT_EQ(TSmallChange::SmallChangeOffers(-7.5), QStringList({u"-0.50"_s, u"-2.50"_s, u"-7.50"_s}))
        << "a negative amount keeps its sign";
    EXPECT_EQ(TSmallChange::NewMoneyOffers(40), QStringList({u"40.00"_s}));
}

TEST(SmallChange, OneBoxFollowsTheOther) {
    EXPECT_EQ(TSmallChange::Complement(123.45, u"120"_s), u"3.45"_s);
    EXPECT_EQ(TSmallChange::Complement(123.45, u"-2.00"_s), u"125.45"_s);
    EXPECT_EQ(TSmallChange::Complement(123.45, u"12a"_s), u"123.45"_s) << "half-typed text counts as 0";
    EXPECT_EQ(TSmallChange::Complement(123.45, u"inf"_s), u"123.45"_s);
}

TEST(SmallChange, RefusesCashAboveTheAmountDueAndFiguresThatAreNone) {
    const QString tooMuch = u"不能多收客人钱，请重新输入。"_s;
    const struct {
        QString NewMoney, SmallChange, Refusal;
    } cases[] = {
        {u"120.00"_s, u"3.45"_s, QString()},
        {u"123.45"_s, u"0.00"_s, QString()},
        {u"0"_s, u"123.45"_s, QString()},
        {u"-5"_s, u"128.45"_s, QString()},
        {u"125"_s, u"-1.55"_s, tooMuch},
        {u"abc"_s, u"0"_s, u"“实收金额”必须是一个数字！"_s},
        {u"nan"_s, u"0"_s, u"“实收金额”必须是一个数字！"_s},
        {u"100"_s, u"inf"_s, u"“抹掉零头”必须是一个数字！"_s},
        {u"-1e300"_s, u"1e300"_s, u"“实收金额”不能小于-999999.99！"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSmallChange::Refusal(u"123.45"_s, c.NewMoney, c.SmallChange), c.Refusal)
            << c.NewMoney.toStdString();
}
