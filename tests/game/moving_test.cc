// Moving about the town through the headless front end: digit keys walk, "." runs, ">" goes down.
#include <gtest/gtest.h>

#include "game/headless_run.h"

namespace {

// Row and column of the player's "@" on the screen, or -1, -1.
std::pair<int, int> player_at(const headless_result &r) {
    for (size_t y = 1; y < r.rows.size(); ++y) {
        size_t x = r.rows[y].find('@');
        if (x != std::string::npos) return {static_cast<int>(y), static_cast<int>(x)};
    }
    return {-1, -1};
}

}  // namespace

TEST(Moving, DigitKeysWalkAndStairsLeadDown) {
    headless_game game;
    headless_result start = game.run(new_character_keys(), "--seed=11");
    auto [y, x] = player_at(start);
    ASSERT_GE(y, 0) << start.screen;

    headless_result walked = game.run(new_character_keys() + "44", "--seed=11");
    EXPECT_EQ(player_at(walked), std::make_pair(y, x - 2)) << walked.screen;

    // In this town no one stirs in sight while the character runs, so nothing cuts the run short.
    headless_result ran = game.run(new_character_keys() + ".4", "--seed=11");
    auto [ry, rx] = player_at(ran);
    EXPECT_EQ(ry, y);
    EXPECT_LT(rx, x - 2) << ran.screen;

    headless_result down = game.run(new_character_keys() + ">", "--seed=11");
    ASSERT_FALSE(down.rows.empty());
    EXPECT_NE(down.rows[0].find(utf8(u8"階段を下りて新たなる迷宮へと足を踏み入れた。")), std::string::npos)
        << down.screen;
}

// The map drawn on arrival, once and after the view, is the map a full redraw draws.
TEST(Moving, ArrivingDrawsTheWholeMap) {
    headless_game game;
    headless_result arrived = game.run(new_character_keys() + ">\\e", "--seed=11");
    headless_result redrawn = game.run(new_character_keys() + ">\\e^R", "--seed=11");
    ASSERT_GT(arrived.rows.size(), 2u);
    ASSERT_EQ(arrived.rows.size(), redrawn.rows.size());
    for (size_t y = 1; y < arrived.rows.size(); ++y) EXPECT_EQ(arrived.rows[y], redrawn.rows[y]) << "row " << y;
}
