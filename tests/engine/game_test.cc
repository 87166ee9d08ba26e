// The outer loop's pieces: what a level leaves behind it, and what the save command stops before writing.
#include "engine/game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dungeon/cave.h"
#include "dungeon/view.h"
#include "engine/move_fixture.h"
#include "player/player.h"
#include "term/recording_frontend.h"

using level_end_test = move_test;

// Fills the view, the notices, the target and the health bar first, then expects close_level to
// clear them all, so that nothing refers to a level that is gone.
TEST_F(level_end_test, ALevelLeavesNoNoticesTargetHealthBarNorView) {
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    bool saved_generated = game_generated;
    game_generated = true;
    player.update |= PU_UPDATE_VIEW;
    handle_stuff();
    // Without a filled view here, the zero count after close_level would prove nothing.
    ASSERT_GT(view_count, 0);
    ASSERT_TRUE(grid_flags[12][13] & GRID_SEEN);

    player.notice |= PN_COMBINE | PN_REORDER;
    player.target_set = 1;
    player.target_who = 2;
    player.health_who = 2;
    close_level();
    game_generated = saved_generated;
    EXPECT_EQ(player.notice, 0u);
    EXPECT_EQ(player.target_who, 0);
    EXPECT_EQ(player.health_who, 0);
    EXPECT_EQ(view_count, 0);
    // The view is kept twice, as a count and as flags on the grids; both have to be cleared.
    EXPECT_FALSE(grid_flags[12][13] & (GRID_VIEW | GRID_SEEN));
}

TEST(SaveCommand, StopsRestingAndRepeatsButNotSearchingBeforeWriting) {
    recording_term screen;
    // There is no fixture to clean up here, so the whole player and the save path are copied and
    // put back at the end.
    player_type saved = player;
    char saved_path[sizeof(savefile_path)];
    std::memcpy(saved_path, savefile_path, sizeof(savefile_path));
    savefile_path[0] = '\0';  // no file to write: the save reports its failure

    player.resting = 50;
    player.command_rep = 4;
    player.searching = 1;
    save_game_command();
    EXPECT_EQ(player.resting, 0);
    EXPECT_EQ(player.command_rep, 0);
    EXPECT_EQ(player.searching, 1);
    // rfind with position 0 tests for a prefix: the row must start with this text, whatever
    // follows it.
    EXPECT_EQ(wanted_row(0).rfind("ゲームをセーブしています... 失敗！", 0), 0u) << wanted_row(0);
    EXPECT_STREQ(player.died_from, "(元気に生きている)");

    std::memcpy(savefile_path, saved_path, sizeof(savefile_path));
    player = saved;
}
