// The random number generator: fixed seeded sequences, range edges, wide ranges and the normal table.
#include "foundation/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the random number generator against fixed sequences, a plain model of its arithmetic, and
// statistics. The state is global: Rand_quick chooses between the generator driven by quick_value
// and the one that walks a state table from state_index. The fixture therefore resets all three
// before each test and returns to the quick generator afterwards. Tests of the other generator
// must seed it before drawing.
struct RandomTest : testing::Test {
    void SetUp() override {
        Rand_quick = true;
        quick_value = 0;
        state_index = 0;
    }
    void TearDown() override { Rand_quick = true; }
};

TEST_F(RandomTest, SeededSequencesAreFixed) {
    quick_value = 12345;
    // The first value from 12345 is 3554416254; its top 28 bits, 222151015, divided by 2684354
    // (2^28 / 100) give 82.
    const uint32_t quick[] = {82, 65, 83, 5, 75, 24, 80, 68};
    for (uint32_t expected : quick) EXPECT_EQ(Rand_div(100), expected);

    Rand_start_normal(42);
    EXPECT_FALSE(Rand_quick);
    const uint32_t normal[] = {516, 924, 979, 562, 325, 340, 671, 799};
    for (uint32_t expected : normal) EXPECT_EQ(Rand_div(1000), expected);
    // Eight draws from index 0 end at 8, one step for each.
    EXPECT_EQ(state_index, 8);

    // Seeding mixes from the current index, so without this reset the numbers below would depend
    // on the eight draws above.
    state_index = 0;
    Rand_start_normal(0x7fffffff);
    const uint32_t widest[] = {248328405, 237194057, 79951149};
    for (uint32_t expected : widest) EXPECT_EQ(Rand_div(0x10000000), expected);
}

// A draw below m is the top 28 bits of the next value divided by 2^28 / m, drawn again while it is
// m or more; the generator multiplies by kept reciprocals instead, and must give the same numbers.
TEST_F(RandomTest, DrawsAreTheQuotientOfTheTopBits) {
    // The bound (1 << 27) + 1 has divisor 1 and rejects almost half of the values, which exercises
    // redrawing; 0x10000000 is the largest bound whose divisor is not 0.
    const uint32_t bounds[] = {2,      3,         7,          66,         100,        198,       1000,
                               65535,  65536,     1000003,    1u << 20,   (1u << 27) + 1, 0x0FFFFFFF, 0x10000000};
    quick_value = 99;
    uint32_t value = 99;
    for (int round = 0; round < 3; ++round) {  // a bound seen again after others took its place
        for (uint32_t m : bounds) {
            uint32_t d = 0x10000000 / m;
            for (int i = 0; i < 500; ++i) {
                uint32_t expected;
                // For bound 100 the top 56 of the 2^28 values give a quotient of 100 and are
                // redrawn. The model must use up as many values as the generator, or later draws
                // stop matching.
                do {
                    value = value * 1103515245 + 12345;
                    expected = (value >> 4) / d;
                } while (expected >= m);
                ASSERT_EQ(Rand_div(m), expected) << "bound " << m << ", draw " << i;
            }
        }
    }
}

TEST_F(RandomTest, SameSeedRepeatsAndSimpleDrawsLeaveTheSequenceAlone) {
    quick_value = 777;
    uint32_t first[20];
    for (uint32_t &v : first) v = Rand_div(1000000);
    quick_value = 777;
    for (int i = 0; i < 20; ++i) {
        // A simple draw in the middle must not advance quick_value, or the second half would
        // differ from the first run.
        if (i == 10) Rand_simple(6);
        EXPECT_EQ(Rand_div(1000000), first[i]) << i;
    }
    EXPECT_TRUE(simple_seeded);

    // The mixing continues from the current index, so the same seed repeats from the same start.
    Rand_quick = false;
    uint32_t from_five[5];
    state_index = 5;
    Rand_state_init(9);
    for (uint32_t &v : from_five) v = Rand_div(1u << 20);
    state_index = 5;
    Rand_state_init(9);
    for (uint32_t expected : from_five) EXPECT_EQ(Rand_div(1u << 20), expected);
}

TEST_F(RandomTest, RangeEdges) {
    quick_value = 5;
    EXPECT_EQ(rand_int(0), 0);
    EXPECT_EQ(rand_int(1), 0);
    EXPECT_EQ(rand_int(-7), 0);
    EXPECT_EQ(randint(0), 1);
    EXPECT_EQ(randint(1), 1);
    EXPECT_EQ(damroll(3, 0), 0);
    EXPECT_EQ(damroll(0, 6), 0);
    EXPECT_EQ(maxroll(3, 6), 18);
    EXPECT_EQ(Rand_normal(10, 0), 10);
    EXPECT_EQ(rand_range(4, 4), 4);
    // A reversed range yields its first argument.
    EXPECT_EQ(rand_range(9, 2), 9);
    for (int i = 0; i < 500; ++i) {
        int32_t r = rand_range(-3, 3);
        EXPECT_TRUE(r >= -3 && r <= 3);
        int32_t s = rand_spread(10, 2);
        EXPECT_TRUE(s >= 8 && s <= 12);
        int32_t d = damroll(2, 4);
        EXPECT_TRUE(d >= 2 && d <= 8);
        int16_t n = Rand_normal(100, 10);
        // The normal table has 64 entries to a standard deviation, so entry 255 lies just below
        // four of them, here 40.
        EXPECT_TRUE(n >= 100 - 40 && n <= 100 + 40);
    }
}

TEST_F(RandomTest, NormalDrawsSpreadAsTheTableSays) {
    Rand_start_normal(11);
    int within = 0, above = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        // With a deviation of 64, one table entry is one unit.
        int16_t n = Rand_normal(0, 64);
        if (n >= -64 && n <= 64) ++within;
        if (n > 0) ++above;
    }
    EXPECT_NEAR(within / double(draws), 0.686, 0.015);  // P(|Z| < 64.5/64)
    // Zero counts as not above, so the true share is about 0.497, well inside the tolerance.
    EXPECT_NEAR(above / double(draws), 0.5, 0.02);
}

TEST_F(RandomTest, WideRangesNeverDivideByZero) {
    for (bool quick : {true, false}) {
        Rand_quick = quick;
        if (!quick) Rand_state_init(3);
        bool high_half = false;
        for (int i = 0; i < 2000; ++i) {
            // One past the largest 28-bit bound, 2^28 / m would be 0, so such bounds need another
            // way of drawing.
            EXPECT_LT(Rand_div(0x10000001), 0x10000001u);
            uint32_t r = Rand_div(0xFFFFFFFFu);
            EXPECT_LT(r, 0xFFFFFFFFu);
            high_half = high_half || r >= 0x80000000u;
            // This range holds 2^32 values, a count that wraps to 0 in 32 bits. Any result is
            // valid; the call just has to return.
            int32_t whole = rand_range(INT32_MIN, INT32_MAX);
            (void)whole;
            EXPECT_GE(rand_int(INT32_MAX), 0);
        }
        EXPECT_TRUE(high_half) << "the upper bits of wide draws are reached";
    }
}

TEST(NormalTable, FollowsTheFormula) {
    for (int i = 0; i < NORMAL_TABLE_SIZE; ++i) {
        // Entry i is the chance, scaled to 32768, of falling within i + 0.5 steps of the mean.
        // Entry 64 is 22493, the 0.686 expected of the draws above.
        double expected = 32768.0 * std::erf((i + 0.5) / 64.0 / std::sqrt(2.0));
        EXPECT_NEAR(normal_table[i], expected, 0.5) << i;
        if (i > 0) {
            EXPECT_GE(normal_table[i], normal_table[i - 1]);
        }
    }
    const int rows[][2] = {{0, 206}, {1, 613}, {2, 1022}, {3, 1430}, {4, 1838}, {5, 2245}, {9, 3867},
                           {10, 4270}, {60, 21479}, {64, 22493}, {120, 30810}, {128, 31304}, {250, 32765}, {255, 32767}};
    // The listed values stray slightly from the formula, 206 against about 204.3 for entry 0,
    // hence the wider tolerance of 2.
    for (const auto &row : rows) EXPECT_NEAR(normal_table[row[0]], row[1], 2) << row[0];
}

}  // namespace
