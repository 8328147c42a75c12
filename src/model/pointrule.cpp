/*
 * Turns money into points as whole yuan times the per-yuan setting, so 25.9 yuan at 2 per yuan
 * gives 50, clamped into int range.
 */
#include "model/pointrule.h"

#include <algorithm>
#include <cmath>
#include <limits>

TPointRules* PointRules = nullptr;

int TPointRules::PointsFor(double AMoney, int APointsPerYuan) const {
    if (!PointRuleUsed || !std::isfinite(AMoney)) return 0;
    const double points = std::trunc(AMoney) * APointsPerYuan;
    return int(std::clamp(points, 0.0, double(std::numeric_limits<int>::max())));
}
