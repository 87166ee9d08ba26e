// The command prompt through the headless front end: counts and the control-key prompt.
#include <gtest/gtest.h>

#include "game/headless_run.h"

// The second case types 123456 after the leading 0, and the count stops at 9999.
TEST(CommandPrompt, CountsAndTheControlPromptShowOnTheTopRow) {
    headless_game game;
    struct {
        std::string keys;
        const char8_t *top;
    } cases[] = {
        {new_character_keys() + "012", u8"回数: 12"},
        {new_character_keys() + "0123456", u8"回数: 9999"},
        {new_character_keys() + "\\^", u8"CTRL:"},
    };
    for (const auto &c : cases) {
        headless_result r = game.run(c.keys);
        EXPECT_EQ(r.status, 0) << r.errors;
        ASSERT_FALSE(r.rows.empty()) << c.keys;
        // Searching backwards from position 0 can match only at the start of the row, so whatever
        // follows the prompt is ignored.
        EXPECT_EQ(r.rows[0].rfind(utf8(c.top), 0), 0u) << c.keys << "\n" << r.screen;
    }
}

// The series is the byte 0x1F, then x48 and a return. The screen can name the key Up only if the
// editor received all of it, not just the first byte.
TEST(CommandPrompt, ATriggerSequenceArrivesWholeForTheMacroEditor) {
    headless_game game;
    headless_result r = game.run(new_character_keys() + "@3\\x1Fx48\\r");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, u8"トリガーキー: \\[Up]")) << r.screen;
    EXPECT_TRUE(screen_has(r, u8"マクロを確認しました。")) << r.screen;
}
