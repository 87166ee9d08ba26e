// Saving with Ctrl-X and continuing the character by naming its save file, through the headless front end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/headless_run.h"

namespace fs = std::filesystem;

namespace {

std::pair<int, int> player_at(const headless_result &r) {
    for (size_t y = 1; y < r.rows.size(); ++y) {
        size_t x = r.rows[y].find('@');
        if (x != std::string::npos) return {static_cast<int>(y), static_cast<int>(x)};
    }
    return {-1, -1};
}

// The row with the monsters' letters blanked: townspeople walk about while the character takes its step.
std::string without_monsters(std::string row) {
    for (char &c : row)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) c = '.';
    return row;
}

}  // namespace

TEST(SaveRestore, CtrlXSavesAndTheSaveFileContinuesTheCharacter) {
    headless_game game;
    headless_result saved = game.run(new_character_keys() + "44^X");
    ASSERT_EQ(saved.status, 0) << saved.errors;
    std::string save = game.lib + "/save/Tester";
    ASSERT_TRUE(fs::exists(save)) << saved.screen;
    EXPECT_FALSE(fs::exists(save + ".new"));
    EXPECT_FALSE(fs::exists(save + ".old"));
    auto [y, x] = player_at(saved);
    ASSERT_GE(y, 0) << saved.screen;

    // Another seed: the level, the character and the generator all come from the file.
    headless_result resumed = game.run("4", "--seed=9 Tester");
    EXPECT_EQ(resumed.status, 0) << resumed.errors;
    EXPECT_EQ(player_at(resumed), std::make_pair(y, x - 1)) << resumed.screen;
    ASSERT_EQ(resumed.rows.size(), saved.rows.size());
    for (size_t row = 1; row < saved.rows.size(); ++row) {
        if (static_cast<int>(row) != y) {
            EXPECT_EQ(without_monsters(resumed.rows[row]), without_monsters(saved.rows[row])) << row;
        }
    }

    fs::resize_file(save, fs::file_size(save) / 2);
    headless_result shown = game.run("", "Tester");
    EXPECT_TRUE(screen_has(shown, u8"3.0.5 用のセーブ・ファイル読み込み中にエラー発生(セーブ・ファイルを解析"))
        << shown.screen;
    headless_result broken = game.run("\\e\\e\\e", "Tester");
    EXPECT_NE(broken.status, 0);
    EXPECT_NE(broken.errors.find(utf8(u8"セーブファイルが壊れています")), std::string::npos) << broken.errors;
}

TEST(SaveRestore, AnOlderSaveFileSaysItWasConvertedAndWaitsToBeRead) {
    headless_game game;
    ASSERT_EQ(game.run(new_character_keys() + "^X").status, 0);
    std::string save = game.lib + "/save/Tester";
    {
        std::fstream file(save, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(2);
        file.put(4);  // the patch number of the version, outside the sums: now a file of 3.0.4
    }
    headless_result loaded = game.run("", "Tester");
    EXPECT_EQ(loaded.status, 0) << loaded.errors;
    ASSERT_FALSE(loaded.rows.empty());
    EXPECT_EQ(loaded.rows[0], utf8(u8"バージョン 3.0.4 用のセーブ・ファイルを変換しました。 -続く-")) << loaded.screen;
}

// A character named in Japanese: its save file and its dump have readable UTF-8 names, which open
// it from the command line and from the start menu; a file named in Shift_JIS by an older version
// still opens.
TEST(SaveRestore, JapaneseNamesAreReadableOnDisk) {
    headless_game game;
    headless_result saved = game.run(utf8(u8"naaa\\rガル\\r\\r^X"));
    ASSERT_EQ(saved.status, 0) << saved.errors;
    std::string save = game.lib + "/save/" + utf8(u8"ガル");
    ASSERT_TRUE(fs::exists(save)) << saved.screen;

    headless_result by_name = game.run("", utf8(u8"ガル"));
    EXPECT_EQ(by_name.status, 0) << by_name.errors;
    EXPECT_TRUE(screen_has(by_name, "@")) << by_name.screen;
    headless_result dumped = game.run("Cf\\r", utf8(u8"ガル"));  // the character dump, named after the character
    EXPECT_TRUE(fs::exists(game.lib + "/user/" + utf8(u8"ガル.txt"))) << dumped.screen;

    headless_result menu = game.run("o");
    EXPECT_TRUE(screen_has(menu, u8"a) ガル")) << menu.screen;
    headless_result opened = game.run("oa");
    EXPECT_TRUE(screen_has(opened, "@")) << opened.screen;

    fs::rename(save, game.lib + "/save/" + "ガル");  // the Shift_JIS bytes of older versions
    headless_result old = game.run("", utf8(u8"ガル"));
    EXPECT_EQ(old.status, 0) << old.errors;
    EXPECT_TRUE(screen_has(old, "@")) << old.screen;
    EXPECT_TRUE(fs::exists(save)) << "the old file takes its readable name";
    EXPECT_FALSE(fs::exists(game.lib + "/save/" + "ガル"));
    EXPECT_TRUE(screen_has(game.run("o"), u8"a) ガル"));
    EXPECT_TRUE(screen_has(game.run("oa"), "@"));
}

// The start menu lists characters: the copies a save keeps beside its file are not characters of
// their own, and a character whose file was lost comes back from its copy.
TEST(SaveRestore, TheStartMenuListsCharactersNotTheirCopies) {
    headless_game game;
    ASSERT_EQ(game.run(new_character_keys() + "^X").status, 0);
    std::string save = game.lib + "/save/Tester";
    fs::copy_file(save, save + ".new");
    fs::copy_file(save, save + ".old");
    fs::copy_file(save, game.lib + "/save/Lone.old");

    headless_result menu = game.run("o");
    EXPECT_TRUE(screen_has(menu, "a) Lone")) << menu.screen;
    EXPECT_TRUE(screen_has(menu, "b) Tester")) << menu.screen;
    EXPECT_FALSE(screen_has(menu, "c)")) << menu.screen;
    EXPECT_FALSE(screen_has(menu, ".old")) << menu.screen;

    headless_result lone = game.run("", "Lone");
    EXPECT_EQ(lone.status, 0) << lone.errors;
    EXPECT_TRUE(screen_has(lone, u8"セーブ・ファイルがないので、ひとつ前のセーブから復元しました。")) << lone.screen;
    EXPECT_TRUE(screen_has(game.run("oa "), "@"));
}

// Save and quit that cannot save does not quit: the game goes on, so nothing since the last save is lost.
TEST(SaveRestore, CtrlXStaysInTheGameWhenTheSaveFails) {
    headless_game game;
    ASSERT_EQ(game.run(new_character_keys() + "^X").status, 0);
    std::string save = game.lib + "/save/Tester";
    fs::create_directories(save + ".new/inside");  // nothing can be written in its place

    headless_result failed = game.run("4^X", "Tester");
    EXPECT_EQ(failed.status, 0) << failed.errors;
    EXPECT_TRUE(screen_has(failed, u8"ゲームをセーブしています... 失敗！")) << failed.screen;
    EXPECT_FALSE(screen_has(failed, u8"リターンキーか ESC キーを押して下さい。")) << failed.screen;
    EXPECT_TRUE(screen_has(failed, "@")) << failed.screen;

    headless_result retried = game.run("4^X4", "Tester");  // still playing after the failure: the last step is taken
    EXPECT_EQ(player_at(retried).second, player_at(failed).second - 1) << retried.screen;
    fs::remove_all(save + ".new");
    headless_result saved = game.run("^X", "Tester");
    EXPECT_TRUE(screen_has(saved, u8"ゲームをセーブしています... 終了")) << saved.screen;
    EXPECT_TRUE(screen_has(saved, u8"リターンキーか ESC キーを押して下さい。")) << saved.screen;
}

// A new character given the name of a saved one asks before its save takes that file: no keeps the
// saved character and asks for another name, yes replaces it (the replaced save is kept as .old).
TEST(SaveRestore, ANewCharacterAsksBeforeTakingTheFileOfASavedOne) {
    headless_game game;
    ASSERT_EQ(game.run(new_character_keys() + "44^X").status, 0);
    const std::string save = game.lib + "/save/Tester";
    auto bytes = [](const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = bytes(save);

    headless_result asked = game.run("naaa\\rTester\\r");
    EXPECT_TRUE(screen_has(asked, u8"Testerのセーブ・ファイルが既にあります。上書きしますか? [y/n]")) << asked.screen;

    headless_result other = game.run("naaa\\rTester\\rnOther\\r\\r^X");
    EXPECT_EQ(other.status, 0) << other.errors;
    EXPECT_EQ(bytes(save), first);
    EXPECT_TRUE(fs::exists(game.lib + "/save/Other")) << other.screen;

    headless_result replaced = game.run(new_character_keys(true) + "^X");
    EXPECT_EQ(replaced.status, 0) << replaced.errors;
    EXPECT_NE(bytes(save), first);
    EXPECT_EQ(bytes(save + ".old"), first);
}
