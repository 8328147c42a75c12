/*
 * Implements the printf-like Format, FormatFloat and FormatDateTime on top of TDecimal. Numbers
 * are first turned into 15 significant decimal digits, then rounded half away from zero on those
 * digits, and written with "." as the point whatever the locale. Format walks from one "%" to the
 * next, parses each directive, converts the next argument by its type letter and pads the result
 * to the width in code-page bytes. FormatFloat splits its pattern into a literal prefix,
 * placeholder counts and a literal suffix. FormatDateTime decodes the value once and replaces each
 * run of a field letter.
 */
#include "core/format.h"

#include <QDebug>

#include <cmath>
#include <optional>

#include "core/ansi.h"
#include "core/decimal.h"

using namespace Qt::StringLiterals;

namespace {

// Amounts carry more digits than a double holds exactly; beyond 15 the binary noise would show.
constexpr int SignificantDigits = 15;

QString NonFiniteText(double AValue) {
    if (std::isnan(AValue)) return u"NAN"_s;
    return AValue < 0 ? u"-INF"_s : u"INF"_s;
}

QString WithSign(const TDecimal& AValue, const QString& AUnsigned) {
    return AValue.IsNegative() ? u'-' + AUnsigned : AUnsigned;
}

QString FixedText(double AValue, int ADecimals) {
    if (!qIsFinite(AValue)) return NonFiniteText(AValue);
    // Take 2.675. It becomes digits 2675 with the point after the first digit, RoundedTo(2) sees a
    // 5 at the cut and turns 267 into 268, and Fixed(2) writes "2.68".
    return TDecimal::FromDouble(AValue, SignificantDigits).RoundedTo(ADecimals).Fixed(ADecimals);
}

// Fixed notation unless that would need more digits before the point than are significant, or more
// than four zeros after it: 1E15, 123456789012345, 0.0001, 1E-5.
QString GeneralText(double AValue, int ASignificantDigits) {
    if (!qIsFinite(AValue)) return NonFiniteText(AValue);
    const int Digits = qMax(1, ASignificantDigits);
    const TDecimal Value = TDecimal::FromDouble(AValue, Digits);
    const int Exponent = Value.LeadingExponent();
    // Zero, and leading exponents from -4 to Digits-1, are written fixed with just their
    // significant decimals. For example, 123.45 has digits 12345 with point position 3, giving two
    // decimals and "123.45". Zero gives "0".
    if (Value.IsZero() || (Exponent >= -4 && Exponent < Digits))
        return Value.Fixed(Value.SignificantDecimals());
    // Mantissa carries no sign, so it is added here. For example, -1.5e20 gives "-1.5E20".
    return WithSign(Value, Value.Mantissa() + u'E' + QString::number(Exponent));
}

bool IsFloatingPoint(const QVariant& AValue) {
    return AValue.typeId() == QMetaType::Double || AValue.typeId() == QMetaType::Float;
}

double NumberOf(const QVariant& AValue) {
    // A date-time argument is formatted as its day count under %f and %g.
    return VarIsDateTime(AValue) ? VarToDateTime(AValue) : AValue.toDouble();
}

// A fractional number given for %d loses its fraction rather than being rounded.
QString IntegerText(const QVariant& AValue) {
    // The fraction is cut toward zero: 3.7 gives "3" and -3.7 gives "-3".
    if (IsFloatingPoint(AValue)) return FixedText(std::trunc(AValue.toDouble()), 0);
    return QString::number(AValue.toLongLong());
}

QString PlainText(const QVariant& AValue) {
    // Date-time variants print in a fixed year-first pattern, not as a bare number.
    if (VarIsDateTime(AValue)) return FormatDateTime(u"yyyy-mm-dd hh:nn:ss"_s, VarToDateTime(AValue));
    if (IsFloatingPoint(AValue)) return GeneralText(AValue.toDouble(), SignificantDigits);
    return AValue.toString();
}

// The text between the quote at APos and its partner, leaving APos on the closing quote (or the end).
QStringView QuotedLiteral(QStringView AText, qsizetype& APos) {
    // An unmatched quote takes the rest of the text as literal. The callers then step one past
    // APos, which leaves them at or beyond the end.
    const qsizetype Close = AText.indexOf(AText[APos], APos + 1);
    const qsizetype Start = APos + 1;
    APos = Close < 0 ? AText.size() : Close;
    return AText.mid(Start, APos - Start);
}

bool IsQuote(QChar AChar) {
    return AChar == u'"' || AChar == u'\'';
}

// One "%[-][0][width][.precision]type" directive.
struct TDirective {
    bool LeftJustify = false;
    bool ZeroPad = false;
    int Width = 0;
    int Precision = -1;
    QChar Type;
    qsizetype End = 0;
};

int ReadNumber(QStringView AText, qsizetype& APos) {
    int Number = 0;
    for (; APos < AText.size() && AText[APos].isDigit(); ++APos)
        Number = Number * 10 + AText[APos].digitValue();
    return Number;
}

// AStart is just past the "%". Without a type letter before the end, the directive ends at the end.
TDirective ParseDirective(QStringView AFormat, qsizetype AStart) {
    TDirective Directive;
    qsizetype Pos = AStart;
    // The "-" and "0" flags may come in any order and may repeat. "%-05d" sets both, and in Padded
    // left-justify wins.
    for (; Pos < AFormat.size() && (AFormat[Pos] == u'-' || AFormat[Pos] == u'0'); ++Pos) {
        (AFormat[Pos] == u'-' ? Directive.LeftJustify : Directive.ZeroPad) = true;
    }
    Directive.Width = ReadNumber(AFormat, Pos);
    // A "." with no digits after it gives precision 0. Without a "." the precision stays -1,
    // meaning the type's default.
    if (Pos < AFormat.size() && AFormat[Pos] == u'.') Directive.Precision = ReadNumber(AFormat, ++Pos);
    // The type letter is lower-cased, so "%D" acts as "%d". When the text ends right after the
    // "%", the type stays a null character, which no branch of Format accepts.
    if (Pos < AFormat.size()) Directive.Type = AFormat[Pos++].toLower();
    Directive.End = Pos;
    return Directive;
}

bool IsConversion(QChar AType) {
    return QStringView(u"dsfg").contains(AType);
}

// ADirective.Type is one of IsConversion's.
QString ArgumentText(const TDirective& ADirective, const QVariant& AArg) {
    switch (ADirective.Type.unicode()) {
        case u'd':
            return IntegerText(AArg);
        case u's':
            return ADirective.Precision < 0 ? PlainText(AArg)
                                            : Ansi::LeftBytes(PlainText(AArg), ADirective.Precision);
        case u'f':
            // %f defaults to two decimals, and %g to 15 significant digits.
            return FixedText(NumberOf(AArg), ADirective.Precision < 0 ? 2 : ADirective.Precision);
        default:  // 'g'
            return GeneralText(NumberOf(AArg),
                               ADirective.Precision < 0 ? SignificantDigits : ADirective.Precision);
    }
}

// Widths count code-page bytes: on the fixed-pitch receipt a Chinese character takes two columns.
QString Padded(const QString& AText, const TDirective& ADirective) {
    const int Missing = ADirective.Width - Ansi::ByteLength(AText);
    if (Missing <= 0) return AText;
    if (ADirective.LeftJustify) return AText + QString(Missing, u' ');
    // Zero padding applies only to numbers: "%05s" still pads text with spaces.
    if (!ADirective.ZeroPad || ADirective.Type == u's') return QString(Missing, u' ') + AText;
    const qsizetype SignLength = AText.startsWith(u'-') ? 1 : 0;
    // The zeros go after a leading minus. For example, "%06d" with -42 lacks three bytes and gives
    // "-00042".
    return AText.left(SignLength) + QString(Missing, u'0') + AText.mid(SignLength);
}

// The digits part of a FormatFloat pattern and the literal text around it.
struct TNumberPattern {
    QString Prefix;
    QString Suffix;
    int MinIntegerDigits = 0;
    bool Grouped = false;
    int MinDecimals = 0;
    int MaxDecimals = 0;
};

void CountPlaceholder(QChar APlaceholder, bool& AInFraction, TNumberPattern& APattern) {
    switch (APlaceholder.unicode()) {
        case u'0':
            if (AInFraction) {
                // A "0" placeholder after the point counts toward both the minimum and the maximum
                // number of decimals, while "#" there raises only the maximum. Before the point
                // only "0" counts. So "#,##0.00" means one integer digit at least, grouped, with
                // exactly two decimals.
                ++APattern.MinDecimals;
                ++APattern.MaxDecimals;
            } else {
                ++APattern.MinIntegerDigits;
            }
            break;
        case u'#':
            if (AInFraction) ++APattern.MaxDecimals;
            break;
        case u'.':
            AInFraction = true;
            break;
        case u',':
            APattern.Grouped = true;
            break;
    }
}

TNumberPattern ParseNumberPattern(QStringView APattern) {
    TNumberPattern Pattern;
    bool SeenPlaceholder = false;
    bool InFraction = false;
    for (qsizetype Pos = 0; Pos < APattern.size(); ++Pos) {
        const QChar Char = APattern[Pos];
        // Once any placeholder has been seen, all later literal text goes to the suffix, even text
        // standing between placeholders.
        QString& Literal = SeenPlaceholder ? Pattern.Suffix : Pattern.Prefix;
        if (IsQuote(Char)) {
            Literal += QuotedLiteral(APattern, Pos);
        } else if (QStringView(u"0#.,").contains(Char)) {
            CountPlaceholder(Char, InFraction, Pattern);
            SeenPlaceholder = true;
        } else {
            Literal += Char;
        }
    }
    return Pattern;
}

QString WithThousands(const QString& ADigits) {
    QString Result = ADigits;
    // Commas are inserted from the right, three digits at a time. For example, "1234567" gets a
    // comma at 4, then at 1, giving "1,234,567". The Pos > 0 test means a length that is a
    // multiple of three never gets a leading comma.
    for (qsizetype Pos = Result.size() - 3; Pos > 0; Pos -= 3) Result.insert(Pos, u',');
    return Result;
}

struct TDateTimeParts {
    int Year, Month, Day, Hour, Minute, Second, MilliSecond;
};

QString ZeroPadded(int AValue, int AWidth) {
    return QString::number(AValue).rightJustified(AWidth, u'0');
}

// A run of one letter, already upper-cased: one letter means no padding, two or more a fixed width.
std::optional<QString> DateTimeField(QChar AToken, qsizetype ARunLength, const TDateTimeParts& AParts) {
    const bool Padded = ARunLength > 1;
    switch (AToken.unicode()) {
        case u'Y':
            // One or two y's give the last two digits (2024 gives "24"), and three or more give
            // four digits.
            return ARunLength <= 2 ? ZeroPadded(AParts.Year % 100, 2) : ZeroPadded(AParts.Year, 4);
        case u'M':
            return ZeroPadded(AParts.Month, Padded ? 2 : 1);
        case u'D':
            return ZeroPadded(AParts.Day, Padded ? 2 : 1);
        case u'H':
            return ZeroPadded(AParts.Hour, Padded ? 2 : 1);
        case u'N':
            return ZeroPadded(AParts.Minute, Padded ? 2 : 1);
        case u'S':
            return ZeroPadded(AParts.Second, Padded ? 2 : 1);
        case u'Z':
            // Any run of two or more z's writes three digits. The whole run is consumed, so "mmm"
            // still writes a two-digit month.
            return ZeroPadded(AParts.MilliSecond, Padded ? 3 : 1);
        default:
            return std::nullopt;
    }
}

qsizetype RunLength(QStringView AText, qsizetype AStart) {
    qsizetype End = AStart + 1;
    while (End < AText.size() && AText[End] == AText[AStart]) ++End;
    return End - AStart;
}

bool IsAsciiLetter(QChar AChar) {
    // Clearing bit 0x20 folds a-z onto A-Z, so one range test covers both cases.
    const char16_t Upper = AChar.unicode() & ~0x20;
    return AChar.unicode() < 0x80 && Upper >= u'A' && Upper <= u'Z';
}

}  // namespace

QString Format(const QString& AFormat, const QVariantList& AArgs) {
    QString Result;
    qsizetype ArgIndex = 0;
    qsizetype Pos = 0;
    qsizetype Percent = AFormat.indexOf(u'%');
    while (Percent >= 0) {
        Result += QStringView(AFormat).mid(Pos, Percent - Pos);
        // "%%" parses to the type "%", so even "%5%" writes one percent sign.
        const TDirective Directive = ParseDirective(AFormat, Percent + 1);
        Pos = Directive.End;
        if (Directive.Type == u'%') {
            Result += u'%';
        } else if (IsConversion(Directive.Type) && ArgIndex < AArgs.size()) {
            Result += Padded(ArgumentText(Directive, AArgs[ArgIndex++]), Directive);
        } else {
            // Left visible in the output, so a wrong format string shows where it went wrong.
            const QStringView Source = QStringView(AFormat).mid(Percent, Pos - Percent);
            qWarning() << "Format: bad directive or missing argument" << Source << "in" << AFormat;
            // For example, "%x" or a lone trailing "%" is copied through as it stands.
            Result += Source;
        }
        Percent = AFormat.indexOf(u'%', Pos);
    }
    Result += QStringView(AFormat).mid(Pos);
    return Result;
}

QString MoneyText(double AValue) {
    return FixedText(AValue, 2);
}

QString NumberText(double AValue) {
    return GeneralText(AValue, SignificantDigits);
}

QString FormatFloat(const QString& APattern, double AValue) {
    if (!qIsFinite(AValue)) return NonFiniteText(AValue);
    if (APattern.isEmpty()) return GeneralText(AValue, SignificantDigits);
    const TNumberPattern Pattern = ParseNumberPattern(APattern);
    const TDecimal Rounded = TDecimal::FromDouble(AValue, SignificantDigits).RoundedTo(Pattern.MaxDecimals);
    // IntegerDigits is empty below 1. So 0.5 gives ".5" with "#.##" and "0.50" with "0.00", where
    // the "0" before the point supplies the digit.
    QString Number = Rounded.IntegerDigits().rightJustified(Pattern.MinIntegerDigits, u'0');
    if (Pattern.Grouped) Number = WithThousands(Number);
    QString Fraction = Rounded.FractionDigits(Pattern.MaxDecimals);
    while (Fraction.size() > Pattern.MinDecimals && Fraction.endsWith(u'0')) Fraction.chop(1);
    if (!Fraction.isEmpty()) Number += u'.' + Fraction;
    // The minus sign goes before the prefix, so "$0.00" with -3 gives "-$3.00". A value that
    // rounds to zero has no sign.
    return (Rounded.IsNegative() ? u"-"_s : QString()) + Pattern.Prefix + Number + Pattern.Suffix;
}

QString FormatDateTime(const QString& APattern, TDateTime AValue) {
    TDateTimeParts Parts{};
    DecodeDateTime(AValue, Parts.Year, Parts.Month, Parts.Day, Parts.Hour, Parts.Minute, Parts.Second,
                   Parts.MilliSecond);
    QString Result;
    // "m" means minutes when the last letter before it, whatever stands between, was an "h".
    QChar LastLetter;
    for (qsizetype Pos = 0; Pos < APattern.size();) {
        const QChar Char = APattern[Pos];
        if (IsQuote(Char)) {
            Result += QuotedLiteral(APattern, Pos);
            // Steps past the closing quote. Letters inside quotes never update LastLetter.
            ++Pos;
            continue;
        }
        if (!IsAsciiLetter(Char)) {
            Result += Char;
            ++Pos;
            continue;
        }
        // Any other letter, even one that is no field, becomes LastLetter. So in "h t m" the "m"
        // means month.
        const QChar Token = Char.toUpper() == u'M' && LastLetter == u'H' ? u'N' : Char.toUpper();
        LastLetter = Token;
        const qsizetype Run = RunLength(APattern, Pos);
        // A letter that is no field, such as "a", is copied as its whole run.
        Result += DateTimeField(Token, Run, Parts).value_or(APattern.mid(Pos, Run));
        Pos += Run;
    }
    return Result;
}
