// Monsters on generated levels of the real content: the counts the list keeps agree with the grid,
// no unique lives twice, and leaving the level gives every race back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/generate_fixture.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "object/object_list.h"
#include "player/player.h"

namespace {

// Generates ten levels, five depths with two seeds each, and counts the monsters by walking the
// grid. That tally is compared with the counters the game keeps itself: mon_cnt, breeder_count and
// each race's cur_num. Both lists are then wiped, which must bring cur_num back to zero before the
// next level is made.
struct level_population : generate_test {};

TEST_F(level_population, counts_agree_with_the_grid_on_every_level) {
    for (int depth : {0, 3, 15, 40, 80}) {
        for (uint32_t seed : {3u, 17u}) {
            SCOPED_TRACE("depth " + std::to_string(depth) + " seed " + std::to_string(seed));
            generate(depth, seed);
            std::vector<int> per_race(limits->max_monster_races, 0);
            int live = 0, breeders = 0;
            for (int y = 0; y < DUNGEON_ROWS; ++y) {
                for (int x = 0; x < DUNGEON_COLS; ++x) {
                    int m = grid_monster[y][x];
                    if (m <= 0) continue;
                    // An assertion, because m is used as an index on the next line.
                    ASSERT_LT(m, mon_max);
                    const monster_type &mon = mon_list[m];
                    ASSERT_NE(mon.r_idx, 0);
                    // The monster must point back at its grid, so one index standing on two grids
                    // fails here.
                    EXPECT_EQ(mon.fy, y);
                    EXPECT_EQ(mon.fx, x);
                    EXPECT_FALSE(grid_flags[y][x] & GRID_WALL);
                    ++per_race[mon.r_idx];
                    ++live;
                    breeders += (mr_info[mon.r_idx].flags2 & RF2_MULTIPLY) != 0;
                }
            }
            // Without this an empty level would pass all the comparisons below with zeros.
            EXPECT_GT(live, 0);
            EXPECT_EQ(live, mon_cnt);
            EXPECT_EQ(breeders, breeder_count);
            for (int r = 1; r < limits->max_monster_races; ++r) {
                EXPECT_EQ(per_race[r], mr_info[r].cur_num) << "race " << r;
                if (mr_info[r].flags1 & RF1_UNIQUE) EXPECT_LE(per_race[r], mr_info[r].max_num) << "race " << r;
            }
            wipe_o_list();
            wipe_mon_list();
            // Stops the test at once, since a leftover count would falsify the tallies of the
            // levels that follow.
            for (int r = 1; r < limits->max_monster_races; ++r) ASSERT_EQ(mr_info[r].cur_num, 0) << "race " << r;
        }
    }
}

}  // namespace
