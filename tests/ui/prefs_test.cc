// Pref files: conditional expressions, every command line, includes, and error reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/game_state.h"
#include "data/records.h"
#include "data/visuals.h"
#include "foundation/dirs.h"
#include "foundation/strings.h"
#include "term/key_fixture.h"
#include "term/options.h"
#include "ui/prefs.h"

namespace {

// Runs pref text through the expression evaluator, the line parser and the file loader, and checks
// both what they return and what they change in the global tables. The two helpers copy their text
// into a local buffer first, because the parsers take a writable char pointer. Plain cases feed
// single lines with a key_terminal in place; the pref_dirs cases write real files, point dir_pref
// and dir_user at them, and read the outcome from the keymaps and the message log. Lines leave
// state behind, such as the pending action of an A: line, so their order within a case matters.
std::string eval(const char *expr) {
    char buffer[256];
    copy_bounded(buffer, expr, sizeof(buffer));
    char *cursor = buffer;
    char terminator;
    return eval_pref_expr(&cursor, &terminator);
}

// Passes on the parser's own result: in the cases below 0 is a line it took and 1 a line it
// refused.
int apply(const char *line) {
    char buffer[1024];
    copy_bounded(buffer, line, sizeof(buffer));
    return apply_pref_line(buffer);
}

// A pref and a user directory of their own, with files written in the test.
struct pref_dirs : ::testing::Test {
    key_terminal k;
    std::filesystem::path root;
    void SetUp() override {
        // The process id and the test's name keep cases that run side by side out of each other's
        // files.
        root = std::filesystem::temp_directory_path() /
               ("velmire_prefs_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "pref");
        std::filesystem::create_directories(root / "user");
        copy_bounded(dir_pref, (root / "pref").c_str(), sizeof(dir_pref));
        copy_bounded(dir_user, (root / "user").c_str(), sizeof(dir_user));
        game_generated = true;  // messages reach the log
        op_ptr->opt[OPT_auto_more] = true;  // reports do not wait
    }
    void TearDown() override {
        game_generated = false;
        std::filesystem::remove_all(root);
    }
    void write(const char *dir, const char *name, const std::string &text) {
        // The temporary stream is destroyed at the end of the statement, so the text is flushed
        // and the file closed before the loader opens it.
        std::ofstream(root / dir / name) << text;
    }
    bool logged(const std::string &text) {
        // Looks through the whole log, not just the latest message, because one error can be
        // reported in more than one message. The whole text must match.
        for (int age = 0; age < messages_count(); ++age)
            if (text == message_text(age)) return true;
        return false;
    }
};

}  // namespace

TEST(PrefExpr, FunctionsVariablesAndWords) {
    // LEQ and GEQ are strict despite their names: [LEQ 1 1] gives 0 and [LEQ 1 2] gives 1. An
    // unknown variable, an unknown function and empty brackets give ?o?o?, an unclosed bracket
    // gives ?x?x?, and a bare word ends at the space.
    struct {
        const char *expr, *value;
    } cases[] = {
        {"[LEQ 1 1]", "0"},         {"[LEQ 1 2]", "1"},          {"[GEQ 2 1]", "1"},
        {"[GEQ 1 1]", "0"},         {"[EQU a a a]", "1"},        {"[EQU a a b]", "0"},
        {"[IOR 0 0]", "0"},         {"[IOR 0 x]", "1"},          {"[AND 1 [EQU a b]]", "0"},
        {"[NOT 0]", "1"},           {"[NOT [EQU $VERSION 3.0.6]]", "0"}, {"$VERSION", "3.0.6"},
        {"$NOSUCH", "?o?o?"},       {"[FOO 1]", "?o?o?"},        {"[]", "?o?o?"},
        {"[EQU a b", "?x?x?"},      {"  word rest", "word"},     {"[EQU a ]", "1"},
    };
    for (const auto &c : cases) EXPECT_EQ(eval(c.expr), c.value) << c.expr;
    // The expected name comes from system_name itself, so the check holds whatever that is set to.
    EXPECT_EQ(eval((std::string("[EQU $SYS ") + system_name + "]").c_str()), "1");
}

TEST(PrefLine, CommandsAndTheirChecks) {
    key_terminal k;
    struct {
        const char *line;
        int result;
    } cases[] = {
        {"A:;6", 0},          {"C:0:x", 0},        {"C:2:x", 1},          {"C:0:xy", 1},
        {"C:1", 1},           {"M:5:R", 0},        {"M:5:?", 1},          {"M:150:R", 1},
        {"V:300:1:2:3:4", 1}, {"V:3:1:2:3", 1},    {"S:255:0x81:0x20", 0}, {"S:256:1:1", 1},
        {"E:-1:5", 1},        {"E:130:6", 0},      {"W:0:1:1", 1},         {"W:8:1:1", 1},
        {"W:2:5:1", 0},       {"X:no_such_name", 0}, {"Q:1", 1},          {"R", 1},
        {"R:1:2", 1},         {"T:&x#:CS:c:s:a", 1}, {"T:a:b:c:d:e", 1}, {"T:&x#:CSA:c:s:a", 0},
        {"T:Up:48", 0},
    };
    // The rows run in order over the same tables, and the checks after the loop read what they
    // left. The first row sets the pending action ;6, the second binds it to x, and the refused C:
    // rows must not disturb that.
    for (const auto &c : cases) EXPECT_EQ(apply(c.line), c.result) << c.line;
    EXPECT_STREQ(keymap_action(0, 'x'), ";6");
    EXPECT_EQ(message_colour_of(5), TERM_L_RED);
    // Index 255 is the last one taken, since the row for 256 is refused. Numbers may be written in
    // hex.
    EXPECT_EQ(misc_to_attr[255], 0x81);
    // E:130:6 lands in entry 2, which is 130 less 128, while -1 is refused outright.
    EXPECT_EQ(tval_to_attr[2], 6);
    EXPECT_TRUE(op_ptr->window_flag[2] & (1u << 5));
    // Of the T: rows taken, only T:Up:48 adds a trigger. The other sets the template, where the
    // three modifier letters CSA match the three strings after them; CS with three strings is
    // refused.
    EXPECT_EQ(trigger_count, 1);
    // Message colours are global, so entry 5 is put back for later cases.
    set_message_colour(5, 0);
}

TEST(PrefLine, OptionsBelowTheAdultGroupOnly) {
    key_terminal k;
    EXPECT_EQ(apply("Y:cheat_live"), 0);
    EXPECT_TRUE(op_ptr->opt[OPT_cheat_live]);
    EXPECT_TRUE(op_ptr->opt[OPT_score_live]);  // a cheat turned on by a pref file marks the character too
    // A line for an option out of reach still returns 0: it is passed over without an error, and
    // only the option's value shows that nothing happened.
    EXPECT_EQ(apply("Y:adult_ironman"), 0);
    EXPECT_FALSE(op_ptr->opt[OPT_adult_ironman]);
    EXPECT_EQ(apply("Y:score_know"), 0);
    EXPECT_FALSE(op_ptr->opt[OPT_score_know]);
    EXPECT_EQ(apply("X:cheat_live"), 0);
    EXPECT_FALSE(op_ptr->opt[OPT_cheat_live]);
    EXPECT_TRUE(op_ptr->opt[OPT_score_live]);  // the mark stays
    op_ptr->opt[OPT_score_live] = false;
}

TEST(PrefLine, RecordVisualsChangeOnlyWhereNonZero) {
    key_terminal k;
    info_limits *saved_limits = limits;
    monster_race *saved_races = mr_info;
    // With a table of three races, index 3 is the first one out of range.
    info_limits few{};
    few.max_monster_races = 3;
    monster_race races[3]{};
    races[1].x_attr = 5;
    races[1].x_char = 'k';
    limits = &few;
    mr_info = races;
    // Zero means "leave as it is" for both the colour and the character.
    EXPECT_EQ(apply("R:1:0:0"), 0);
    EXPECT_EQ(races[1].x_attr, 5);
    EXPECT_EQ(races[1].x_char, 'k');
    // 0x0C is 12, and 0x4B is 75, the letter K.
    EXPECT_EQ(apply("R:1:0x0C:0x4B"), 0);
    EXPECT_EQ(races[1].x_attr, 12);
    EXPECT_EQ(races[1].x_char, 'K');
    EXPECT_EQ(apply("R:3:1:1"), 1);
    // Both globals point at locals of this case, so they must be put back before it returns.
    limits = saved_limits;
    mr_info = saved_races;
}

TEST(PrefLine, MacrosTakeThePendingAction) {
    key_terminal k;
    // The doubled backslashes leave \e in the text for the parser to turn into an escape byte.
    EXPECT_EQ(apply("A:\\e\\e8"), 0);
    EXPECT_EQ(apply("P:^x"), 0);
    // ^x is stored as control-x: 0x78 with only its low five bits kept is 0x18.
    int n = macro_lookup_exact("\x18");
    ASSERT_GE(n, 0);
    // An octal escape takes at most three digits, so \0338 is an escape byte followed by the digit
    // 8.
    EXPECT_STREQ(macro_actions[n], "\033\0338");
}

TEST(PrefLine, AQuoteAtTheLineEndKeepsTheTerminator) {
    key_terminal k;
    // The bytes after the terminator are guards. A parser that took the terminator for the quoted
    // character would run on into X and Y.
    char line[8] = {'R', ':', '1', '\'', '\0', 'X', 'Y', '\0'};
    EXPECT_EQ(apply_pref_line(line), 1);
    EXPECT_EQ(line[5], 'X');
    char quoted[] = "C:0:'a";
    EXPECT_EQ(apply_pref_line(quoted), 1);  // "'a" is two keys
}

TEST_F(pref_dirs, ABadFirstLineIsReportedAsLineZero) {
    write("pref", "bad.prf", "Z:nonsense\nC:0:q\n");
    EXPECT_EQ(load_pref_file("bad.prf"), 1);
    std::string path = (root / "pref" / "bad.prf").string();
    EXPECT_TRUE(logged("ファイル'" + path + "'の0行でエラー番号1のエラー."));
    EXPECT_TRUE(logged("('Z:nonsense'を解析中)"));
}

// The report names the file in the game's own characters: a character's pref file has his Japanese name.
TEST_F(pref_dirs, AReportNamesAJapaneseFileReadably) {
    std::ofstream(root / "user" / reinterpret_cast<const char *>(u8"太郎.prf")) << "Z:nonsense\n";
    EXPECT_EQ(load_pref_file("太郎.prf"), 1);
    std::string path = (root / "user").string() + "/太郎.prf";
    EXPECT_TRUE(logged("ファイル'" + path + "'の0行でエラー番号1のエラー.")) << message_text(1);
}

TEST_F(pref_dirs, ConditionsSkipUntilTheNextCondition) {
    write("pref", "cond.prf",
          "# comment\n"
          "?:[EQU $SYS other]\n"
          "A:a\nC:0:1\n"
          "?:[FOO]\n"
          "A:b\nC:0:2\n"
          "?:1\n"
          "A:c\nC:0:3\n");
    EXPECT_EQ(load_pref_file("cond.prf"), -1);  // no user file
    EXPECT_EQ(keymap_action(0, '1'), nullptr);
    // [FOO] evaluates to ?o?o?. Anything but 0 counts as true, so the lines under it run.
    EXPECT_STREQ(keymap_action(0, '2'), "b");
    EXPECT_STREQ(keymap_action(0, '3'), "c");
}

TEST_F(pref_dirs, TheUserFileFollowsUnlessTheSystemFileFailed) {
    write("pref", "both.prf", "A:s\nC:0:a\n");
    write("user", "both.prf", "A:u\nC:0:a\n");
    EXPECT_EQ(load_pref_file("both.prf"), 0);
    // Both files bind the same key, so the one read last decides.
    EXPECT_STREQ(keymap_action(0, 'a'), "u");
    write("pref", "broken.prf", "C:9:a\n");
    write("user", "broken.prf", "A:u\nC:0:b\n");
    // The refused line makes the result 1, and the user file, which would have bound b, is not
    // read.
    EXPECT_EQ(load_pref_file("broken.prf"), 1);
    EXPECT_EQ(keymap_action(0, 'b'), nullptr);
}

TEST_F(pref_dirs, IncludesReadBothDirectoriesAndRefuseThemselves) {
    write("pref", "top.prf", "%:part.prf\n%:top.prf\nA:t\nC:0:t\n");
    write("user", "part.prf", "A:p\nC:0:p\n");
    // The result is -1 because the user directory has no top.prf. The included part.prf is found
    // although it exists only there, and the refused include of itself does not stop the lines
    // below it.
    EXPECT_EQ(load_pref_file("top.prf"), -1);
    EXPECT_STREQ(keymap_action(0, 'p'), "p");
    EXPECT_STREQ(keymap_action(0, 't'), "t");
    std::string path = (root / "pref" / "top.prf").string();
    EXPECT_TRUE(logged("ファイル'" + path + "'は自分自身を読み込んでいます。"));
}

TEST_F(pref_dirs, IncludeChainsStopAtTheDepthLimit) {
    // File number i includes number i + 1 before it binds its own letter, so a letter is bound
    // only if its file was opened and reading went on after the include.
    for (int i = 0; i < PREF_INCLUDE_DEPTH_MAX + 4; ++i)
        write("pref", ("d" + std::to_string(i) + ".prf").c_str(),
              "%:d" + std::to_string(i + 1) + ".prf\nA:x\nC:0:" + std::string(1, static_cast<char>('A' + i)) + "\n");
    load_pref_file("d0.prf");
    EXPECT_STREQ(keymap_action(0, 'A'), "x");
    // Files 0 to PREF_INCLUDE_DEPTH_MAX - 1 are read, and the next in the chain is not.
    EXPECT_STREQ(keymap_action(0, 'A' + PREF_INCLUDE_DEPTH_MAX - 1), "x");
    EXPECT_EQ(keymap_action(0, 'A' + PREF_INCLUDE_DEPTH_MAX), nullptr);
}
