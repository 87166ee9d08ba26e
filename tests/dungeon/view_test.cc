// The view table and the view walk: symmetry, light radius, glowing rooms, blindness and memory.
#include "dungeon/view.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "dungeon/cave.h"
#include "dungeon/cave_fixture.h"
#include "dungeon/sight.h"
#include "term/options.h"

using view_test = cave_test;

// Walks the whole table and checks each entry against its neighbours and links. A link is the
// index of another entry, and 0 stands for no link, since entry 0 is the player's own grid and
// nothing leads back to it.
TEST_F(view_test, table_covers_one_octant_breadth_first) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < VIEW_TABLE_SIZE; ++i) {
        const view_entry &e = view_table[i];
        EXPECT_LE(e.row, e.col);
        EXPECT_EQ(e.dist, grid_distance(0, 0, e.row, e.col));
        EXPECT_LE(e.dist, SIGHT_RANGE);
        EXPECT_TRUE(seen.insert({e.row, e.col}).second) << "entry " << i << " repeats a grid";
        // Links lead one column outward, so with columns never falling a grid comes before the
        // grids it leads to, and one pass through the table is enough.
        if (i > 0) {
            EXPECT_GE(e.col, view_table[i - 1].col) << "breadth-first order";
        }
        // Entries on the diagonal are left out: their straight step would leave the octant, where
        // row may not exceed col.
        if (e.next_straight && e.row != e.col) {
            EXPECT_EQ(view_table[e.next_straight].row, e.row);
            EXPECT_EQ(view_table[e.next_straight].col, e.col + 1);
        }
        if (e.next_diagonal) {
            EXPECT_EQ(view_table[e.next_diagonal].row, e.row + 1);
            EXPECT_EQ(view_table[e.next_diagonal].col, e.col + 1);
        }
        // The octant offsets are the eight mirror images of (row, col).
        EXPECT_EQ(e.offsets[0], e.row * 256 + e.col);
        // A row counts 256 and a column 1, so an offset is a single number: for (1, 2) entry 0 is
        // 258, entry 4 is -258 and entry 1, with row and column swapped, is 513.
        EXPECT_EQ(e.offsets[4], -e.row * 256 - e.col);
        EXPECT_EQ(e.offsets[1], e.col * 256 + e.row);
    }
    EXPECT_EQ(view_table[1].row, 0);
    EXPECT_EQ(view_table[1].col, 1);
    EXPECT_EQ(view_table[2].row, 1);
    EXPECT_EQ(view_table[2].col, 1);
    EXPECT_EQ(view_table[0].next_straight, view_table[0].next_diagonal);  // the diagonal shares its link
}

// The eight symmetries of the square, applied to an offset from the player.
static std::pair<int, int> mirror(int s, int dy, int dx) {
    // Bit 4 swaps the axes first, then bit 1 flips y and bit 2 flips x. With s = 5, (1, 3) becomes
    // (3, 1) and then (-3, 1).
    int y = s & 4 ? dx : dy, x = s & 4 ? dy : dx;
    if (s & 1) y = -y;
    if (s & 2) x = -x;
    return {y, x};
}

TEST_F(view_test, a_symmetric_room_is_seen_the_same_in_all_octants) {
    const int py = 32, px = 98;
    room(py - 20, px - 20, py + 20, px + 20, false);
    const int pillars[][2] = {{1, 3}, {2, 2}, {0, 5}, {3, 7}, {4, 4}, {6, 1}, {2, 9}, {8, 8}, {5, 12}, {0, 14}};
    for (const auto &p : pillars) {
        // Every pillar is set in all eight mirror positions, so any difference between octants
        // comes from the walk and not from the room. Pillars on an axis or a diagonal land on the
        // same grid twice, which does no harm.
        for (int s = 0; s < 8; ++s) {
            auto [dy, dx] = mirror(s, p[0], p[1]);
            set_terrain(py + dy, px + dx, TERRAIN_GRANITE);
        }
    }
    place_player(py, px);
    player.cur_lite = 3;
    compute_view();

    int in_view = 0;
    for (int dy = -20; dy <= 20; ++dy) {
        for (int dx = -20; dx <= 20; ++dx) {
            uint8_t f = grid_flags[py + dy][px + dx] & (GRID_VIEW | GRID_SEEN);
            in_view += (f & GRID_VIEW) != 0;
            // Starts at 1 because symmetry 0 leaves the offset as it is. The ASSERT ends the test
            // at the first mismatch instead of reporting it for many grids.
            for (int s = 1; s < 8; ++s) {
                auto [my, mx] = mirror(s, dy, dx);
                ASSERT_EQ(grid_flags[py + my][px + mx] & (GRID_VIEW | GRID_SEEN), f)
                    << "offset " << dy << "," << dx << " against symmetry " << s;
            }
        }
    }
    EXPECT_GT(in_view, 200);
    EXPECT_LT(in_view, 41 * 41);  // the pillars hide something
}

TEST_F(view_test, view_agrees_with_line_of_sight_in_an_open_room) {
    room(20, 60, 40, 100, false);
    place_player(30, 80);
    compute_view();
    for (int y = 20; y <= 40; ++y) {
        for (int x = 60; x <= 100; ++x) {
            // Nothing stands in the room, so distance alone decides what is in view.
            bool near = grid_distance(30, 80, y, x) <= SIGHT_RANGE;
            EXPECT_EQ((grid_flags[y][x] & GRID_VIEW) != 0, near) << y << "," << x;
        }
    }
}

TEST_F(view_test, a_torch_lights_the_eight_neighbours_only) {
    room(20, 60, 40, 100, false);
    place_player(30, 80);
    player.cur_lite = 1;
    compute_view();
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            bool lit = dy >= -1 && dy <= 1 && dx >= -1 && dx <= 1;
            EXPECT_EQ((grid_flags[30 + dy][80 + dx] & GRID_SEEN) != 0, lit) << dy << "," << dx;
            // GRID_VIEW means a clear line and needs no light; GRID_SEEN needs light as well. The
            // dark room shows the difference outside the torch's 3 by 3 block.
            EXPECT_TRUE(grid_flags[30 + dy][80 + dx] & GRID_VIEW);
        }
    }
}

TEST_F(view_test, without_light_in_a_dark_corridor_nothing_is_seen) {
    fill(30, 50, 30, 90, TERRAIN_FLOOR);
    place_player(30, 70);
    compute_view();
    EXPECT_TRUE(grid_flags[30][70] & GRID_VIEW);
    EXPECT_TRUE(grid_flags[30][75] & GRID_VIEW);
    // The first view_count entries of view_grids name the grids now in view.
    for (int i = 0; i < view_count; ++i) EXPECT_FALSE(grid_flags_at(view_grids[i]) & GRID_SEEN);
    EXPECT_TRUE(player_in_dark());
}

TEST_F(view_test, lit_room_walls_from_the_doorway_are_seen_only_behind_lit_floor) {
    room(20, 60, 30, 80, true);
    // A corridor from the south wall's door; the player stands in the doorway.
    set_terrain(31, 70, TERRAIN_OPEN_DOOR);
    grid_flags[31][70] &= ~GRID_GLOW;
    place_player(31, 70);
    grid_flags[20][66] &= ~GRID_GLOW;  // one dark floor grid: the step from (19, 65) toward the player
    compute_view();

    EXPECT_TRUE(grid_flags[19][70] & GRID_SEEN);  // north wall behind lit floor
    EXPECT_TRUE(grid_flags[19][75] & GRID_SEEN);
    EXPECT_TRUE(grid_flags[19][65] & GRID_VIEW);
    // A lit wall counts as seen only if the grid one step toward the player is lit too. From (19,
    // 65) that step is (20, 66), the dark one; from (19, 64) it is (20, 65) and from (19, 66) it
    // is (20, 67), both lit.
    EXPECT_FALSE(grid_flags[19][65] & GRID_SEEN);
    EXPECT_FALSE(grid_flags[20][66] & GRID_SEEN);
    EXPECT_TRUE(grid_flags[19][64] & GRID_SEEN);
    EXPECT_TRUE(grid_flags[19][66] & GRID_SEEN);
    EXPECT_TRUE(grid_flags[25][70] & GRID_SEEN);
}

TEST_F(view_test, a_blind_player_sees_and_remembers_nothing) {
    room(20, 60, 30, 80, true);
    place_player(25, 70);
    int o = add_object(26, 71, 1);
    player.blind = 10;
    player.cur_lite = 2;
    compute_view();
    // Blindness leaves the view itself in place, so the loop below has grids to check; only seeing
    // and remembering stop, in spite of the lit room and the player's own light.
    EXPECT_GT(view_count, 50);
    for (int i = 0; i < view_count; ++i) EXPECT_FALSE(grid_flags_at(view_grids[i]) & (GRID_SEEN | GRID_MEMO));
    EXPECT_EQ(objects[o].marked, 0);
}

TEST_F(view_test, memory_follows_the_light_and_the_options) {
    struct row {
        bool perma, torch;
        bool room_floor_kept, torch_floor_kept;
    } rows[] = {
        {true, false, true, false},
        {false, false, false, false},
        {false, true, true, true},
        {true, true, true, true},
    };
    for (const row &r : rows) {
        // Lays the level anew, so that grids remembered in one case cannot satisfy the next.
        SetUp();
        set_option(OPT_view_perma_grids, r.perma);
        set_option(OPT_view_torch_grids, r.torch);
        room(20, 60, 30, 80, true);
        fill(25, 81, 25, 100, TERRAIN_FLOOR);  // a dark corridor out of the east wall
        set_terrain(25, 81, TERRAIN_OPEN_DOOR);
        int o = add_object(25, 90, 1);
        player.cur_lite = 1;
        place_player(25, 79);  // the whole lit room in sight
        compute_view();
        place_player(25, 90);  // the torch alone lights the corridor
        compute_view();
        // The last step takes the torch away from (25, 89) and from the object at (25, 90), so
        // what is still marked there is memory and not present light.
        place_player(25, 95);
        compute_view();
        // The third case shows that the torch option alone also keeps the floor of a lit room.
        EXPECT_EQ((grid_flags[22][62] & GRID_MEMO) != 0, r.room_floor_kept);
        EXPECT_EQ((grid_flags[25][89] & GRID_MEMO) != 0, r.torch_floor_kept);
        EXPECT_TRUE(grid_flags[19][70] & GRID_MEMO);  // walls are always remembered once seen
        EXPECT_TRUE(grid_flags[25][81] & GRID_MEMO);
        // Objects stay marked whatever the two options say.
        EXPECT_EQ(objects[o].marked, 1);
    }
}

TEST_F(view_test, a_new_view_forgets_the_old_one_and_leaves_no_scratch_marks) {
    room(20, 60, 30, 80, false);
    place_player(22, 62);
    player.cur_lite = 2;
    compute_view();
    EXPECT_TRUE(grid_flags[23][63] & GRID_SEEN);
    place_player(28, 78);
    compute_view();
    EXPECT_FALSE(grid_flags[23][63] & GRID_SEEN);
    EXPECT_TRUE(grid_flags[27][77] & GRID_SEEN);
    // Searches the whole level, since a mark left outside the present view would be missed by
    // going through view_grids.
    for (int y = 0; y < DUNGEON_ROWS; ++y) {
        for (int x = 0; x < DUNGEON_COLS; ++x) ASSERT_FALSE(grid_flags[y][x] & GRID_TEMP);
    }
    clear_view();
    EXPECT_EQ(view_count, 0);
    EXPECT_FALSE(grid_flags[27][77] & (GRID_SEEN | GRID_VIEW));
}

TEST_F(view_test, requests_are_served_in_order_and_cleared) {
    room(20, 60, 30, 80, true);
    place_player(25, 70);
    // Forgetting has to come before updating: the other way round the new view would be wiped and
    // (25, 75) would not be seen. PU_BONUS is no view request and must be left for others.
    player.update = PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_BONUS;
    update_view_requests();
    EXPECT_EQ(player.update, PU_BONUS);
    EXPECT_TRUE(grid_flags[25][75] & GRID_SEEN);
}
