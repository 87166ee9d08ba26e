// The score file: ranks, insertion into full and damaged tables, the rules that keep a game out,
// and the paged list with a live entry.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "player/player.h"
#include "term/key_fixture.h"
#include "ui/options.h"
#include "ui/scores.h"

namespace {

// Exercises the score table on a real file in a temporary directory: records are built in memory,
// written as raw bytes, changed through insert_score and enter_score, then read back and compared.
// The fixture points dir_apex at that directory and clears the player, and the score functions
// work through the global score_fd. A test writes its file first and calls open_scores after that.
// The list screens are checked through this vector, which capture_action fills once SetUp has
// installed it as the terminal's action hook.
std::vector<std::vector<std::string>> pages;  // the whole screen whenever a key was waited for

// Copies the screen only when the key queue is empty, its head equal to its tail, so a key already
// queued adds no page. Each call then goes on to the key_terminal's own handler, which the game
// still depends on.
int capture_action(int code, int value) {
    if (code == TERM_ACT_EVENT && value == 1 && current_term->key_head == current_term->key_tail) {
        std::vector<std::string> rows;
        for (int y = 0; y < current_term->height; ++y) rows.push_back(key_terminal::wanted_row(y));
        pages.push_back(rows);
    }
    return key_terminal::on_action(code, value);
}

struct score_file_test : ::testing::Test {
    key_terminal k;
    char saved_apex[DIR_PATH_MAX];
    char path[DIR_PATH_MAX];

    void SetUp() override {
        // The old directory must be saved before copy_dir writes over it.
        std::memcpy(saved_apex, dir_apex, sizeof(saved_apex));
        // A writable array, because mkdtemp replaces the X's in place.
        char dir[] = "/tmp/velmire_scores_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        copy_dir(dir);
        std::memset(&player, 0, sizeof(player));
        copy_bounded(op_ptr->full_name, "Tester", sizeof(op_ptr->full_name));
        player.psex = 1;
        player.lev = player.max_lev = 10;
        k.t.on_action = capture_action;
        pages.clear();
        score_rank = -1;
        game_generated = true;  // messages reach the log
    }
    void TearDown() override {
        // Closes whichever descriptor score_fd holds by now, and the -1 after it keeps the closed
        // number from being used again.
        if (score_fd >= 0) close_file_raw(score_fd);
        score_fd = -1;
        char other[DIR_PATH_MAX + 8];
        format_into(other, sizeof(other), "%s.new", path);
        remove_file(other);
        remove_file(path);
        // rmdir takes only an empty directory, so the score file and any .new file have to go
        // first.
        rmdir(dir_apex);
        std::memcpy(dir_apex, saved_apex, sizeof(saved_apex));
        std::memset(&player, 0, sizeof(player));
        op_ptr->full_name[0] = '\0';
    }

    void copy_dir(const char *dir) {
        copy_bounded(dir_apex, dir, sizeof(dir_apex));
        join_path(path, sizeof(path), dir_apex, "scores.raw");
    }

    void write_bytes(const std::string &bytes) {
        FILE *f = std::fopen(path, "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string file_bytes() {
        // A file that cannot be opened reads as an empty string, the same as an empty file.
        std::string out;
        FILE *f = std::fopen(path, "rb");
        if (!f) return out;
        // An int, so that a 0xFF byte is not mistaken for the end of the file.
        int c;
        while ((c = std::fgetc(f)) != EOF) out += static_cast<char>(c);
        std::fclose(f);
        return out;
    }
    void open_scores() { score_fd = open_file_raw(path, FILE_READ_WRITE); }

    // Builds a record as the game stores it, with numbers as text. Points are padded on the left
    // to nine characters, so that comparing the text orders them as numbers would be: 800 sorts
    // above 500, and 1000 above both.
    static high_score record(uint32_t points, const char *who, const char *how = "Orc", int depth = 5) {
        high_score r;
        // Clears every byte first, so that the unused ends of the fields are the same each time
        // and whole files can be compared.
        std::memset(&r, 0, sizeof(r));
        format_into(r.pts, sizeof(r.pts), "%9lu", points);
        copy_bounded(r.who, who, sizeof(r.who));
        copy_bounded(r.how, how, sizeof(r.how));
        copy_bounded(r.day, "@20261220", sizeof(r.day));
        format_into(r.cur_dun, sizeof(r.cur_dun), "%3d", depth);
        format_into(r.max_dun, sizeof(r.max_dun), "%3d", depth);
        format_into(r.cur_lev, sizeof(r.cur_lev), "%3d", 10);
        format_into(r.max_lev, sizeof(r.max_lev), "%3d", 10);
        return r;
    }
    static std::string bytes_of(const high_score &r) { return std::string(reinterpret_cast<const char *>(&r), sizeof(r)); }

    // The names in the file, best first.
    std::vector<std::string> names() {
        std::string bytes = file_bytes();
        std::vector<std::string> out;
        // Steps by whole records and leaves out a partial one at the end.
        for (size_t at = 0; at + sizeof(high_score) <= bytes.size(); at += sizeof(high_score))
            out.push_back(std::string(bytes.c_str() + at + offsetof(high_score, who)));
        return out;
    }
};

TEST_F(score_file_test, InsertsByPointsWithLaterEqualScoresBelow) {
    write_bytes("");
    // Sets the mode outright, so that the check below does not depend on the umask.
    chmod(path, 0640);
    open_scores();
    struct step {
        uint32_t points;
        const char *who;
        int rank;
    } steps[] = {{500, "a", 0}, {300, "b", 1}, {300, "c", 2}, {800, "d", 0}, {100, "e", 4}, {500, "f", 2}};
    for (const step &s : steps) {
        high_score r = record(s.points, s.who);
        // The rank is asked for before the insertion, which changes the table, and both must
        // agree. The last step shows the rule for ties: with d, a, b, c, e in the table, f has the
        // same 500 points as a and goes below it, at rank 2.
        EXPECT_EQ(find_score_rank(&r), s.rank) << s.who;
        EXPECT_EQ(insert_score(&r), s.rank) << s.who;
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"d", "a", "f", "b", "c", "e"}));
    struct stat st {};  // the new table was swapped in whole, with the old file's permissions
    ASSERT_EQ(stat(path, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_NE(access((std::string(path) + ".new").c_str(), F_OK), 0);
}

TEST_F(score_file_test, FullTableTakesNewEntriesAndDropsTheLast) {
    std::string bytes;
    // Points run from 10000 down to 9901, so the table starts out full and sorted.
    for (int i = 0; i < MAX_HISCORES; ++i) {
        char who[16];
        format_into(who, sizeof(who), "n%d", i);
        bytes += bytes_of(record(static_cast<uint32_t>(10000 - i), who));
    }
    write_bytes(bytes);
    open_scores();
    high_score low = record(5, "low");
    // Five points are fewer than any in the table, yet the entry still takes the last place and
    // n99 drops out.
    EXPECT_EQ(insert_score(&low), 99);
    std::vector<std::string> n = names();
    ASSERT_EQ(n.size(), 100u);
    EXPECT_EQ(n[98], "n98");
    EXPECT_EQ(n[99], "low");

    high_score top = record(20000, "top");
    EXPECT_EQ(insert_score(&top), 0);
    n = names();
    ASSERT_EQ(n.size(), 100u);
    EXPECT_EQ(n[0], "top");
    EXPECT_EQ(n[1], "n0");
    // This time low is pushed out, and n98 is last again.
    EXPECT_EQ(n[99], "n98");
}

TEST_F(score_file_test, DamagedFileKeepsItsWholeRecords) {
    high_score garbage;
    std::memset(&garbage, 'x', sizeof(garbage));  // no field is terminated
    std::string bytes = bytes_of(record(900, "first")) + bytes_of(garbage) + bytes_of(record(100, "third"));
    write_bytes(bytes + std::string(50, '\x7f'));  // a torn last record
    open_scores();
    high_score r = record(500, "new");
    EXPECT_EQ(insert_score(&r), 2);  // "xxx..." sorts above any digits
    std::vector<std::string> n = names();
    ASSERT_EQ(n.size(), 4u);
    EXPECT_EQ(n[0], "first");
    // The record at 1 was written without terminators, so its name is not compared.
    EXPECT_EQ(n[2], "new");
    EXPECT_EQ(n[3], "third");
    // Three whole records and the new one remain; the torn bytes at the end are gone.
    EXPECT_EQ(file_bytes().size(), 4 * sizeof(high_score));

    show_scores(0, 10, 1, nullptr);  // the unterminated record shows without running past its fields
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0][2].find("first"), std::string::npos);
}

TEST_F(score_file_test, AGameHoldingAnOldDescriptorSeesTheNewFile) {
    write_bytes(bytes_of(record(100, "old")));
    open_scores();
    int other_game = open_file_raw(path, FILE_READ_WRITE);  // opened before the first game's entry
    high_score first = record(300, "first");
    EXPECT_EQ(insert_score(&first), 0);
    int first_game = score_fd;
    // Plays the second game by handing its descriptor to the score code. That descriptor was
    // opened on the file the first insertion has since replaced.
    score_fd = other_game;
    high_score second = record(200, "second");
    EXPECT_EQ(insert_score(&second), 1);
    // Had the second entry been made from the old file, "first" would be missing here.
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second", "old"}));
    // TearDown closes only what score_fd holds, so the first game's descriptor is closed here.
    close_file_raw(first_game);
}

TEST_F(score_file_test, ExcludedGamesStayOutOfTheTable) {
    struct exclusion {
        uint16_t noscore;
        int option;
        const char *cause;
        const char *message;
    } cases[] = {
        {0x0002, -1, "Orc", "ウィザード・モードではスコアが記録されません。"},
        {0x0010, -1, "Orc", "ゾルク・モードではスコアが記録されません。"},
        {0, OPT_score_live, "Orc", "詐欺をやった人はスコアが記録されません。"},
        {0, -1, "強制終了", "強制終了のためスコアが記録されません。"},
        {0, -1, "途中終了", "途中終了のためスコアが記録されません。"},
    };
    write_bytes("");
    open_scores();
    player.max_exp = 1234;
    for (const exclusion &c : cases) {
        player.noscore = c.noscore;
        // Without this the score_live set by the third row would still be on in the rows after it.
        std::memset(op_ptr->opt, 0, sizeof(op_ptr->opt));
        if (c.option >= 0) op_ptr->opt[c.option] = true;
        copy_bounded(player.died_from, c.cause, sizeof(player.died_from));
        // A rank other than -1, so that the reset is visible.
        score_rank = 5;
        // Zero means that nothing was entered; the winner further down gets 1.
        EXPECT_EQ(enter_score(), 0) << c.message;
        EXPECT_EQ(score_rank, -1);
        EXPECT_STREQ(message_text(0), c.message);
    }
    player.noscore = 0;
    std::memset(op_ptr->opt, 0, sizeof(op_ptr->opt));
    copy_bounded(player.died_from, "Orc", sizeof(player.died_from));
    op_ptr->opt[OPT_cheat_peek] = true;  // a cheat tried once and turned off again still counts
    // The first call records the mark while the cheat is on. The second, with the cheat off again,
    // must not take it away. Nothing else about this character keeps him out.
    options_mark_cheats();
    op_ptr->opt[OPT_cheat_peek] = false;
    options_mark_cheats();
    EXPECT_EQ(enter_score(), 0);
    EXPECT_STREQ(message_text(0), "詐欺をやった人はスコアが記録されません。");
    EXPECT_EQ(file_bytes().size(), 0u);

    copy_bounded(player.died_from, "途中終了", sizeof(player.died_from));
    std::memset(op_ptr->opt, 0, sizeof(op_ptr->opt));
    player.total_winner = 1;  // a winner who retires is entered
    player.max_depth = 3;
    EXPECT_EQ(enter_score(), 1);
    EXPECT_EQ(score_rank, 0);
    std::string bytes = file_bytes();
    ASSERT_EQ(bytes.size(), sizeof(high_score));
    high_score stored;
    std::memcpy(&stored, bytes.data(), sizeof(stored));
    // 1234 experience and 100 for each of 3 levels of depth make 1534, padded to nine characters.
    EXPECT_STREQ(stored.pts, "     1534");
    EXPECT_STREQ(stored.what, "3.0.6");
    EXPECT_STREQ(stored.sex, "m");
    EXPECT_STREQ(stored.how, "途中終了");
    EXPECT_EQ(stored.day[0], '@');
    // An @ and eight digits of date.
    EXPECT_EQ(std::strlen(stored.day), 9u);
}

TEST_F(score_file_test, LivePreviewAtRankTwelveShowsItsNeighbours) {
    std::string bytes;
    // Points run from 1000 down to 989. The eleventh record has depth 0, to show how a death in
    // the town is worded.
    for (int i = 0; i < 12; ++i) {
        char who[16];
        format_into(who, sizeof(who), "n%d", i + 1);
        bytes += bytes_of(record(static_cast<uint32_t>(1000 - i), who, "Orc", i == 10 ? 0 : 5));
    }
    write_bytes(bytes);
    open_scores();
    // The live entry is worth 10 + 100 * 4 = 410 points, below all twelve records, so its index is
    // 12 and it is listed as 13.
    player.max_exp = 10;
    player.depth = 2;
    player.max_depth = 4;
    game_generated = true;
    predict_score();
    // One page for the top of the list and one for the ranks around the live entry.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0][0], "                       ヴェルマイア : 勇者の殿堂");
    // rfind with position 0 can match only at the start of the row, so this tests a prefix.
    EXPECT_EQ(pages[0][2].rfind("  1.     1000  n1という名の", 0), 0u);
    // Entries are four rows apart from row 2, which puts the fifth at 2 + 4 * 4 = 18.
    EXPECT_EQ(pages[0][18].rfind("  5.", 0), 0u);
    EXPECT_EQ(pages[0][23], "                 [ ESCで中断, その他のキーで続けます ]");
    const std::vector<std::string> &second = pages[1];
    EXPECT_EQ(second[2].rfind(" 11.      990  n11", 0), 0u);
    EXPECT_EQ(second[3], "               Orcに殺された (町)");
    EXPECT_EQ(second[4], "        (ユーザー:, 日付:2026-12-20, 所持金:, ターン:)");
    // The third entry of the page, at row 2 + 4 * 2 = 10.
    EXPECT_EQ(second[10].rfind(" 13.      410  Testerという名の", 0), 0u);
    EXPECT_EQ(second[11], "               まだ生きている (2階) (最高4階)");
    uint8_t attr;
    char ch;
    Term_read_cell(1, 10, &attr, &ch);
    EXPECT_EQ(attr & ATTR_COLOUR_MASK, TERM_L_GREEN);
    EXPECT_EQ(file_bytes(), bytes);  // the preview writes nothing
}

TEST_F(score_file_test, ScoresCommandWithoutAFileSaysSo) {
    // No score file was opened in this test, so the command has only its message to give.
    show_scores_command();
    EXPECT_STREQ(message_text(0), "スコア・ファイルが使用できません。");
}

}  // namespace

TEST(Score, MaxExperiencePlusHundredPerLevelOfDepth) {
    player.max_exp = 1234;
    player.max_depth = 7;
    // 1234 + 100 * 7 = 1934.
    EXPECT_EQ(score_points(), 1934);
}
