// Commands of the game turn through the headless front end, on a fresh character in the town.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/headless_run.h"

TEST(Commands, TopRowAnswers) {
    struct {
        std::string keys;
        const char8_t *top_row;
    } cases[] = {
        {new_character_keys() + "x", u8" '?' でヘルプが表示されます。"},
        {new_character_keys() + "/N", u8"N - 無効な文字."},
        {new_character_keys() + "/t", u8"t - 町の人."},
        {new_character_keys() + "L", u8"マップ位置 [0,0] (プレイヤーの真上)  方向?"},
        {new_character_keys() + "^F", u8"典型的な町のようだ。"},
    };
    headless_game game;
    for (const auto &c : cases) {
        headless_result r = game.run(c.keys);
        EXPECT_EQ(r.status, 0) << c.keys << ": " << r.errors;
        ASSERT_FALSE(r.rows.empty()) << c.keys;
        // A symbol whose races were seen goes on to offer their recall on the same row.
        EXPECT_EQ(r.rows[0].rfind(utf8(c.top_row), 0), 0u) << c.keys << "\n" << r.rows[0];
    }
}

TEST(Commands, LocateEndsOnEscapeAndTheGameGoesOn) {
    headless_game game;
    headless_result r = game.run(new_character_keys() + "L\\e");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.rows.empty() || r.rows[0].find(utf8(u8"マップ位置")) == std::string::npos) << r.screen;
    EXPECT_TRUE(screen_has(r, "@")) << r.screen;
}

// The keys run out while a generated list is shown: its temporary file goes with the program.
TEST(Commands, AListShownAtTheEndLeavesNoTemporaryFile) {
    headless_game game;
    for (const char *list : {"~1", "~3"}) {
        headless_result r = game.run(new_character_keys() + list);
        EXPECT_EQ(r.status, 0) << r.errors;
        EXPECT_TRUE(std::filesystem::is_empty(game.tmp)) << list;
    }
}

TEST(Commands, VisualsEditorDrawsBelowTheMenuPrompt) {
    headless_game game;
    headless_result r = game.run(new_character_keys() + "%6");
    EXPECT_EQ(r.status, 0) << r.errors;
    bool record_alone = false, prompt_whole = false;
    for (const std::string &row : r.rows) {
        if (row.rfind(utf8(u8"     モンスター = 0, 名前 = "), 0) == 0) record_alone = true;
        if (row.rfind(utf8(u8"コマンド: "), 0) == 0) prompt_whole = true;
    }
    EXPECT_TRUE(record_alone) << r.screen;  // it once began at column 5 of the prompt row, over "コマンド"
    EXPECT_TRUE(prompt_whole) << r.screen;
}

// On this seed a locked door stands south-west of the stairs that lead to the first level, and
// the lock holds at the first try. The repeated command must stop when the lock gives, and the
// screen must equal a full redraw of itself: no tail of the longer message, no digits of a
// count that ran below zero in the status line.
TEST(Commands, ARepeatedCommandThatEndsItselfLeavesNothingBehind) {
    headless_game game;
    game.without_shop_stock();
    std::string keys = new_character_keys() + ">\\e0020\\ro1";
    headless_result log = game.run(keys + "^P", "--seed=4240");
    ASSERT_TRUE(screen_has(log, u8"鍵をはずせなかった。")) << "the seed no longer gives a locked door\n" << log.screen;
    EXPECT_FALSE(screen_has(log, u8"そこには開けるものが見当たらない。")) << log.screen;

    headless_result r = game.run(keys, "--seed=4240");
    headless_result redrawn = game.run(keys + "^R", "--seed=4240");
    ASSERT_FALSE(r.rows.empty());
    ASSERT_EQ(r.rows.size(), redrawn.rows.size());
    EXPECT_EQ(r.rows[0], utf8(u8"鍵をはずした。"));
    for (size_t y = 1; y < r.rows.size(); ++y) EXPECT_EQ(r.rows[y], redrawn.rows[y]) << "row " << y;
}
