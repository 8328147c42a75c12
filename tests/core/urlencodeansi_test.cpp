#include <gtest/gtest.h>

#include "core/ansi.h"
#include "core/urlencodeansi.h"

using namespace Qt::StringLiterals;

TEST(UrlEncodeAnsi, KeepsTheQuerySafeSetAndEscapesEveryOtherByte) {
    const struct {
        QByteArray Ansi;
        QString Encoded;
    } cases[] = {
        {"AZaz09%&*+-./:@", u"AZaz09%&*+-./:@"_s},
        {"Nail Shop", u"Nail%20Shop"_s},
        {"a=b?c#d_e~", u"a%3Db%3Fc%23d%5Fe%7E"_s},
        {Ansi::Encode(u"丽人 美甲"), u"%C0%F6%C8%CB%20%C3%C0%BC%D7"_s},
        // The byte after a lead byte belongs to its character, even when it is a letter.
        {"\x81"
         "A\x81",
         u"%81%41%81"_s},
        {"\n", u"%0A"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlEncodeAnsi(c.Ansi), c.Encoded) << c.Ansi.toHex().toStdString();
}
