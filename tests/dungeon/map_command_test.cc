// The reduced map command in the running game, through the headless front end.
#include <gtest/gtest.h>

#include "game/headless_run.h"

TEST(map_command, shows_the_framed_level_and_gives_the_screen_back_after_a_key) {
    headless_game game;
    headless_result level = game.run(new_character_keys());
    ASSERT_EQ(level.status, 0) << level.errors;

    headless_result map = game.run(new_character_keys() + "M");
    ASSERT_EQ(map.status, 0) << map.errors;
    ASSERT_GE(map.rows.size(), 24u) << map.screen;
    // A new character starts in the town: its 22 rows and 66 columns fit the screen unshrunk.
    EXPECT_EQ(map.rows[0], "+" + std::string(66, '-') + "+") << map.screen;
    EXPECT_EQ(map.rows[5].substr(0, 1), "|");
    EXPECT_EQ(map.rows[5].substr(67, 1), "|");
    EXPECT_NE(map.rows[23].find(utf8(u8"何かキーを押すとゲームに戻ります")), std::string::npos) << map.screen;

    headless_result back = game.run(new_character_keys() + "Mx");
    ASSERT_EQ(back.status, 0) << back.errors;
    EXPECT_EQ(back.screen, level.screen);
}
