/*
 * Checks the Ansi conversions between QString and a double-byte code page. These cover round
 * trips, one question mark for each character the page lacks, byte counts, cutting text to a byte
 * budget without splitting a character, and decoding that starts clean after bad bytes.
 */
#include <gtest/gtest.h>

#include "core/ansi.h"

using namespace Qt::StringLiterals;

namespace {

const QString Smile = u"😀"_s;
// A high surrogate with no low surrogate after it.
const QString LoneSurrogate = QString(QChar(0xD83D));

TEST(AnsiTest, EncodesToTheCodePageAndBack) {
    const QString Text = u"张三abc，会员卡￥12.50€"_s;
    const QByteArray Bytes = Ansi::Encode(Text);
    // The two Chinese characters take two bytes each, followed by the ASCII letters one byte each.
    EXPECT_TRUE(
        Bytes.startsWith("\xD5\xC5\xC8\xFD"
                         "abc"));
    EXPECT_EQ(Ansi::Decode(Bytes), Text);
    // A literal question mark can be encoded, so CanEncode tells it apart from a replaced
    // character.
    EXPECT_TRUE(Ansi::CanEncode(Text + u"?"_s));
}

TEST(AnsiTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    const struct {
        QString Text;
        QByteArray Expected;
    } Cases[] = {
        {u"a"_s + Smile + u"b"_s, "a?b"},
        {u"a"_s + LoneSurrogate, "a?"},
        {LoneSurrogate + u"b"_s, "?b"},
        {u"x\u00ADy"_s, "x?y"},  // soft hyphen, which the system converter would drop
        {u"ก"_s, "?"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Expected.toStdString());
        // A surrogate pair, whole or broken, becomes a single question mark.
        EXPECT_EQ(Ansi::Encode(C.Text), C.Expected);
        EXPECT_FALSE(Ansi::CanEncode(C.Text));
    }
}

TEST(AnsiTest, ByteLengthCountsCodePageBytes) {
    const struct {
        QString Text;
        int Expected;
    } Cases[] = {
        {u""_s, 0}, {u"abc"_s, 3}, {u"张三abc"_s, 7}, {u"€"_s, 1}, {Smile, 1}, {u"中"_s + LoneSurrogate, 3},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        EXPECT_EQ(Ansi::ByteLength(C.Text), C.Expected);
        // Encoding gives exactly as many bytes as ByteLength counts.
        EXPECT_EQ(Ansi::Encode(C.Text).size(), C.Expected);
    }
}

TEST(AnsiTest, LeftBytesNeverSplitsACharacter) {
    const QString Eleven = u"一二三四五六七八九十百"_s;
    const struct {
        QString Text;
        int MaxBytes;
        QString Expected;
    } Cases[] = {
        {Eleven, 20, Eleven.left(10)},
        {Eleven, 21, Eleven.left(10)},
        {Eleven, 22, Eleven},
        {u"ab张三"_s, 3, u"ab"_s},
        {u"ab张三"_s, 4, u"ab张"_s},
        {u"ab"_s, 0, u""_s},
        {u"a"_s + Smile + u"b"_s, 1, u"a"_s},
        {u"a"_s + Smile + u"b"_s, 2, u"a"_s + Smile},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text.toStdString() + " / " + std::to_string(C.MaxBytes));
        EXPECT_EQ(Ansi::LeftBytes(C.Text, C.MaxBytes), C.Expected);
    }
}

TEST(AnsiTest, InvalidBytesDecodeWithoutLeakingIntoTheNextText) {
    EXPECT_EQ(Ansi::Decode("\x81\x20"), u"\uFFFD "_s);
    // The result is discarded. What matters is that the next call starts clean.
    Ansi::Decode("ab\xD5");  // cut off after the lead byte of a double-byte character
    EXPECT_EQ(Ansi::Decode("a"), u"a"_s);
}

}  // namespace
