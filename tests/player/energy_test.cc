// Energy per game turn at the band edges of the speed table.
#include "player/energy.h"

#include <gtest/gtest.h>

// Compares the speed table with fixed values on both sides of its steps, then checks that it does
// not fall and that speeds outside it are held to its ends.
TEST(SpeedEnergy, BandEdges) {
    struct {
        int speed, energy;
    } cases[] = {
        {0, 1},    {69, 1},   {70, 2},   {86, 2},   {87, 3},   {99, 4},   {100, 5},  {108, 8},  {109, 9},
        {110, 10}, {120, 20}, {135, 35}, {136, 36}, {143, 39}, {144, 40}, {159, 44}, {179, 48}, {180, 49},
        {199, 49},
    };
    for (const auto &c : cases) EXPECT_EQ(speed_energy[c.speed], c.energy) << "speed " << c.speed;
}

TEST(SpeedEnergy, NeverFallsAsSpeedRises) {
    for (int speed = 1; speed < SPEED_MAX; ++speed) EXPECT_GE(speed_energy[speed], speed_energy[speed - 1]);
    // Below 0 the result is the entry for 0, above the table the last one.
    EXPECT_EQ(energy_for_speed(-5), 1);
    EXPECT_EQ(energy_for_speed(250), 49);
}
