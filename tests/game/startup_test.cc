// Start-up, the start menu and the ways out of a game, through the headless front end.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/headless_run.h"

namespace fs = std::filesystem;

TEST(Startup, EmptyKeysShowTitleAndStartMenu) {
    headless_game game;
    headless_result r = game.run("");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, u8"日本語版 Velmire")) << r.screen;
    EXPECT_TRUE(screen_has(r, u8"3.0.6-J1.4.3")) << r.screen;
    EXPECT_TRUE(screen_has(r, u8"霧の町ヴェルマイアの地下")) << r.screen;  // the town the score list's title names
    EXPECT_TRUE(screen_has(r, u8"[n] 新規")) << r.screen;
    EXPECT_TRUE(fs::exists(game.lib + "/apex/scores.raw"));
}

TEST(Startup, MissingDirectoryOrTitleScreenEndsTheProgram) {
    struct {
        const char *remove;
        const char8_t *message;
    } cases[] = {
        {"bone", u8"必要なディレクトリ["},
        {"xtra/sound", u8"必要なディレクトリ["},
        {"file/jp/news.txt", u8"必要なファイル["},
    };
    for (const auto &c : cases) {
        headless_game game;
        fs::remove_all(game.lib + "/" + c.remove);
        headless_result r = game.run("");
        EXPECT_NE(r.status, 0) << c.remove;
        EXPECT_NE(r.errors.find(utf8(c.message) + game.lib + "/" + c.remove + utf8(u8"]が見あたりません。")),
                  std::string::npos)
            << c.remove << ": " << r.errors;
    }
}

// A device in place of a pref file hands out bytes without ever ending a line.
TEST(Startup, APrefFileThatNeverEndsALineDoesNotHangStartUp) {
    headless_game game;
    fs::remove(game.lib + "/pref/pref.prf");
    fs::create_symlink("/dev/zero", game.lib + "/pref/pref.prf");
    headless_result r = game.run("");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, u8"[n] 新規")) << r.screen;
}

TEST(Startup, NarrowWindowIsRefused) {
    headless_game game;
    headless_result r = game.run("n", "--size=79x24");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find(utf8(u8"メイン・ウィンドウが小さすぎます")), std::string::npos) << r.errors;
}

TEST(Startup, AScreenFileThatCannotBeWrittenIsAnError) {
    headless_game game;
    std::string screen = game.dir + "/no-such-dir/screen.txt";
    headless_result r = game.run("", "--screen='" + screen + "'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find("cannot write the screen file " + screen), std::string::npos) << r.errors;
}

TEST(Startup, MissingSaveFileIsReported) {
    headless_game game;
    headless_result r = game.run("", "no-such-character");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find(utf8(u8"必要なファイル[no-such-character]が見あたりません。")), std::string::npos)
        << r.errors;
}

TEST(OuterLoop, NewGameReachesTheLevel) {
    headless_game game;
    headless_result r = game.run(new_character_keys());
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, "@")) << r.screen;
}

TEST(OuterLoop, SaveAndQuitReportsTheSaveAndWaitsForAKey) {
    headless_game game;
    headless_result r = game.run(new_character_keys() + "^X");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, u8"リターンキーか ESC キーを押して下さい。")) << r.screen;
    EXPECT_TRUE(screen_has(r, u8"ゲームをセーブしています...")) << r.screen;
}

TEST(OuterLoop, SuicideNeedsTheAtSign) {
    headless_game game;
    // Refused at the '@' prompt: the game goes on.
    headless_result refused = game.run(new_character_keys() + "Qyx");
    EXPECT_EQ(refused.status, 0) << refused.errors;
    EXPECT_TRUE(screen_has(refused, "@")) << refused.screen;
    EXPECT_FALSE(screen_has(refused, u8"['i'情報")) << refused.screen;
    // Confirmed: the dead character is saved, then the death menu follows.
    headless_result saving = game.run(new_character_keys() + "Qy@");
    EXPECT_FALSE(screen_has(saving, u8"セーブ失敗！")) << saving.screen;
    EXPECT_TRUE(fs::exists(game.lib + "/save/Tester"));
    // A suicide stays out of the score table, which is said before the menu.
    headless_result done = game.run(new_character_keys(true) + "Qy@  ");
    EXPECT_EQ(done.status, 0) << done.errors;
    EXPECT_TRUE(screen_has(done, u8"['i'情報, 'm'メッセージ, 'f'ファイル, 'v'スコア, 'x' アイテム, or ESC]"))
        << done.screen;
    // Escape and yes leave the menu and end the program.
    headless_result quit = game.run(new_character_keys(true) + "Qy@  \\ey");
    EXPECT_EQ(quit.status, 0) << quit.errors;
}
