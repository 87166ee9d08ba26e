// A chest's contents on a real level: made at the chest's level and dropped around it.
#include <gtest/gtest.h>

#include "data/game_state.h"
#include "dungeon/cave.h"
#include "dungeon/generate_fixture.h"
#include "engine/move_commands.h"
#include "object/make.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "player/player.h"

using chest_spill_test = generate_test;

namespace {

// Adds up stack sizes (number), not objects, over the 7 by 7 square centred on the grid, following
// next_o_idx until it reaches 0. Grids outside the level are skipped. The chest lies inside that
// square too, so callers compare two counts.
int objects_around(int y, int x) {
    int n = 0;
    for (int yy = y - 3; yy <= y + 3; ++yy) {
        for (int xx = x - 3; xx <= x + 3; ++xx) {
            if (!in_bounds(yy, xx)) continue;
            for (int o = grid_object[yy][xx]; o; o = o_list[o].next_o_idx) n += o_list[o].number;
        }
    }
    return n;
}

}  // namespace

TEST_F(chest_spill_test, a_small_chest_spills_twice_its_size_and_ends_empty) {
    generate(10, 77);
    int y = player.py, x = player.px;
    // The sign marks a disarmed chest; 6 and -6 must both spill, 0 must not.
    for (int pval : {6, -6, 0}) {
        delete_object(y, x);
        object_type chest{};
        object_prep(&chest, lookup_kind(TV_CHEST, SV_CHEST_SMALL_STEEL));
        chest.pval = static_cast<int16_t>(pval);
        int idx = floor_carry(y, x, &chest);
        ASSERT_GT(idx, 0);
        // Taken after floor_carry, so the chest's own number is in both counts and cancels out, as
        // does anything left from earlier rounds.
        int before = objects_around(y, x);
        chest_spill(y, x, idx);
        int made = objects_around(y, x) - before;
        if (pval == 0) {
            EXPECT_EQ(made, 0);
        } else {
            EXPECT_GT(made, 0) << pval;  // six items of gold or objects; gold piles may merge
            EXPECT_LE(made, 6 * 40) << pval;
        }
        EXPECT_EQ(o_list[idx].pval, 0);
        EXPECT_TRUE(o_list[idx].ident & IDENT_KNOWN);
        // The spill changes globals while it makes items; both must be back to normal, or later
        // objects would be made as chest contents.
        EXPECT_FALSE(making_chest_items);
        EXPECT_EQ(object_alloc_level, player.depth);
    }
}
