// The monster recall window keeps up with what the player learns of the tracked race between commands.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_turn.h"
#include "monster/lore.h"
#include "monster/monster_fixture.h"
#include "player/player.h"
#include "term/inkey.h"
#include "ui/options.h"

namespace {

struct recall_window_test : monster_test {
    term side{};
    uint32_t saved_flags = 0;
    void SetUp() override {
        monster_test::SetUp();
        term_open(&side, 80, 24, 16);
        term_list[1] = &side;
        saved_flags = op_ptr->window_flag[1];
        op_ptr->window_flag[1] = PW_MONSTER;
    }
    void TearDown() override {
        op_ptr->window_flag[1] = saved_flags;
        term_list[1] = nullptr;
        term_close(&side);
        player.monster_race_idx = 0;
        player.leaving = false;
        player.playing = false;
        monster_test::TearDown();
    }
    std::string side_row(int y) {
        term *old = current_term;
        Term_make_current(&side);
        std::string row = wanted_row(y);
        Term_make_current(old);
        return row;
    }
};

TEST_F(recall_window_test, WhatWasLearntShowsBeforeTheNextCommand) {
    int rat = add_race("灰色鼠", 'r', 5);
    player.monster_race_idx = static_cast<int16_t>(rat);
    player.window |= PW_MONSTER;
    window_stuff();
    std::string before;
    for (int y = 0; y < 24; ++y) before += side_row(y) + "\n";
    ASSERT_NE(before.find("灰色鼠"), std::string::npos);

    lore_list[rat].pkills = lore_list[rat].tkills = 3;  // learnt without a request for the window, as most things are
    player.command_new = ',';  // holding still: a command that ends the turn at once
    take_player_turn();
    std::string after;
    for (int y = 0; y < 24; ++y) after += side_row(y) + "\n";
    EXPECT_NE(after, before) << after;  // the experience a kill is worth is told now
}

}  // namespace
