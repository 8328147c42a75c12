#pragma once

#include <QString>

// A finite double as decimal digits. Amounts are rounded on this decimal value, half away from zero,
// so that 2.675 (stored in binary as 2.67499999...) still gives 2.68 as on the receipts.
class TDecimal {
public:
    // AValue correctly rounded to ASignificantDigits significant digits.
    static TDecimal FromDouble(double AValue, int ASignificantDigits);

    // Rounded half away from zero to ADecimals digits after the point.
    TDecimal RoundedTo(int ADecimals) const;

    bool IsZero() const { return FDigits.isEmpty(); }
    bool IsNegative() const { return FNegative && !IsZero(); }
    // The power of ten of the leading digit: 2 for 123.4, -3 for 0.00123.
    int LeadingExponent() const { return FPointPos - 1; }
    // Digits after the point up to the last non-zero one.
    int SignificantDecimals() const { return qMax(0, int(FDigits.size()) - FPointPos); }

    // Digits before the point without leading zeros: empty for values below 1.
    QString IntegerDigits() const;
    // The first ACount digits after the point, padded with zeros.
    QString FractionDigits(int ACount) const;
    // Fixed notation with at least one digit before the point and exactly ADecimals after it, padded
    // with zeros and not rounded (round first): "-0.05" for -0.05 with two decimals.
    QString Fixed(int ADecimals) const;
    // All significant digits with the point after the first one: "1.5" for 150, "1" for 0.001.
    QString Mantissa() const;

private:
    bool FNegative = false;
    // Significant digits without trailing zeros; empty for zero.
    QString FDigits;
    // The value is 0.FDigits times ten to the power FPointPos.
    int FPointPos = 0;
};
