/*
 * Turns text typed into a box into a checked double or a refusal that names the box.
 * ReadTypedNumber parses the text and refuses, in this order: non-numbers, infinities and NaN,
 * then values above the maximum, then too many decimals. ReadTypedAmount trims the text first,
 * uses the amount decimal limit and also refuses negatives. AmountDecimalsRefusal runs the decimal
 * check alone on a value already held.
 */
#include "core/typednumber.h"

#include <cmath>

#include "core/decimal.h"
#include "core/format.h"
#include "core/money.h"

using namespace Qt::StringLiterals;

namespace {

// A typed figure has no more digits than a double holds; beyond them is binary noise, not decimals.
constexpr int SignificantDigits = 15;

QString DecimalsRefusal(double AValue, const QString& ABoxName, int AMaxDecimals) {
    if (TDecimal::FromDouble(AValue, SignificantDigits).SignificantDecimals() <= AMaxDecimals) return {};
    return Format(u"“%s”最多只能有%d位小数！"_s, {ABoxName, AMaxDecimals});
}

}  // namespace

TTypedNumber ReadTypedNumber(const QString& AText, const QString& ABoxName, double AMax, int AMaxDecimals) {
    bool ok = false;
    const double value = AText.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return {0, Format(u"“%s”必须是一个数字！"_s, {ABoxName})};
    if (value > AMax) return {0, Format(u"“%s”不能大于%g！"_s, {ABoxName, AMax})};
    const QString decimals = DecimalsRefusal(value, ABoxName, AMaxDecimals);
    if (!decimals.isEmpty()) return {0, decimals};
    return {value, QString()};
}

TTypedNumber ReadTypedAmount(const QString& AText, const QString& ABoxName, double AMax) {
    const TTypedNumber amount = ReadTypedNumber(AText.trimmed(), ABoxName, AMax, AmountDecimals);
    // Negatives are checked only after every other check has passed, so "abc" is still refused as
    // no number.
    if (amount.Accepted() && amount.Value < 0) return {0, Format(u"“%s”不能小于0！"_s, {ABoxName})};
    return amount;
}

QString AmountDecimalsRefusal(double AValue, const QString& ABoxName) {
    return DecimalsRefusal(AValue, ABoxName, AmountDecimals);
}
