// A blank character on a main terminal, in a game whose screen is covered by an overlay, so messages are
// logged while the view and the panel wait; every player global is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/records.h"
#include "object/object.h"
#include "player/player.h"
#include "term/key_fixture.h"
#include "term/options.h"

struct player_test : ::testing::Test {
    key_terminal k;
    player_race race{};
    player_class cls{};
    player_race *old_race = rp_ptr;
    player_class *old_class = cp_ptr;
    player_magic *old_magic = mp_ptr;
    uint8_t old_warn = op_ptr->hitpoint_warn;

    void SetUp() override {
        std::memset(&player, 0, sizeof(player));
        std::memset(pack_items, 0, sizeof(pack_items));
        rp_ptr = &race;
        cp_ptr = &cls;
        mp_ptr = &cls.spells;
        player.lev = player.max_lev = 1;
        for (int i = 0; i < A_MAX; ++i) player.stat_cur[i] = player.stat_max[i] = 10;
        player.food = 5000;
        player.mhp = player.chp = 100;
        op_ptr->hitpoint_warn = 0;
        game_generated = true;
        screen_overlay_depth = 1;
    }
    void TearDown() override {
        std::memset(&player, 0, sizeof(player));
        std::memset(pack_items, 0, sizeof(pack_items));
        rp_ptr = old_race;
        cp_ptr = old_class;
        mp_ptr = old_magic;
        op_ptr->hitpoint_warn = old_warn;
    }

    static std::string last_message() { return message_text(0); }
};
