#include <gtest/gtest.h>

#include "core/typednumber.h"

using namespace Qt::StringLiterals;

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
