// The character sheet: skill ratings, the standard sheet's figures, the grids of worn powers, and the command.
#include <gtest/gtest.h>

#include "object/object_flags.h"
#include "player/windows.h"
#include "ui/char_sheet.h"
#include "ui/sheet_fixture.h"

// Checks the character sheet from its smallest part outwards: the words for skills, the two pages,
// the windows that show them, and the command that switches pages and writes the dump. The tests
// built on sheet_test set fields of the shared player, race and item kinds, draw, and then read
// rows, glyphs and colours back from the terminal. Expected columns are byte positions, in which a
// Japanese character takes two.
TEST(SkillRating, WordsAndColoursByQuotient) {
    struct {
        int value, divisor;
        const char *word;
        uint8_t colour;
    } cases[] = {
        {-1, 6, "最低", TERM_RED},       {0, 1, "悪い", TERM_RED},          {1, 0, "悪い", TERM_RED},
        {2, 1, "劣る", TERM_RED},        {4, 1, "普通", TERM_YELLOW},       {5, 1, "良い", TERM_YELLOW},
        {6, 1, "大変良い", TERM_YELLOW}, {8, 1, "卓越", TERM_L_GREEN},      {9, 1, "超越", TERM_L_GREEN},
        {17, 1, "英雄的", TERM_L_GREEN}, {18, 1, "伝説的", TERM_L_GREEN},   {35, 6, "良い", TERM_YELLOW},
        {-5, 0, "最低", TERM_RED},       {400, 12, "伝説的", TERM_L_GREEN},
    };
    for (const auto &c : cases) {
        // The quotient is a whole number: 35 / 6 counts as 5 and gives 良い. A negative value is
        // judged before dividing, since -1 / 6 would truncate to 0 and read 悪い instead of 最低; that
        // also settles -5 with divisor 0.
        skill_rating r = rate_skill(c.value, c.divisor);
        EXPECT_STREQ(r.word, c.word) << c.value << "/" << c.divisor;
        EXPECT_EQ(r.colour, c.colour) << c.value << "/" << c.divisor;
    }
}

TEST_F(sheet_test, StandardSheetShowsTheCharacter) {
    // At level 50 asterisks take the place of the experiences needed for the next level; level 49
    // below shows the figure.
    player.lev = player.max_lev = 50;
    player.fast = 20;
    player.pspeed = 120;  // hasted, but normal at heart
    player.max_depth = 7;
    // Shown as 61.70 kg, which is 1234 / 20.
    player.total_weight = 1234;
    // Stats above 18 are shown as 18/ and the excess: 118 becomes 18/100, and the reduced 100
    // becomes 18/82, drawn in yellow. The +2 and +3 between them come from r_adj and stat_add
    // below.
    player.stat_max[A_STR] = player.stat_top[A_STR] = 118;
    player.stat_use[A_STR] = 100;
    race.r_adj[A_STR] = 2;
    player.stat_add[A_STR] = 3;
    player.skill_stl = 7;
    player.age = 30;
    std::strcpy(player.history_text, "あなたは沼地の灯台守の三番目の子供として生まれた。");
    display_character_sheet(0);
    EXPECT_EQ(row(2).substr(0, 12), " 名前   Ilse");
    EXPECT_TRUE(has(row(5), " 職業   灯火番"));
    EXPECT_TRUE(has(row(6), "称号9"));
    EXPECT_EQ(row(3).substr(41), "腕力x!18/100  +2  +0  +3 18/100  18/82");
    EXPECT_EQ(colour_at(73, 3), TERM_YELLOW);
    EXPECT_EQ(row(3).substr(22, 16), "年齢        30才");
    EXPECT_EQ(row(13).substr(0, 19), " 次レベル  ********");
    EXPECT_EQ(row(14).substr(0, 19), " 最大深度      7 階");
    EXPECT_EQ(row(16).substr(0, 19), " 荷物重量  61.70 kg");
    EXPECT_EQ(row(17).substr(0, 19), " スピード      普通");
    EXPECT_EQ(row(11).substr(49), "隠密行動能力       卓越");
    // The label starts at column 49 and the rating is set flush right in columns 68 to 71, so this
    // looks at the last byte of the word.
    EXPECT_EQ(colour_at(63 + 8, 11), TERM_L_GREEN);
    EXPECT_EQ(row(19), " あなたは沼地の灯台守の三番目の子供として生まれた。");

    player.lev = 49;
    player.fast = 0;
    // Speed is shown relative to 110, so 100 reads -10. The 120 used above reads as normal because
    // the temporary haste is taken off first.
    player.pspeed = 100;
    player.max_depth = 0;
    display_character_sheet(0);
    EXPECT_EQ(row(13).substr(0, 19), " 次レベル   4500000");
    EXPECT_EQ(row(14).substr(0, 19), " 最大深度        町");
    EXPECT_EQ(row(17).substr(0, 19), " スピード       -10");
    EXPECT_EQ(colour_at(18, 10), TERM_YELLOW);  // below the highest level reached
}

TEST_F(sheet_test, FlagSheetMarksWhatEachWornItemGrants) {
    // The flags belong to the kind, so both rings grant the same powers and differ only in pval,
    // which is set on each item.
    kinds[K_RING].flags1 = TR1_STR | TR1_SPEED;
    kinds[K_RING].flags2 = TR2_SUST_INT | TR2_IM_FIRE;
    put(SLOT_LEFT_RING, K_RING).pval = 3;
    put(SLOT_RIGHT_RING, K_RING).pval = -12;
    // The race's own powers appear in the last column, under the @.
    race.flags2 = TR2_RES_POIS | TR2_SUST_CON;
    display_character_sheet(1);
    EXPECT_EQ(row(2).substr(26, 13), "abcdefghijkl@");
    EXPECT_EQ(row(3).substr(26, 13), "..3*.........");  // strength: +3 and a magnitude above 9
    // Cells of this grid start at column 26, so slots c and d, the two rings, are columns 28 and
    // 29. The sign of pval is told by colour: -12 shows as a red asterisk.
    EXPECT_EQ(colour_at(28, 3), TERM_L_GREEN);
    EXPECT_EQ(colour_at(29, 3), TERM_RED);
    EXPECT_EQ(row(4).substr(26, 13), "..ss.........");
    EXPECT_EQ(colour_at(28, 4), TERM_GREEN);
    EXPECT_EQ(row(7).substr(26, 13), "............s");
    EXPECT_EQ(row(9).substr(0, 10), " レベル 12");
    EXPECT_EQ(row(14).substr(0, 19), "耐火炎..**.........");
    EXPECT_EQ(row(16).substr(0, 19), "耐毒  ............+");
    EXPECT_EQ(colour_at(6, 16), TERM_L_DARK);   // empty slot
    EXPECT_EQ(colour_at(28, 16), TERM_SLATE);   // worn, even slot
    EXPECT_EQ(colour_at(29, 16), TERM_L_WHITE); // worn, odd slot
    // Speed gets a plain + for both rings, without the size or sign of pval. The cells here start
    // at column 66, which puts the left ring at column 68.
    EXPECT_EQ(row(16).substr(60), "速度  ..++.........");
    EXPECT_EQ(row(11).substr(60), "      abcdefghijkl@");
    EXPECT_EQ(char_at(68, 21), '~');  // the worn ring's flavour glyph under its column
}

// The character windows show the sheet's two pages, drawn through the call up the layers.
TEST_F(sheet_test, CharacterWindowsShowTheSheetsPages) {
    window_player_0();
    EXPECT_EQ(row(2).substr(0, 12), " 名前   Ilse");
    EXPECT_TRUE(has(row(5), " 職業   灯火番"));
    window_player_1();
    EXPECT_EQ(row(2).substr(26, 13), "abcdefghijkl@");
    EXPECT_EQ(row(9).substr(0, 7), " レベル");
}

TEST_F(sheet_test, CommandTogglesModesAndWritesTheDump) {
    char dir[] = "/tmp/velmire_sheet_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // Sends the dump into the new directory, so the default name cannot meet a file left by
    // another run.
    std::strcpy(dir_user, dir);
    k.type("hhf\r");  // both modes, then the file with the default name
    k.later = "x";     // a bell empties the queue, so the wrong key comes last
    do_cmd_character_sheet();
    // The default file name is the character's name with .txt added.
    std::string path = std::string(dir) + "/Ilse.txt";
    FILE *f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // Message 0 is the newest, so the report of the dump, made before the wrong key, is number 1.
    EXPECT_STREQ(message_text(1), "キャラクタ情報のファイルへの書き出しに成功しました。");
    EXPECT_STREQ(message_text(0), "無効なキーです！");
    // Back at zero, the screen saves made by the command have been matched by as many restores.
    EXPECT_EQ(screen_save_depth, 0);
    // The file has to go first, because rmdir removes only an empty directory.
    std::remove(path.c_str());
    rmdir(dir);
}
