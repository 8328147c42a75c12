#include "core/money.h"

#include <cmath>

#include "core/decimal.h"

namespace {

// As many digits as a double holds exactly; the amounts are formatted with the same.
constexpr int SignificantDigits = 15;

}  // namespace

double RoundMoney(double AYuan) {
    if (!std::isfinite(AYuan)) return AYuan;
    return TDecimal::FromDouble(AYuan, SignificantDigits)
        .RoundedTo(AmountDecimals)
        .Fixed(AmountDecimals)
        .toDouble();
}
