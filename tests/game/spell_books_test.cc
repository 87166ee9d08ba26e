// Spell books in whole games on a fixed seed: a new arcane caster browses its first book, learns its
// first spell and hurts a monster with it; a new divine caster heals itself with a prayer, from either
// casting key; a class without books is refused by every book command.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/headless_run.h"

namespace {

// Ctrl-A, through both warning lines, answered yes: the debug menu is open for one command.
const std::string FIRST_DEBUG = "^A\\r\\ry";
const std::string SEED = "--seed=7";

// A new character of the first sex and race and the class of this letter.
std::string new_class_keys(char class_letter) { return std::string("naa") + class_letter + "\\rTester\\r\\r"; }

// Each run makes its character anew: the save the last run left is taken away first.
headless_result run_new(const headless_game &game, const std::string &keys, const std::string &args = SEED) {
    std::filesystem::remove_all(game.lib + "/save");
    std::filesystem::create_directory(game.lib + "/save");
    return game.run(keys, args);
}

// The row holding the text, or "" when none does.
std::string row_with(const headless_result &r, const std::string &text) {
    for (const std::string &row : r.rows)
        if (row.find(text) != std::string::npos) return row;
    return "";
}

}  // namespace

TEST(SpellBooks, AnArcaneCasterBrowsesStudiesAndHurtsAMonsterWithItsFirstSpell) {
    headless_game game;
    // A sleeping blob that never moves beside the new caster, who steps three grids away from it.
    std::string keys = new_class_keys('b') + FIRST_DEBUG + "nTallow blob\\r" + "666";

    headless_result browsed = run_new(game, keys + "ba");
    ASSERT_EQ(browsed.status, 0) << browsed.errors;
    EXPECT_EQ(browsed.rows[0], utf8(u8"(読書) コマンド:")) << browsed.screen;
    EXPECT_NE(row_with(browsed, utf8(u8"名前")).find(utf8(u8"Lv   MP 失率 効果")), std::string::npos) << browsed.screen;
    std::string first = row_with(browsed, utf8(u8"a) 霧の礫"));
    EXPECT_NE(first.find(utf8(u8" 1    2  16% 未知")), std::string::npos) << browsed.screen;
    EXPECT_NE(row_with(browsed, utf8(u8"b) ")).find(utf8(u8"困難")), std::string::npos) << browsed.screen;

    keys += "ba\\e";  // Escape leaves the list with no next command
    headless_result studied = run_new(game, keys + "Gaa");
    EXPECT_TRUE(screen_has(studied, u8"霧の礫の呪文を学んだ。")) << studied.screen;
    EXPECT_FALSE(screen_has(studied, u8"学習")) << studied.screen;  // nothing more to learn at first level

    keys += "Gaa" "maa*t";  // the first book, the first spell, at the nearest monster
    headless_result cast = run_new(game, keys);
    std::string health = row_with(cast, "[*");
    EXPECT_NE(health.find('-'), std::string::npos) << "the blob is unhurt:\n" << cast.screen;
    EXPECT_TRUE(screen_has(cast, u8"    MP     0")) << cast.screen;
    EXPECT_TRUE(screen_has(cast, u8"経験       1")) << cast.screen;  // the first cast's experience

    headless_result again = run_new(game, keys + "ba");  // a spell once cast shows its effect
    EXPECT_NE(row_with(again, utf8(u8"a) 霧の礫")).find(utf8(u8"損傷 3d4")), std::string::npos) << again.screen;
}

TEST(SpellBooks, ADivineCasterHealsItselfWithEitherCastingKey) {
    for (const char *key : {"p", "m"}) {
        SCOPED_TRACE(key);
        headless_game game;
        // Wounded through the debug menu's Lua line, then redrawn.
        std::string keys = new_class_keys('c') + FIRST_DEBUG + "z2player.chp = 3\\r\\e^R";
        headless_result wounded = run_new(game, keys);
        ASSERT_TRUE(screen_has(wounded, u8"    HP     3")) << wounded.screen;

        keys += "Ga";  // without a choice: the one prayer of first level
        headless_result prayed = run_new(game, keys + key + "aa");
        EXPECT_TRUE(screen_has(prayed, u8"気分が良くなった。")) << prayed.screen;
        EXPECT_TRUE(screen_has(prayed, u8"    HP    13")) << prayed.screen;
        EXPECT_TRUE(screen_has(prayed, u8"    MP     0")) << prayed.screen;
    }
}

TEST(SpellBooks, AClassWithoutBooksIsRefusedByEveryBookCommand) {
    struct row {
        const char *key;
        const char8_t *refusal;
    };
    const row rows[] = {
        {"m", u8"呪文を唱えられない！"},
        {"p", u8"心から唱えれば、祈りが神に届くこともある。"},
        {"b", u8"本を読むことができない！"},
        {"G", u8"本を読むことができない！"},
    };
    headless_game game;
    for (const row &r : rows) {
        headless_result refused = run_new(game, new_character_keys() + r.key, "");
        EXPECT_EQ(refused.rows[0], utf8(r.refusal)) << r.key << "\n" << refused.screen;
        EXPECT_TRUE(screen_has(refused, u8"傭兵")) << refused.screen;
    }
}
