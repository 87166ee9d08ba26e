// The stat scale, its table index and display, and gaining, draining and restoring stats.
#include <gtest/gtest.h>

#include "foundation/random.h"
#include "player/player_fixture.h"
#include "player/stats.h"

namespace {

using stats_test = player_test;

// The six-column text is copied into the returned string, so the local buffer may go out of scope.
std::string shown(int value) {
    char buffer[16];
    format_stat(buffer, sizeof(buffer), value);
    return buffer;
}

}  // namespace

// Up to 18 a value is shown as it is; above that the excess over 18 is the part after the slash.
// The index gains one per point up to 15 at 18, then one per full ten of excess: 117 has an excess
// of 99, giving 15 + 9 = 24. It stops at 37 from 238 on, and an excess of 1000 no longer fits and
// shows as stars.
TEST(stat_scale, IndexStepsAndDisplay) {
    struct {
        int value, index;
        const char *text;
    } cases[] = {{3, 0, "     3"},     {18, 15, "    18"},    {23, 15, " 18/05"},   {28, 16, " 18/10"},
                 {117, 24, " 18/99"},  {118, 25, "18/100"},   {237, 36, "18/219"},  {238, 37, "18/220"},
                 {400, 37, "18/382"},  {1018, 37, "18/***"}};
    for (const auto &c : cases) {
        EXPECT_EQ(stat_index(c.value), c.index) << c.value;
        EXPECT_EQ(shown(c.value), c.text) << c.value;
    }
}

// A step is one point below 18 and ten points from 18 up, so 16 plus three steps goes 17, 18, 28.
// Going down, 25 and 28 both land on 18, and 3 is the floor.
TEST(stat_scale, ModifyStatCrossesEighteenBothWays) {
    struct {
        int value, steps, result;
    } cases[] = {{16, 3, 28}, {18, 2, 38}, {3, -2, 3}, {25, -1, 18}, {28, -1, 18}, {40, -2, 20}, {17, 0, 17}};
    for (const auto &c : cases) EXPECT_EQ(modify_stat(c.value, c.steps), c.result) << c.value << " " << c.steps;
}

TEST_F(stats_test, GainingFromSeventeenReportsThePercentilePart) {
    bool saw_two = false, saw_one = false;
    // The gain from 17 is random, so seeds are tried until both outcomes, 18 and 19, have been
    // seen.
    for (uint32_t seed = 1; seed < 40 && !(saw_one && saw_two); ++seed) {
        Rand_state_init(seed);
        player.stat_cur[A_STR] = player.stat_max[A_STR] = 17;
        ASSERT_TRUE(inc_stat(A_STR));
        // 19 stands for 18/01, so the message splits the gain into one whole point and one after
        // the slash.
        if (player.stat_cur[A_STR] == 19) {
            saw_two = true;
            EXPECT_EQ(last_message(), "腕力が 1/01 上がった！");
        } else {
            saw_one = true;
            EXPECT_EQ(player.stat_cur[A_STR], 18);
            EXPECT_EQ(last_message(), "腕力が 1 上がった！");
        }
        EXPECT_EQ(player.stat_max[A_STR], player.stat_cur[A_STR]);
    }
    // Without this check the loop could pass with one of the branches never run.
    EXPECT_TRUE(saw_one && saw_two);
    // Just under the limit the gain is a single point, and at 118 it is refused.
    player.stat_cur[A_DEX] = 116;
    EXPECT_TRUE(inc_stat(A_DEX));
    EXPECT_EQ(player.stat_cur[A_DEX], 117);
    EXPECT_EQ(last_message(), "器用さが 0/01 上がった！");
    player.stat_cur[A_DEX] = 118;
    EXPECT_FALSE(inc_stat(A_DEX));
}

TEST_F(stats_test, GainsAboveEighteenStayBelowTheLimit) {
    for (uint32_t seed = 1; seed < 30; ++seed) {
        Rand_state_init(seed);
        // 110 is 18/92; whatever the roll, one gain ends at 18/99 at most and does not reach
        // 18/100.
        player.stat_cur[A_CON] = 110;
        ASSERT_TRUE(inc_stat(A_CON));
        EXPECT_GT(player.stat_cur[A_CON], 110);
        EXPECT_LE(player.stat_cur[A_CON], 117);
    }
}

TEST_F(stats_test, DrainsLowerTheMaximumOnlyWhenPermanent) {
    player.stat_cur[A_INT] = player.stat_max[A_INT] = 16;
    // A temporary drain leaves the maximum alone, which is what lets res_stat bring the value
    // back. With nothing left to restore it returns false.
    EXPECT_TRUE(dec_stat(A_INT, 10, false));
    EXPECT_EQ(player.stat_cur[A_INT], 15);
    EXPECT_EQ(player.stat_max[A_INT], 16);
    EXPECT_TRUE(res_stat(A_INT));
    EXPECT_EQ(player.stat_cur[A_INT], 16);
    EXPECT_FALSE(res_stat(A_INT));

    EXPECT_TRUE(dec_stat(A_INT, 95, true));  // 1 + three steps of a heavy drain
    EXPECT_EQ(player.stat_cur[A_INT], 12);
    EXPECT_EQ(player.stat_max[A_INT], 12);

    // A stat already at 3 cannot drop, so the drain reports failure.
    player.stat_cur[A_WIS] = player.stat_max[A_WIS] = 3;
    EXPECT_FALSE(dec_stat(A_WIS, 50, true));

    Rand_state_init(7);
    player.stat_cur[A_DEX] = player.stat_max[A_DEX] = 19;  // 18/01: a drain lands on 18, or 17 when strong
    EXPECT_TRUE(dec_stat(A_DEX, 10, false));
    EXPECT_EQ(player.stat_cur[A_DEX], 18);
    // The temporary drain left the maximum at 19, so only the current value is set again.
    player.stat_cur[A_DEX] = 19;
    EXPECT_TRUE(dec_stat(A_DEX, 30, false));
    EXPECT_EQ(player.stat_cur[A_DEX], 17);
}

TEST_F(stats_test, MessagesOfTheWrappers) {
    // A sustained stat still makes do_dec_stat return true, because the player notices the
    // attempt; the value stays at 10.
    player.sustain_str = true;
    EXPECT_TRUE(do_dec_stat(A_STR));
    EXPECT_EQ(last_message(), "一瞬とても弱くなった気がしたが、気のせいだったようだ。");
    EXPECT_EQ(player.stat_cur[A_STR], 10);

    EXPECT_TRUE(do_dec_stat(A_CHR));
    EXPECT_EQ(last_message(), "ひどく醜くなった気がする。");
    EXPECT_TRUE(do_res_stat(A_CHR));
    EXPECT_EQ(last_message(), "元通りに美しくなった気がする。");
    EXPECT_FALSE(do_res_stat(A_CHR));

    player.stat_cur[A_CON] = player.stat_max[A_CON] = 118;
    player.stat_cur[A_CON] = 100;
    EXPECT_TRUE(do_inc_stat(A_CON));  // restored to the maximum, where no gain is possible
    EXPECT_EQ(last_message(), "元通りに健康になった気がする。");
    EXPECT_FALSE(do_inc_stat(A_CON));
    // This stat was not drained, so the wrapper reports a real gain instead of a restoration.
    EXPECT_TRUE(do_inc_stat(A_WIS));
    EXPECT_EQ(last_message(), "君はとても賢くなった！");
}
