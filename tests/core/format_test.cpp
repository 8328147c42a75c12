/*
 * Checks the printf-like Format and the pattern-based FormatFloat and FormatDateTime against
 * tables of pattern, input and expected text. The cases fix how numbers round: half away from zero
 * on the written decimal, not on the binary value. They also fix when %g switches to exponent
 * form, how widths count characters, and that directives Format cannot fill stay in the output as
 * written.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/format.h"

using namespace Qt::StringLiterals;

namespace {

struct TFormatCase {
    QString Format;
    QVariantList Args;
    QString Expected;
};

// Each check is traced with its format string, so a failing row names itself among the many.
void ExpectFormats(std::initializer_list<TFormatCase> ACases) {
    for (const TFormatCase& C : ACases) {
        SCOPED_TRACE(C.Format.toStdString());
        EXPECT_EQ(Format(C.Format, C.Args), C.Expected);
    }
}

// %g keeps at most 15 significant digits and drops trailing zeros. So 0.1 + 0.2 prints 0.3, and
// 999999999999999.9 rounds at the fifteenth digit to 1E15. Exponent form uses an upper-case E with
// no plus sign or padding and is used from 1E15 upward and below 0.0001. Negative zero prints 0.
TEST(FormatTest, GeneralNumbersUseTheShortestFormWithFifteenDigits) {
    ExpectFormats({
        {u"%g"_s, {1.0}, u"1"_s},
        {u"%g"_s, {0.5}, u"0.5"_s},
        {u"%g"_s, {2.25}, u"2.25"_s},
        {u"%g"_s, {0.1 + 0.2}, u"0.3"_s},
        {u"%g"_s, {-2.5}, u"-2.5"_s},
        {u"%g"_s, {0.0}, u"0"_s},
        {u"%g"_s, {-0.0}, u"0"_s},
        {u"%g"_s, {1234567.0}, u"1234567"_s},
        {u"%g"_s, {123456789012345.0}, u"123456789012345"_s},
        {u"%g"_s, {999999999999999.9}, u"1E15"_s},
        {u"%g"_s, {1e15}, u"1E15"_s},
        {u"%g"_s, {1e20}, u"1E20"_s},
        {u"%g"_s, {123456789012345678.0}, u"1.23456789012346E17"_s},
        {u"%g"_s, {0.0001}, u"0.0001"_s},
        {u"%g"_s, {1e-5}, u"1E-5"_s},
        {u"%g"_s, {-1.5e-7}, u"-1.5E-7"_s},
        {u"%g"_s, {7}, u"7"_s},
        {u"%.3g"_s, {2.71828}, u"2.72"_s},
        {u"%g"_s, {std::numeric_limits<double>::quiet_NaN()}, u"NAN"_s},
        {u"%g"_s, {-std::numeric_limits<double>::infinity()}, u"-INF"_s},
    });
}

// %f without a precision shows two decimals. 2.675 is stored just below 2.675 yet prints 2.68.
// 9.96 to one place carries into 10.0, and -0.001 to two places shows 0.00 with no sign.
TEST(FormatTest, FixedRoundsTheDecimalValueHalfAwayFromZero) {
    ExpectFormats({
        {u"%f"_s, {2.675}, u"2.68"_s},
        {u"%.2f"_s, {1.005}, u"1.01"_s},
        {u"%.2f"_s, {0.125}, u"0.13"_s},
        {u"%.2f"_s, {-2.675}, u"-2.68"_s},
        {u"%.2f"_s, {2.674999}, u"2.67"_s},
        {u"%.0f"_s, {2.5}, u"3"_s},
        {u"%.0f"_s, {0.4}, u"0"_s},
        {u"%.1f"_s, {9.96}, u"10.0"_s},
        {u"%.3f"_s, {0.0005}, u"0.001"_s},
        {u"%.2f"_s, {-0.001}, u"0.00"_s},
        {u"%f"_s, {0}, u"0.00"_s},
        {u"%f"_s, {12}, u"12.00"_s},
        {u"%.2f"_s, {1e20}, u"100000000000000000000.00"_s},
    });
}

// %d truncates a double toward zero (2.7 gives 2, -2.7 gives -2), and the 0 flag pads after the
// sign. Widths and %s precision count each Chinese character as two columns, so 张三 fills four of
// six and %.3s keeps only 张. Directive letters also work in upper case.
TEST(FormatTest, IntegersTextsWidthsAndFlags) {
    const QVariant Noon = VarFromDateTime(41206.5);
    ExpectFormats({
        {u"%d"_s, {42}, u"42"_s},
        {u"%d"_s, {qint64(-9000000000)}, u"-9000000000"_s},
        {u"%d"_s, {2.7}, u"2"_s},
        {u"%d"_s, {-2.7}, u"-2"_s},
        {u"[%5d]"_s, {42}, u"[   42]"_s},
        {u"[%-5d]"_s, {42}, u"[42   ]"_s},
        {u"[%05d]"_s, {-42}, u"[-0042]"_s},
        {u"[%06.2f]"_s, {1.5}, u"[001.50]"_s},
        {u"[%-6s]"_s, {u"ab"_s}, u"[ab    ]"_s},
        {u"[%6s]"_s, {u"张三"_s}, u"[  张三]"_s},
        {u"[%-6s]"_s, {u"张三"_s}, u"[张三  ]"_s},
        {u"%.2s"_s, {u"abc"_s}, u"ab"_s},
        {u"%.3s"_s, {u"张三"_s}, u"张"_s},
        {u"%s"_s, {Noon}, u"2012-10-24 12:00:00"_s},
        {u"%s"_s, {0.1 + 0.2}, u"0.3"_s},
        {u"%s"_s, {42}, u"42"_s},
        {u"100%%"_s, {}, u"100%"_s},
        {u"第%d号：%s，%.2f元"_s, {3, u"李四"_s, 98.5}, u"第3号：李四，98.50元"_s},
        {u"%D %S %F"_s, {1, u"x"_s, 1}, u"1 x 1.00"_s},
    });
}

// A directive with no argument left, or an unknown letter such as %x, is copied as written; a lone
// trailing % stays too.
TEST(FormatTest, BadDirectivesAndMissingArgumentsStayVisible) {
    ExpectFormats({
        {u"%d and %d"_s, {5}, u"5 and %d"_s},
        {u"%x %d"_s, {5}, u"%x 5"_s},
        {u"50%"_s, {}, u"50%"_s},
    });
}

// 0 forces a digit, while # shows one only when needed: # with 0 gives empty text, and #.## drops
// the leading zero of 0.5. A comma groups thousands, quoted text and other characters pass
// through, and an empty pattern falls back to the %g form.
TEST(FormatFloatTest, Patterns) {
    const struct {
        QString Pattern;
        double Value;
        QString Expected;
    } Cases[] = {
        {u"0"_s, 2.5, u"3"_s},
        {u"0"_s, -2.5, u"-3"_s},
        {u"0"_s, 0, u"0"_s},
        {u"0.00"_s, 2.675, u"2.68"_s},
        {u"0.00"_s, 1.005, u"1.01"_s},
        {u"0.00"_s, -0.004, u"0.00"_s},
        {u"0.0"_s, 0.05, u"0.1"_s},
        {u"#"_s, 0, u""_s},
        {u"#"_s, 12.5, u"13"_s},
        {u"#.##"_s, 1.5, u"1.5"_s},
        {u"#.##"_s, 0.5, u".5"_s},
        {u"#.##"_s, 2, u"2"_s},
        {u"#,##0.00"_s, 1234567.891, u"1,234,567.89"_s},
        {u"#,##0.00"_s, 999.999, u"1,000.00"_s},
        {u"#,##0.00"_s, 0.5, u"0.50"_s},
        {u"#,##0.00"_s, -1234.5, u"-1,234.50"_s},
        {u"￥0.00"_s, 12.5, u"￥12.50"_s},
        {u"合计：0.00元"_s, 99.995, u"合计：100.00元"_s},
        {u"\"No.\"0"_s, 7, u"No.7"_s},
        {u"0'#'"_s, 7, u"7#"_s},
        {u""_s, 0.1 + 0.2, u"0.3"_s},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Pattern.toStdString());
        EXPECT_EQ(FormatFloat(C.Pattern, C.Value), C.Expected);
    }
}

// Pattern letters ignore case. mm means minutes right after an hour (hh:mm, h时mm分) and month
// otherwise, as after nn. Single letters drop the padding, so z shows 8 where zzz shows 008.
TEST(FormatDateTimeTest, Patterns) {
    const TDateTime Value = EncodeDateTime(2012, 3, 4, 5, 6, 7, 8);
    const struct {
        QString Pattern;
        QString Expected;
    } Cases[] = {
        {u"yyyy-mm-dd hh:nn:ss"_s, u"2012-03-04 05:06:07"_s},
        {u"yyyyMMdd"_s, u"20120304"_s},
        {u"hh:nn:ss:zzz"_s, u"05:06:07:008"_s},
        {u"yyyy-mm-dd"_s, u"2012-03-04"_s},
        {u"m月d日"_s, u"3月4日"_s},
        {u"yy/m/d h:n:s.z"_s, u"12/3/4 5:6:7.8"_s},
        {u"hh:mm"_s, u"05:06"_s},
        {u"h时mm分"_s, u"5时06分"_s},
        {u"hh:nn mm"_s, u"05:06 03"_s},
        {u"YYYY-MM-DD HH:NN"_s, u"2012-03-04 05:06"_s},
        {u"\"dd=\"dd 'at' hh"_s, u"dd=04 at 05"_s},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Pattern.toStdString());
        EXPECT_EQ(FormatDateTime(C.Pattern, Value), C.Expected);
    }
}

}  // namespace
