// Placing new objects and gold on a small level, and good objects dropped by acquirement.
#include <gtest/gtest.h>

#include <algorithm>

#include "dungeon/cave.h"
#include "object/create_fixture.h"
#include "object/object_constants.h"

namespace {

// A room of floor, rows and columns 10 to 14, inside granite.
struct Placing : create_test {
    // The player stands at 30, 30, well outside the room, so none of its 25 floor grids is the
    // player's own.
    void SetUp() override {
        create_test::SetUp();
        fresh_level();
        player.py = 30;
        player.px = 30;
    }
    // Builds the whole level again so that a loop can start each seed from the same state. It
    // leaves the artifact records alone, so a caller that makes artifacts has to clear their
    // cur_num itself.
    static void fresh_level() {
        wipe_grid_arrays();
        for (int y = 0; y < DUNGEON_ROWS; ++y)
            for (int x = 0; x < DUNGEON_COLS; ++x) grid_terrain[y][x] = TERRAIN_GRANITE;
        for (int y = 10; y <= 14; ++y)
            for (int x = 10; x <= 14; ++x) grid_terrain[y][x] = TERRAIN_FLOOR;
        std::fill(o_list, o_list + limits->max_objects, object_type{});
        // Index 0 means no object, both in grid_object and at the end of a next_o_idx chain, so
        // records are handed out from 1.
        o_max = 1;
        o_cnt = 0;
    }
    static bool any_artifact_made() {
        for (int a = 0; a < limits->max_artifacts; ++a)
            if (a_info[a].cur_num) return true;
        return false;
    }
};

TEST_F(Placing, ObjectsAndGoldGoOnlyOnEmptyFloor) {
    at_depth(10, 2);
    place_object(12, 12, false, false);
    int o_idx = grid_object[12][12];
    ASSERT_GT(o_idx, 0);
    EXPECT_EQ(o_list[o_idx].iy, 12);
    EXPECT_EQ(o_list[o_idx].ix, 12);
    EXPECT_NE(o_list[o_idx].tval, TV_GOLD);

    place_object(12, 12, false, false);  // already holds an object
    place_gold(12, 12);
    place_object(5, 5, false, false);    // granite
    place_gold(5, 5);
    // Rows run from 0 to DUNGEON_ROWS - 1, so this is the first row past the edge; the gold below
    // tries the first column past it.
    place_object(DUNGEON_ROWS, 12, false, false);  // off the level
    place_gold(12, DUNGEON_COLS);
    // None of the six refused calls may use up a record, so the count stays at the one object
    // placed first.
    EXPECT_EQ(o_cnt, 1);
    EXPECT_EQ(grid_object[12][12], o_idx);
    EXPECT_EQ(grid_object[5][5], 0);

    place_gold(10, 10);
    int g_idx = grid_object[10][10];
    ASSERT_GT(g_idx, 0);
    EXPECT_EQ(o_list[g_idx].tval, TV_GOLD);
    EXPECT_GT(o_list[g_idx].pval, 0);
}

TEST_F(Placing, AnArtifactThatFindsNoRoomMayBeMadeAgain) {
    int made_with_room = 0;
    // This first pass shows that these seeds do make artifacts when a record is free. Without it
    // the second pass could succeed merely because no artifact was ever tried.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        fresh_level();
        at_depth(100, seed);
        place_object(12, 12, true, true);
        made_with_room += any_artifact_made();
        // A mark left standing would count again for every later seed and would fail the second
        // pass.
        for (int a = 0; a < limits->max_artifacts; ++a) a_info[a].cur_num = 0;
    }
    ASSERT_GT(made_with_room, 0);

    for (uint32_t seed = 1; seed <= 300; ++seed) {
        fresh_level();
        for (int i = 1; i < limits->max_objects; ++i) o_list[i].k_idx = 1;  // every record taken
        o_max = o_cnt = static_cast<int16_t>(limits->max_objects);
        at_depth(100, seed);
        place_object(12, 12, true, true);
        ASSERT_FALSE(any_artifact_made()) << seed;
        ASSERT_EQ(grid_object[12][12], 0);
    }
}

TEST_F(Placing, AcquirementDropsGoodObjectsNearby) {
    at_depth(20, 6);
    acquirement(12, 12, 3, false);
    int items = 0;
    for (int y = 10; y <= 14; ++y) {
        for (int x = 10; x <= 14; ++x) {
            // Several drops can share a grid, so the whole chain is walked until index 0.
            for (int o_idx = grid_object[y][x]; o_idx; o_idx = o_list[o_idx].next_o_idx) {
                const object_type &o = o_list[o_idx];
                EXPECT_TRUE(artifact_p(&o) || kind_is_good_choice(o.k_idx)) << o.k_idx;
                EXPECT_FALSE(cursed_p(&o)) << o.k_idx;
                items += 1;
            }
        }
    }
    // Equal counts mean that no drop landed outside the room.
    EXPECT_EQ(items, o_cnt);
    EXPECT_GE(items, 1);
    EXPECT_LE(items, 3);
}

}  // namespace
