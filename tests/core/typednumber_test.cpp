/*
 * Checks the readers of numbers typed into a box: each returns the value with an empty Error, or
 * zero with a message that names the box.
 */
#include <gtest/gtest.h>

#include "core/typednumber.h"

using namespace Qt::StringLiterals;

// Text is trimmed before reading. Empty text, words, nan, inf and the overflowing 1e999 all get
// the not-a-number message. Finite values above the limit, up to 1e308, get the too-large one,
// while 9999 itself is accepted.
TEST(TypedNumber, RefusesWhatIsNoSensibleFigureNamingTheBox) {
    const QString notANumber = u"“数量”必须是一个数字！"_s;
    const QString tooLarge = u"“数量”不能大于9999！"_s;
    const struct {
        QString Text;
        double Value;
        QString Error;
    } cases[] = {{u"0.5"_s, 0.5, QString()},     {u" 3 "_s, 3, QString()},    {u"9999"_s, 9999, QString()},
                 {u"-2"_s, -2, QString()},       {u"0"_s, 0, QString()},      {QString(), 0, notANumber},
                 {u"abc"_s, 0, notANumber},      {u"nan"_s, 0, notANumber},   {u"inf"_s, 0, notANumber},
                 {u"-inf"_s, 0, notANumber},     {u"1e999"_s, 0, notANumber}, {u"9999.01"_s, 0, tooLarge},
                 {u"1000000000"_s, 0, tooLarge}, {u"1e44"_s, 0, tooLarge},    {u"1e308"_s, 0, tooLarge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        const TTypedNumber number = ReadTypedNumber(c.Text, u"数量"_s, 9999);
        EXPECT_EQ(number.Error, c.Error);
        EXPECT_EQ(number.Accepted(), c.Error.isEmpty());
        EXPECT_EQ(number.Value, c.Value);
    }
}

// Trailing zeros do not count as decimals, so 12.340 passes while 12.345 and 1e-3 fail. Negatives
// and values above the limit each get their own message.
TEST(TypedNumber, AnAmountHasAtMostTwoDecimalsAndIsNotBelowZero) {
    const QString tooFine = u"“单价”最多只能有2位小数！"_s;
    const struct {
        QString Text;
        double Value;
        QString Error;
    } cases[] = {{u"12"_s, 12, QString()},
                 {u"12.3"_s, 12.3, QString()},
                 {u"12.34"_s, 12.34, QString()},
                 {u"12.340"_s, 12.34, QString()},
                 {u" 0.01 "_s, 0.01, QString()},
                 {u"0"_s, 0, QString()},
                 {u"12.345"_s, 0, tooFine},
                 {u"0.005"_s, 0, tooFine},
                 {u"100.005"_s, 0, tooFine},
                 {u"1e-3"_s, 0, tooFine},
                 {u"-0.01"_s, 0, u"“单价”不能小于0！"_s},
                 {u"1000000"_s, 0, u"“单价”不能大于999999！"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        const TTypedNumber amount = ReadTypedAmount(c.Text, u"单价"_s, 999999);
        EXPECT_EQ(amount.Error, c.Error);
        EXPECT_EQ(amount.Value, c.Value);
    }
}
