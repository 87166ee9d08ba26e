// The sound flow: steps from the player, what stops it, how far it goes, and its generations.
#include "dungeon/flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "dungeon/cave.h"
#include "dungeon/cave_fixture.h"
#include "term/options.h"

using flow_test = cave_test;

// A diagonal step costs the same as a straight one, so the cost is the larger of the two
// distances: 5 rows and 4 columns away gives 5.
TEST_F(flow_test, costs_are_king_steps_and_rubble_and_walls_stop_the_flow) {
    set_option(OPT_flow_by_sound, true);
    room(10, 10, 30, 60, false);
    set_terrain(20, 35, TERRAIN_RUBBLE);
    set_terrain(15, 20, TERRAIN_CLOSED_DOOR);  // doors let sound through
    place_player(20, 30);
    compute_flow();
    EXPECT_EQ(flow_counter, 1);
    EXPECT_EQ(flow_stamp[20][30], 1);
    EXPECT_EQ(flow_cost[20][30], 0);
    EXPECT_EQ(flow_cost[25][34], 5);
    EXPECT_EQ(flow_cost[15][20], 10);
    EXPECT_NE(flow_stamp[20][35], 1);    // the rubble itself
    // Going round adds nothing, since a diagonal step out and one back still advance a column
    // each.
    EXPECT_EQ(flow_cost[20][36], 6);     // round the rubble
    EXPECT_NE(flow_stamp[9][30], 1);     // the room's wall
}

TEST_F(flow_test, the_flow_is_not_expanded_past_cost_31) {
    set_option(OPT_flow_by_sound, true);
    // The corridor is one grid high, so there is a single way along it: column 41 is 31 steps from
    // column 10, and column 42 would be the 32nd.
    fill(20, 10, 20, 80, TERRAIN_FLOOR);
    place_player(20, 10);
    compute_flow();
    EXPECT_EQ(flow_cost[20][41], 31);
    EXPECT_NE(flow_stamp[20][42], flow_counter);
}

TEST_F(flow_test, nothing_happens_without_the_option) {
    room(10, 10, 30, 60, false);
    place_player(20, 30);
    compute_flow();
    EXPECT_EQ(flow_counter, 0);
    EXPECT_EQ(flow_stamp[20][31], 0);
}

TEST_F(flow_test, generation_255_rebases_the_stamps_below_the_new_one) {
    set_option(OPT_flow_by_sound, true);
    room(10, 10, 30, 60, false);
    place_player(20, 30);
    // The next flow has no higher stamp left in a byte, so 128 is taken off the old ones: 200
    // becomes 72, and 100 stops at 0. The same step takes 255 down to 127, below the new
    // generation 128, so that grid still counts as not yet reached.
    flow_counter = 255;
    flow_stamp[5][5] = 100;
    flow_stamp[5][6] = 200;
    flow_stamp[20][31] = 255;  // reached by the last flow
    compute_flow();
    EXPECT_EQ(flow_counter, 128);
    EXPECT_EQ(flow_stamp[5][5], 0);
    EXPECT_EQ(flow_stamp[5][6], 72);
    EXPECT_EQ(flow_stamp[20][31], 128);
    EXPECT_EQ(flow_cost[20][31], 1);
}

TEST_F(flow_test, clearing_forgets_every_flow) {
    set_option(OPT_flow_by_sound, true);
    room(10, 10, 30, 60, false);
    place_player(20, 30);
    compute_flow();
    // The costs are wiped along with the stamps, and counting starts over from 0.
    clear_flow();
    EXPECT_EQ(flow_counter, 0);
    EXPECT_EQ(flow_stamp[20][31], 0);
    EXPECT_EQ(flow_cost[25][34], 0);
}

TEST_F(flow_test, on_an_open_level_every_grid_within_31_steps_is_reached) {
    set_option(OPT_flow_by_sound, true);
    fill(1, 1, DUNGEON_ROWS - 2, DUNGEON_COLS - 2, TERRAIN_FLOOR);
    place_player(32, 98);
    compute_flow();
    int reached = 0, far = 0;
    for (int y = 0; y < DUNGEON_ROWS; ++y) {
        for (int x = 0; x < DUNGEON_COLS; ++x) {
            // A cost means something only where the stamp is from the current flow.
            if (flow_stamp[y][x] != flow_counter) continue;
            ++reached;
            far = std::max<int>(far, flow_cost[y][x]);
            // A fatal check stops at the first wrong grid instead of reporting thousands.
            ASSERT_EQ(flow_cost[y][x], std::max(std::abs(y - 32), std::abs(x - 98)));
        }
    }
    // 31 steps each way plus the player's own grid make a square of 63 by 63.
    EXPECT_EQ(reached, 63 * 63);
    EXPECT_EQ(far, 31);
}
