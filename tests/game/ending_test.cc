// The end of a game in the running program: the sheet, the tombstone, the final pages and the live score preview.
#include <gtest/gtest.h>

#include "headless_run.h"

TEST(Ending, SheetTombstoneAndScorePreview) {
    headless_game game;
    headless_result sheet = game.run(new_character_keys() + "C");
    EXPECT_TRUE(screen_has(sheet, u8"['c'で名前変更, 'f'でファイルへ書出, 'h'でモード変更, ESCで終了]")) << sheet.screen;
    EXPECT_TRUE(screen_has(sheet, u8" 名前   Tester")) << sheet.screen;

    headless_result tomb = game.run(new_character_keys() + "Qy@ ");
    EXPECT_EQ(tomb.status, 0) << tomb.errors;
    EXPECT_TRUE(screen_has(tomb, u8"ここに眠る")) << tomb.screen;
    EXPECT_TRUE(screen_has(tomb, u8"<自殺>")) << tomb.screen;
    EXPECT_TRUE(screen_has(tomb, u8"町で死んだ")) << tomb.screen;

    headless_result info = game.run(new_character_keys(true) + "Qy@  i");
    EXPECT_TRUE(screen_has(info, u8"何かキーを押すとさらに情報が続きます (ESCで中断):")) << info.screen;

    headless_result preview = game.run(new_character_keys(true) + "^X ");
    EXPECT_EQ(preview.status, 0) << preview.errors;
    EXPECT_TRUE(screen_has(preview, u8"ヴェルマイア : 勇者の殿堂")) << preview.screen;
    EXPECT_TRUE(screen_has(preview, u8"Testerという名の")) << preview.screen;
    EXPECT_TRUE(screen_has(preview, u8"まだ生きている (町)")) << preview.screen;
}
