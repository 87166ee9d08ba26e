// The save command: what it stops before writing, and what it tells the player.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/game.h"
#include "player/player.h"
#include "term/recording_frontend.h"

TEST(SaveCommand, StopsRestingAndRepeatsButNotSearchingBeforeWriting) {
    recording_term screen;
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
    EXPECT_EQ(wanted_row(0).rfind("ゲームをセーブしています... 失敗！", 0), 0u) << wanted_row(0);
    EXPECT_STREQ(player.died_from, "(元気に生きている)");

    std::memcpy(savefile_path, saved_path, sizeof(savefile_path));
    player = saved;
}
