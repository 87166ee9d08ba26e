// Disturbing the player, the tracking helpers and the quest levels.
#include "dungeon/disturb.h"

#include <gtest/gtest.h>

#include "dungeon/cave_fixture.h"
#include "dungeon/quest.h"
#include "dungeon/tracking.h"

using disturb_test = cave_test;

// Disturbs the player twice: the first call must leave searching alone, and the second, with true,
// must end it too.
TEST_F(disturb_test, stops_repeats_rest_and_running_and_searching_only_when_asked) {
    player.command_rep = 5;
    player.resting = 20;
    player.running = 3;
    player.searching = 1;
    disturb_player(false);
    EXPECT_EQ(player.command_rep, 0);
    EXPECT_EQ(player.resting, 0);
    EXPECT_EQ(player.running, 0);
    EXPECT_EQ(player.searching, 1);
    EXPECT_TRUE(player.redraw & PR_STATE);
    EXPECT_TRUE(player.update & PU_TORCH);  // light given up while running comes back
    EXPECT_FALSE(player.update & PU_BONUS);

    // Clearing the requests lets the next checks see only what the second call asks for. Running
    // is already 0 by then, so no torch update is due.
    player.update = player.redraw = 0;
    disturb_player(true);
    EXPECT_EQ(player.searching, 0);
    EXPECT_TRUE(player.update & PU_BONUS);
    EXPECT_TRUE(player.redraw & PR_STATE);
    EXPECT_FALSE(player.update & PU_TORCH);
}

// The fixture starts with an empty player, so each request bit found here was set by one of the
// three calls.
TEST_F(disturb_test, tracking_sets_the_followed_index_and_its_request) {
    track_health(3);
    track_race(7);
    track_kind(9);
    EXPECT_EQ(player.health_who, 3);
    EXPECT_EQ(player.monster_race_idx, 7);
    EXPECT_EQ(player.object_kind_idx, 9);
    EXPECT_TRUE(player.redraw & PR_HEALTH);
    EXPECT_TRUE(player.window & PW_MONSTER);
    EXPECT_TRUE(player.window & PW_OBJECT);
}

// The quest list is global and no fixture resets it, so the test zeroes the levels it used at the
// end.
TEST(quest_level, is_a_listed_non_zero_depth) {
    quest_list[0].level = 99;
    quest_list[1].level = 100;
    quest_list[2].level = quest_list[3].level = 0;
    EXPECT_TRUE(is_quest_level(99));
    EXPECT_TRUE(is_quest_level(100));
    EXPECT_FALSE(is_quest_level(98));
    EXPECT_FALSE(is_quest_level(0));  // done and unused entries hold 0
    quest_list[0].level = quest_list[1].level = 0;
}
