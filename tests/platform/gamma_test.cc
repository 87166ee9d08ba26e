// The gamma table follows 256 * (i / 256)^(g / 256) and leaves the ends alone.
#include "platform/linux/gamma.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Gamma, LevelsFollowThePowerCurve) {
    struct {
        int g, tolerance;  // the series is summed in whole numbers
    } cases[] = {{128, 3}, {200, 2}, {300, 2}, {512, 2}};
    for (const auto &c : cases) {
        gamma_levels t = build_gamma_table(c.g);
        EXPECT_EQ(t[0], 0) << c.g;
        EXPECT_EQ(t[255], 255) << c.g;
        for (int i = 1; i < 255; ++i)
            EXPECT_NEAR(t[i], 256 * std::pow(i / 256.0, c.g / 256.0), c.tolerance) << "gamma " << c.g << " level " << i;
    }
}

TEST(Gamma, TwoHundredFiftySixChangesNothing) {
    gamma_levels t = build_gamma_table(256);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(t[i], i);
}
