// Object creation tests: the real content, a clean level and the making globals put back afterwards.
#pragma once

#include <vector>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/generate.h"
#include "dungeon/generate_fixture.h"
#include "foundation/random.h"
#include "object/make.h"
#include "object/object.h"
#include "player/player.h"

struct create_test : generate_test {
    void SetUp() override {
        generate_test::SetUp();
        level_rating = 0;
        good_item_made = false;
        forced_coin_type = 0;
        making_chest_items = false;
        kind_filter_hook = nullptr;
        get_obj_num_prep();
    }
    void TearDown() override {
        for (int a = 0; a < limits->max_artifacts; ++a) a_info[a].cur_num = 0;
        forced_coin_type = 0;
        making_chest_items = false;
        kind_filter_hook = nullptr;
        get_obj_num_prep();
        generate_test::TearDown();
    }
    static void at_depth(int depth, uint32_t seed) {
        player.depth = static_cast<int16_t>(depth);
        object_alloc_level = static_cast<int16_t>(depth);
        state_index = 0;
        Rand_start_normal(seed);
    }
    // The first kind with this family and sub-type.
    static int kind_of(int tval, int sval) { return lookup_kind(tval, sval); }
};
