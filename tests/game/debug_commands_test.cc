// The debug menu through the headless front end: making objects, moving, summoning, the item
// statistics and the spoiler files, and the mark the menu leaves on the character.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/headless_run.h"

namespace {

// Ctrl-A, through both warning lines, answered yes. Later uses ask nothing more.
const std::string FIRST_DEBUG = "^A\\r\\ry";

// The text after "label) " on the listing's rows, up to the next column.
std::string listed_name(const headless_result &r, char label) {
    std::string mark = std::string(1, label) + ") ";
    for (const std::string &row : r.rows) {
        size_t at = row.find(mark);
        // The label must open the row or follow a space, so that a word ending in the same letter
        // and bracket is not taken for it. Only the first match in a row is tried.
        if (at == std::string::npos || (at > 0 && row[at - 1] != ' ')) continue;
        std::string name = row.substr(at + mark.size());
        // Two spaces mark the gap before the next column; single spaces inside a name are kept.
        size_t end = name.find("  ");
        return end == std::string::npos ? name : name.substr(0, end);
    }
    return "";
}

}  // namespace

TEST(DebugCommands, MakeAPotionJumpSummonAndTheDumpTellsOfIt) {
    headless_game game;
    std::string make_potion = new_character_keys() + FIRST_DEBUG + "oD";  // D: the potions
    headless_result list = game.run(make_potion);
    ASSERT_TRUE(screen_has(list, u8"薬")) << list.screen;
    std::string potion = listed_name(list, 'm');
    ASSERT_FALSE(potion.empty()) << list.screen;

    // Each run starts the program again, so the keys are replayed from character creation and
    // every later step is appended to this string.
    std::string keys = make_potion + "m\\rn";
    headless_result pack = game.run(keys + "i");
    EXPECT_TRUE(screen_has(pack, potion)) << potion << "\n" << pack.screen;

    keys += "^Aj40\\r\\r^AnBogkin\\r^Aw";
    // The dump run below repeats this seed, so that the same keys lead through the same game.
    headless_result deep = game.run(keys, "--seed=7");
    ASSERT_EQ(deep.status, 0) << deep.errors;
    EXPECT_TRUE(screen_has(deep, u8"40 階")) << deep.screen;
    bool beside = false;
    // The first and last rows are left out so that y - 1 and y + 1 are always rows of the screen.
    for (size_t y = 1; y + 1 < deep.rows.size(); ++y) {
        std::string row = screen_cells(deep.rows[y]);
        size_t x = row.find('@');
        // At column 0 the unsigned x - 1 below would wrap round to a huge number.
        if (x == std::string::npos || x == 0) continue;
        for (size_t dy = y - 1; dy <= y + 1; ++dy) {
            // The same offset must mean the same column in all three rows, so each goes through
            // screen_cells first; offsets into raw UTF-8 rows with Japanese text need not line up.
            std::string near = screen_cells(deep.rows[dy]);
            for (size_t dx = x - 1; dx <= x + 1 && dx < near.size(); ++dx) beside |= near[dx] == 'k';
        }
    }
    EXPECT_TRUE(beside) << deep.screen;

    headless_result dumped = game.run(keys + "Cf\\r", "--seed=7");
    EXPECT_TRUE(screen_has(dumped, u8"キャラクタ情報のファイルへの書き出しに成功しました。")) << dumped.screen;
    std::string dump = read_whole_file(game.lib + "/user/Tester.txt");
    EXPECT_NE(dump.find(utf8(u8"デバッグコマンドを使ったことがある。")), std::string::npos) << dump;
}

// The gold on the side panel, or -1 when it is not shown.
long gold_shown(const headless_result &r) {
    for (const std::string &row : r.rows) {
        size_t at = row.find(utf8(u8"＄"));
        // The sign takes several bytes in UTF-8, so its encoded size is skipped, not one
        // character. atol then passes over blanks before the digits.
        if (at == 0) return std::atol(row.c_str() + utf8(u8"＄").size());
    }
    return -1;
}

TEST(DebugCommands, MadeCoinsGoToThePurseNotThePack) {
    headless_game game;
    headless_result before = game.run(new_character_keys());
    headless_result list = game.run(new_character_keys() + FIRST_DEBUG + "oI");  // I: the treasure
    std::string coins = listed_name(list, 'a');
    ASSERT_FALSE(coins.empty()) << list.screen;

    headless_result made = game.run(new_character_keys() + FIRST_DEBUG + "oIa\\ei");
    // Both runs use the default seed, so they start from the same character and the gold can be
    // compared across them.
    EXPECT_GT(gold_shown(made), gold_shown(before)) << before.screen << made.screen;
    EXPECT_FALSE(screen_has(made, coins)) << coins << "\n" << made.screen;
}

TEST(DebugCommands, TheScriptMenuIsOneOfTheRows) {
    headless_game game;
    headless_result r = game.run(new_character_keys() + FIRST_DEBUG + "z");
    EXPECT_TRUE(screen_has(r, "Debug scripts")) << r.screen;
}

TEST(DebugCommands, AnHonestDumpHasNoMark) {
    headless_game game;
    headless_result r = game.run(new_character_keys() + "Cf\\r");
    std::string dump = read_whole_file(game.lib + "/user/Tester.txt");
    // A file that is missing reads as an empty string, in which the search below would find
    // nothing and pass; this makes sure that a dump was written.
    ASSERT_FALSE(dump.empty()) << r.screen;
    EXPECT_EQ(dump.find(utf8(u8"スコアが記録されない理由")), std::string::npos);
}

TEST(DebugCommands, DeclinedWarningLeavesTheCharacterUnmarked) {
    headless_game game;
    // After the n that declines, the remaining keys are ordinary commands again, and Cf writes the
    // dump that is searched below.
    headless_result r = game.run(new_character_keys() + "^A\\r\\rnCf\\r");
    EXPECT_FALSE(screen_has(r, u8"デバッグコマンド (ESCで終了)")) << r.screen;
    std::string dump = read_whole_file(game.lib + "/user/Tester.txt");
    EXPECT_EQ(dump.find(utf8(u8"デバッグコマンド")), std::string::npos) << dump;
}

// Counts are left to the generator; the table's rows and totals are not.
TEST(DebugCommands, ItemStatisticsForAThousandObjectsAtDepthThirty) {
    headless_game game;
    std::string keys = new_character_keys() + FIRST_DEBUG + "g1000\\r30\\rn";
    // Only the final screen is kept, so the whole table has to be on it at once; hence the size
    // given here.
    headless_result r = game.run(keys, "--seed=7 --size=80x66");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_TRUE(screen_has(r, u8"地下 30 階で 1000 個のアイテムを生成した結果")) << r.screen;

    size_t header = 0;
    while (header < r.rows.size() && r.rows[header].rfind(utf8(u8"種類"), 0) != 0) ++header;
    // Without a header row the search stops at r.rows.size(), and the table loop would have
    // nothing to read.
    ASSERT_LT(header, r.rows.size()) << r.screen;
    long families = 0, total = -1;
    int family_rows = 0;
    // The table runs from below the header to the first empty row.
    for (size_t y = header + 1; y < r.rows.size() && !r.rows[y].empty(); ++y) {
        const std::string &row = r.rows[y];
        // Finds the last character that is not a digit, so what follows is the count at the row's
        // end: a row ending in " 1000" gives n = 1000.
        size_t digits = row.find_last_not_of("0123456789");
        ASSERT_NE(digits, std::string::npos) << row;
        long n = std::stol(row.substr(digits + 1));
        // The total row is kept out of the sum, so that the sum can be checked against the 1000
        // objects independently.
        if (row.rfind(utf8(u8"合計"), 0) == 0) {
            total = n;
        } else {
            families += n;
            ++family_rows;
        }
    }
    EXPECT_EQ(total, 1000);
    EXPECT_EQ(families, 1000);  // the families and the failed tries add up
    EXPECT_GT(family_rows, 10);
    for (const char8_t *line : {u8"上質", u8"呪われた", u8"エゴアイテム", u8"伝説のアイテム", u8"[エゴアイテム]"})
        EXPECT_TRUE(screen_has(r, line)) << reinterpret_cast<const char *>(line);

    headless_result again = game.run(keys, "--seed=7 --size=80x66");
    EXPECT_EQ(again.screen, r.screen);  // a fixed seed gives the same table

    // The game goes on where it was: no artifact is used up, and the town is still the town.
    headless_result after = game.run(keys + "\\e^F", "--seed=7");
    EXPECT_TRUE(screen_has(after, u8"典型的な町のようだ。")) << after.screen;
}

TEST(DebugCommands, SpoilerFilesAreWrittenSortedByLevel) {
    headless_game game;
    headless_result r = game.run(new_character_keys() + FIRST_DEBUG + "f\\r\\r\\r\\r");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::string monsters = read_whole_file(game.lib + "/user/spoil_monsters.txt");
    ASSERT_NE(monsters.find("monster races by level"), std::string::npos) << monsters.substr(0, 200);
    EXPECT_NE(monsters.find("Bogkin"), std::string::npos);

    std::istringstream lines(monsters);
    std::string line;
    // Starting at -1 lets a first race of level 0 pass the order check.
    int last_level = -1, races = 0;
    bool in_table = false;
    while (std::getline(lines, line)) {
        // Lines before the first heading are skipped, as stoi would throw on text that holds no
        // number.
        if (line.rfind("Lev", 0) == 0) {
            in_table = true;
            continue;
        }
        if (!in_table || line.size() < 4) continue;
        // The level is read from the first three columns; stoi skips leading blanks, so "  5"
        // gives 5. Equal levels may follow each other, but a lower one fails.
        int level = std::stoi(line.substr(0, 3));
        EXPECT_GE(level, last_level) << line;
        last_level = level;
        ++races;
    }
    EXPECT_GT(races, 20);

    for (const char *name : {"spoil_objects.txt", "spoil_artifacts.txt", "spoil_egos.txt"}) {
        std::string text = read_whole_file(game.lib + "/user/" + name);
        // This also fails when the file was not written, since it then reads as empty.
        EXPECT_NE(text.find("by level"), std::string::npos) << name;
        EXPECT_EQ(text.find('&'), std::string::npos) << name;  // no markers of the info files
    }
    EXPECT_NE(read_whole_file(game.lib + "/user/spoil_objects.txt").find("Potion"), std::string::npos);
    EXPECT_NE(read_whole_file(game.lib + "/user/spoil_artifacts.txt").find("Flags: "), std::string::npos);
}
