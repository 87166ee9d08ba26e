// Distance, line of sight and scattering near a grid.
#include "dungeon/sight.h"

#include <gtest/gtest.h>

#include "dungeon/cave.h"
#include "dungeon/cave_fixture.h"
#include "foundation/random.h"

using sight_test = cave_test;

TEST(grid_distance, is_the_long_side_plus_half_the_short) {
    struct row {
        int y1, x1, y2, x2, want;
    } rows[] = {
        {0, 0, 3, 7, 8}, {0, 0, 7, 3, 8}, {0, 0, 5, 5, 7}, {0, 0, 0, 0, 0},
        {10, 10, 7, 3, 8}, {4, 9, 4, 2, 7}, {1, 1, 2, 2, 1}, {20, 5, 0, 0, 22},
    };
    for (const row &r : rows) {
        EXPECT_EQ(grid_distance(r.y1, r.x1, r.y2, r.x2), r.want) << r.y1 << "," << r.x1 << " " << r.y2 << "," << r.x2;
        EXPECT_EQ(grid_distance(r.y2, r.x2, r.y1, r.x1), r.want);
    }
}

TEST_F(sight_test, adjacent_grids_see_each_other_even_between_walls) {
    // Everything here is granite from the fixture.
    EXPECT_TRUE(line_of_sight(10, 10, 10, 10));
    EXPECT_TRUE(line_of_sight(10, 10, 11, 11));
    EXPECT_TRUE(line_of_sight(10, 10, 9, 10));
    EXPECT_FALSE(line_of_sight(10, 10, 10, 12));
}

// From (y, x) to (y + 2, x + 1) the one grid (y + 1, x) decides, whatever the other grids of the box hold.
TEST_F(sight_test, knights_move_depends_only_on_the_grid_beside_the_start) {
    const int y = 20, x = 40;
    const int others[3][2] = {{0, 1}, {1, 1}, {2, 0}};
    for (int open_beside = 0; open_beside < 2; ++open_beside) {
        for (int mask = 0; mask < 8; ++mask) {
            fill(y - 1, x - 1, y + 3, x + 2, TERRAIN_GRANITE);
            set_terrain(y, x, TERRAIN_FLOOR);
            set_terrain(y + 2, x + 1, TERRAIN_FLOOR);
            if (open_beside) set_terrain(y + 1, x, TERRAIN_FLOOR);
            for (int i = 0; i < 3; ++i) {
                if (mask & (1 << i)) set_terrain(y + others[i][0], x + others[i][1], TERRAIN_FLOOR);
            }
            EXPECT_EQ(line_of_sight(y, x, y + 2, x + 1), open_beside == 1) << "mask " << mask;
        }
    }
}

TEST_F(sight_test, walls_between_the_ends_block_and_the_ends_do_not) {
    fill(10, 10, 30, 60, TERRAIN_FLOOR);
    set_terrain(10, 10, TERRAIN_GRANITE);
    set_terrain(20, 50, TERRAIN_GRANITE);
    EXPECT_TRUE(line_of_sight(10, 10, 20, 50));   // both ends walls, open between
    EXPECT_TRUE(line_of_sight(20, 50, 10, 10));
    set_terrain(15, 30, TERRAIN_CLOSED_DOOR);     // on the straight line between them
    EXPECT_FALSE(line_of_sight(10, 10, 20, 50));
    EXPECT_FALSE(line_of_sight(20, 50, 10, 10));
    set_terrain(15, 30, TERRAIN_OPEN_DOOR);
    EXPECT_TRUE(line_of_sight(10, 10, 20, 50));
    set_terrain(25, 20, TERRAIN_RUBBLE);          // along a column and along a row
    EXPECT_FALSE(line_of_sight(21, 20, 29, 20));
    EXPECT_TRUE(line_of_sight(21, 20, 24, 20));
    EXPECT_FALSE(line_of_sight(25, 12, 25, 28));
}

TEST_F(sight_test, scatter_stays_near_inside_and_in_sight) {
    Rand_state_init(1234);
    room(10, 10, 20, 30, false);
    set_terrain(15, 22, TERRAIN_GRANITE);
    for (int i = 0; i < 300; ++i) {
        int y = -1, x = -1;
        scatter_grid(&y, &x, 15, 20, 4);
        ASSERT_TRUE(in_bounds_fully(y, x));
        EXPECT_LE(grid_distance(15, 20, y, x), 4);
        EXPECT_TRUE(line_of_sight(15, 20, y, x));
        EXPECT_FALSE(y == 15 && x == 24);  // hidden behind the pillar
    }
}

TEST_F(sight_test, scatter_ends_when_no_grid_fits) {
    int y = -1, x = -1;
    scatter_grid(&y, &x, 0, 0, 0);  // the corner of the outer wall: nothing is fully inside
    EXPECT_EQ(y, 0);
    EXPECT_EQ(x, 0);
}
