#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/money.h"

// Rounded on the decimal value, half away from zero: the binary value of 2.675 lies below the tie.
TEST(Money, RoundsToTheFenHalfAwayFromZero) {
    const struct {
        double Value;
        double Rounded;
    } cases[] = {{2.675, 2.68},    {-2.675, -2.68},       {987.995, 988},        {0.005, 0.01}, {0.004999, 0},
                 {0.1 + 0.2, 0.3}, {12.34 * 0.85, 10.49}, {999999.995, 1000000}, {-0.0049, 0},  {100, 100},
                 {0, 0},           {1.005, 1.01}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(RoundMoney(c.Value), c.Rounded);
    }
    EXPECT_TRUE(std::isnan(RoundMoney(std::numeric_limits<double>::quiet_NaN())));
}
