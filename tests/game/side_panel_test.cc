// The side panel and status line of a running game, through the headless front end.
#include <gtest/gtest.h>

#include "game/headless_run.h"

TEST(SidePanel, ANewCharacterSeesItsFiguresAndTheTown) {
    headless_game game;
    headless_result r = game.run(new_character_keys());
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_GE(r.rows.size(), 24u) << r.screen;
    EXPECT_EQ(r.rows[4].find(utf8(u8"レベル     1")), 0u) << r.screen;
    EXPECT_EQ(r.rows[8].find(utf8(u8"腕力 :")), 0u) << r.screen;
    EXPECT_NE(r.rows[16].find(utf8(u8"最大HP")), std::string::npos) << r.screen;
    EXPECT_NE(r.rows[23].find(utf8(u8"町")), std::string::npos) << r.screen;
}
