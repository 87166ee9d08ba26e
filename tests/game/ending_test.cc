// The end of a game in the running program: the sheet, the tombstone, the final pages and the live score preview.
#include <gtest/gtest.h>

#include <filesystem>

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

namespace {

std::string repeated(const std::string &text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A row of the screen holding the text, or -1.
int row_with(const headless_result &r, const std::string &text) {
    for (size_t y = 0; y < r.rows.size(); ++y) {
        if (r.rows[y].find(text) != std::string::npos) return static_cast<int>(y);
    }
    return -1;
}
int row_with(const headless_result &r, const char8_t *text) { return row_with(r, utf8(text)); }

// From a new character through the debug menu to level 50, then on each of the two deepest levels
// a hunt for its guardian: teleport, sense what is near, slay whatever is seen and heal, until the
// level must have been crossed. Escapes answer every message.
std::string winning_keys() {
    const std::string answer = repeated("\\e", 150);
    const std::string hunt = repeated("^At" + repeated("\\e", 10) + "^Ad" + repeated("\\e", 10) + "^Ak" + repeated("\\e", 10) + "^Ah" + repeated("\\e", 5), 40);
    return new_character_keys() + "^A\\r\\ry^Ax50000000\\r" + answer + "^Aj99\\r\\r" + answer + hunt + "^Aj100\\r\\r" +
           answer + hunt + "\\e\\e";
}

}  // namespace

TEST(Ending, TheGuardiansFallTheWinnerRetiresAndTheGameIsOver) {
    headless_game game;
    const std::string won = winning_keys();
    const std::string seed = "--seed=3";

    headless_result first = game.run(won + utf8(u8"^P/イスメラ\\rn"), seed);
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(row_with(first, u8"魔法の階段が現れた..."), 2) << first.screen;

    headless_result last = game.run(won + utf8(u8"^P/準備が整ったら\\r"), seed);
    int ready = row_with(last, u8"準備が整ったら引退(自殺コマンド)しても結構です。");
    ASSERT_GT(ready, 4) << last.screen;
    EXPECT_NE(last.rows[ready - 4].find(utf8(u8"モロウガストを倒した。")), std::string::npos) << last.screen;
    EXPECT_EQ(last.rows[ready - 3], utf8(u8"魔法の階段が現れた..."));
    EXPECT_EQ(last.rows[ready - 2], utf8(u8"*** おめでとう ***"));
    EXPECT_EQ(last.rows[ready - 1], utf8(u8"あなたはゲームをコンプリートしました。"));

    headless_result sheet = game.run(won + "C", seed);
    EXPECT_TRUE(screen_has(sheet, u8" 称号   ***勝利者***")) << sheet.screen;

    headless_result asked = game.run(won + "Q", seed);
    EXPECT_TRUE(screen_has(asked, u8"引退しますか? ")) << asked.screen;

    headless_result crown = game.run(won + "Qy", seed);
    EXPECT_TRUE(screen_has(crown, u8"来た、見た、勝った！")) << crown.screen;

    headless_result unscored = game.run(won + "Qy ", seed);  // past the crown
    EXPECT_TRUE(screen_has(unscored, u8"ウィザード・モードではスコアが記録されません。")) << unscored.screen;
    EXPECT_TRUE(screen_has(unscored, u8"引退後に天寿を全う")) << unscored.screen;
    EXPECT_TRUE(screen_has(unscored, u8"偉大")) << unscored.screen;
    EXPECT_FALSE(screen_has(unscored, u8"階で")) << unscored.screen;

    std::filesystem::remove(game.lib + "/save/Tester");  // the keys make the character anew
    headless_result dumped = game.run(won + "Qy  f\\r", seed);
    EXPECT_EQ(dumped.status, 0) << dumped.errors;
    EXPECT_TRUE(screen_has(dumped, u8"キャラクタ情報のファイルへの書き出しに成功しました。")) << dumped.screen;
    std::string dump = read_whole_file(game.lib + "/user/Tester.txt");
    EXPECT_NE(dump.find(utf8(u8" 称号   ***勝利者***")), std::string::npos) << dump;
    EXPECT_NE(dump.find(utf8(u8"  [ 死ぬ直前のメッセージ ]")), std::string::npos) << dump;

    headless_result after = game.run("", "Tester");  // the retired winner is not taken up again
    EXPECT_TRUE(screen_has(after, u8"以下の選択肢からキャラクターを選択してください")) << after.screen;
}
