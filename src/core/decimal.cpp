#include "core/decimal.h"

#include <algorithm>
#include <charconv>
#include <iterator>

using namespace Qt::StringLiterals;

TDecimal TDecimal::FromDouble(double AValue, int ASignificantDigits) {
    Q_ASSERT(qIsFinite(AValue));
    TDecimal Result;
    if (AValue == 0) return Result;
    // to_chars rounds the exact binary value correctly and writes "-d.ddde+xx" whatever the locale says;
    // lists format several amounts a row, and it is many times faster than the general converters.
    char Text[64];
    const std::to_chars_result End = std::to_chars(std::begin(Text), std::end(Text), AValue,
                                                   std::chars_format::scientific, ASignificantDigits - 1);
    const char* ExponentAt = std::find(Text, End.ptr, 'e');
    char Digits[64];
    int DigitCount = 0;
    for (const char* Char = Text; Char != ExponentAt; ++Char) {
        if (*Char >= '0' && *Char <= '9') Digits[DigitCount++] = *Char;
    }
    while (DigitCount > 0 && Digits[DigitCount - 1] == '0') --DigitCount;
    Result.FDigits = QString::fromLatin1(Digits, DigitCount);
    Result.FNegative = AValue < 0;
    // to_chars writes no terminating zero: the exponent is read up to the end it reported.
    const char* ExponentDigits = ExponentAt + (ExponentAt[1] == '+' ? 2 : 1);
    int Exponent = 0;
    std::from_chars(ExponentDigits, End.ptr, Exponent);
    Result.FPointPos = Exponent + 1;
    return Result;
}

TDecimal TDecimal::RoundedTo(int ADecimals) const {
    const int Kept = FPointPos + ADecimals;
    if (Kept >= FDigits.size()) return *this;
    TDecimal Result;
    if (Kept < 0) return Result;
    Result.FNegative = FNegative;
    Result.FPointPos = FPointPos;
    Result.FDigits = FDigits.left(Kept);
    const bool RoundsUp = FDigits.at(Kept) >= u'5';
    while (Result.FDigits.endsWith(RoundsUp ? u'9' : u'0')) Result.FDigits.chop(1);
    if (!RoundsUp) return Result.IsZero() ? TDecimal() : Result;
    if (Result.FDigits.isEmpty()) {
        // Every kept digit was a nine (or none was kept): 9.96 becomes 10.0.
        Result.FDigits = u"1"_s;
        ++Result.FPointPos;
    } else {
        QChar& Last = Result.FDigits.back();
        Last = QChar(Last.unicode() + 1);
    }
    return Result;
}

QString TDecimal::IntegerDigits() const {
    if (FPointPos <= 0) return {};
    return FDigits.left(FPointPos).leftJustified(FPointPos, u'0');
}

QString TDecimal::FractionDigits(int ACount) const {
    const QString Leading(qBound(0, -FPointPos, ACount), u'0');
    return (Leading + FDigits.mid(qMax(0, FPointPos))).leftJustified(ACount, u'0', true);
}

QString TDecimal::Fixed(int ADecimals) const {
    // Lists write several amounts a row: the text is written into one allocation.
    const int IntegerCount = qMax(1, FPointPos);
    QString Text;
    Text.reserve(2 + IntegerCount + ADecimals);
    if (IsNegative()) Text += u'-';
    const auto DigitAt = [this](int AIndex) {
        return AIndex >= 0 && AIndex < FDigits.size() ? FDigits.at(AIndex) : QChar(u'0');
    };
    for (int i = FPointPos - IntegerCount; i < FPointPos; ++i) Text += DigitAt(i);
    if (ADecimals > 0) Text += u'.';
    for (int i = FPointPos; i < FPointPos + ADecimals; ++i) Text += DigitAt(i);
    return Text;
}

QString TDecimal::Mantissa() const {
    if (FDigits.size() <= 1) return FDigits;
    return FDigits.left(1) + u'.' + FDigits.mid(1);
}
