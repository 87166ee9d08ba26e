// Pref-file lines: which lines reach a reader, and how the pref, pick-up rule and command menu
// files treat blank lines, includes of a file being read and includes nested too deep.
#include "term/pref_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/visuals.h"
#include "foundation/dirs.h"
#include "foundation/strings.h"
#include "object/autopick.h"
#include "term/key_fixture.h"
#include "term/options.h"
#include "ui/command_menu.h"
#include "ui/prefs.h"

namespace {

// Runs the pref-line reader and the three loaders that treat includes and blank lines alike
// against small files written to a temporary directory. SetUp saves the pick-up directory and the
// attribute table, which the loaders' tests overwrite, and TearDown puts them back and empties the
// rules and menus. Each case calls fresh_dirs first, so that the directory globals point at its
// own files and the message log starts empty. It then writes its files, loads the first one and
// checks how many lines counted and what was logged.
struct pref_files : ::testing::Test {
    key_terminal k;
    std::filesystem::path root;
    char saved_autopick[DIR_PATH_MAX];
    // The save copies the size of this array and the restore the size of misc_to_attr, so the two
    // must stay equally large.
    uint8_t saved_misc_attr[256];

    void SetUp() override {
        // The process id and test name keep simultaneous runs apart, so TearDown can delete the
        // whole tree.
        root = std::filesystem::temp_directory_path() /
               ("velmire_pref_lines_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        copy_bounded(saved_autopick, dir_autopick, sizeof(saved_autopick));
        std::memcpy(saved_misc_attr, misc_to_attr, sizeof(saved_misc_attr));
        game_generated = true;  // messages reach the log
        op_ptr->opt[OPT_auto_more] = true;
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        copy_bounded(dir_autopick, saved_autopick, sizeof(dir_autopick));
        std::memcpy(misc_to_attr, saved_misc_attr, sizeof(misc_to_attr));
        clear_pickup_rules();
        std::memset(command_menu_sizes, 0, sizeof(command_menu_sizes));
        game_generated = false;
    }
    // Fresh pref, user and pick-up directories for one case.
    void fresh_dirs(const std::string &name) {
        std::filesystem::path dir = root / name;
        // create_directories makes missing parents too, so root itself first comes into being
        // here.
        for (const char *sub : {"pref", "user", "autopick"}) std::filesystem::create_directories(dir / sub);
        copy_bounded(dir_pref, (dir / "pref").c_str(), sizeof(dir_pref));
        copy_bounded(dir_user, (dir / "user").c_str(), sizeof(dir_user));
        copy_bounded(dir_autopick, (dir / "autopick").c_str(), sizeof(dir_autopick));
        message_state_reset();
    }
    // Returns the first logged message that contains part, or an empty string when there is none.
    // An empty part would match any message, so callers must not pass one.
    static std::string logged_with(const std::string &part) {
        for (int age = 0; age < messages_count(); ++age)
            if (std::string(message_text(age)).find(part) != std::string::npos) return message_text(age);
        return "";
    }
};

// The reader's callback receives only the line and its index, so the lines gather in a global that
// the test clears before reading.
std::vector<std::string> taken;
int take(char *line, int index) {
    taken.push_back(std::to_string(index) + ":" + line);
    return 0;
}
// Accepts an include without opening anything, which keeps the walk to a single file.
int no_include(const char *) { return 0; }

}  // namespace

TEST_F(pref_files, OnlyCommandLinesOfEnabledStretchesReachTheReader) {
    fresh_dirs("walk");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(root / "walk" / "lines.prf") << "\n"
                                                  "   indented\n"
                                                  "\tafter a tab\n"
                                                  "#comment\n"
                                                  "plain\n"
                                                  "ダガー\n"  // a double-byte character is text
                                                  "ｱ\n"
                                                  "?:0\n"
                                                  "hidden\n"
                                                  "%:hidden.prf\n"
                                                  "?:[EQU 1 1]\n"
                                                  "shown\n"
                                               << reinterpret_cast<const char *>(u8"ダガー:UTF-8\n");  // from an editor
    taken.clear();
    std::string path = (root / "walk" / "lines.prf").string();
    EXPECT_EQ(read_pref_lines(path.c_str(), pref_reader{take, no_include, false}), 0);
    // The index counts skipped lines too, from 0: "plain" is 4 after a blank, two indented lines
    // and a comment. "?:0" at 7 shuts out 8 and 9, and the true condition at 10 lets 11 through.
    // The last line is written as UTF-8 and must arrive in the encoding of the plain literals.
    EXPECT_EQ(taken, (std::vector<std::string>{"4:plain", "5:ダガー", "6:ｱ", "11:shown", "12:ダガー:UTF-8"}));
    EXPECT_EQ(read_pref_lines((root / "none.prf").c_str(), pref_reader{take, no_include, false}), -1);
}

TEST_F(pref_files, EachReaderSkipsBlankLinesAndRefusesCyclesAndDeepNesting) {
    // Each kind of file, the directory it is read from first, a line it counts, and the count.
    struct reader {
        const char *kind, *dir;
        int (*load)(const char *name);
        std::string (*line)(int n);
        int (*count)();
    } const readers[] = {
        {"pref", "pref", load_pref_file, [](int n) { return "S:" + std::to_string(n) + ":1:1"; },
         [] {
             // Line n sets one table entry to 1, so the entries equal to 1 give the lines read,
             // provided each line of a case has its own n and the table was zeroed before.
             int n = 0;
             for (uint8_t a : misc_to_attr) n += a == 1;
             return n;
         }},
        {"autopick", "autopick", load_pickup_rules, [](int n) { return "rule" + std::to_string(n); },
         [] { return pickup_rule_count; }},
        {"menu", "user", load_command_menu,
         [](int n) { return "C:" + std::to_string(n % COMMAND_MENU_MAX) + ":e:1:a"; },
         [] {
             // Line n goes to menu n % COMMAND_MENU_MAX, so a long chain can put several entries
             // into one menu; the sum counts them wherever they land.
             int n = 0;
             for (int size : command_menu_sizes) n += size;
             return n;
         }},
    };
    // Files by name, the one loaded first; the lines counted and the message said (none when empty).
    struct situation {
        const char *what;
        std::vector<std::pair<std::string, std::string>> files;
        int counted;
        std::string said;
    };
    // Runs on across the readers, so no case finds files left by another.
    int case_number = 0;
    for (const reader &r : readers) {
        auto line = [&](int n) { return r.line(n) + "\n"; };
        auto link = [](int i) { return std::string("d").append(std::to_string(i)).append(".prf"); };
        std::vector<std::pair<std::string, std::string>> chain;
        // Each file includes the next before giving its own line. With a limit of 3, d0 to d2
        // would be read and d3 refused, and the three lines after the includes would still count.
        // Two files beyond the limit exist, so the refusal is not due to a missing file.
        for (int i = 0; i < PREF_INCLUDE_DEPTH_MAX + 2; ++i)
            chain.push_back({link(i), "%:" + link(i + 1) + "\n" + line(i)});
        const situation situations[] = {
            {"blank, indented and comment lines",
             {{"a.prf", "\n  " + line(0) + "\t" + line(1) + "#" + line(2) + line(3)}}, 1, ""},
            {"a file that includes itself", {{"top.prf", line(0) + "%:top.prf\n" + line(1)}}, 2,
             "top.prf'は自分自身を読み込んでいます。"},
            {"two files that include each other", {{"a.prf", line(0) + "%:b.prf\n"}, {"b.prf", line(1) + "%:a.prf\n"}},
             2, "a.prf'は自分自身を読み込んでいます。"},
            {"a chain longer than the limit", chain, PREF_INCLUDE_DEPTH_MAX,
             "'" + link(PREF_INCLUDE_DEPTH_MAX) + "'の読み込みは入れ子が深すぎます。"},
        };
        for (const situation &s : situations) {
            SCOPED_TRACE(std::string(r.kind) + ": " + s.what);
            std::string name = "case" + std::to_string(case_number++);
            fresh_dirs(name);
            for (const auto &[file, text] : s.files) std::ofstream(root / name / r.dir / file) << text;
            // The table and the rules are reset here but the menus are not, so the exact menu
            // counts rely on load_command_menu dropping earlier entries itself.
            std::memset(misc_to_attr, 0, sizeof(misc_to_attr));
            clear_pickup_rules();
            r.load(s.files[0].first.c_str());
            EXPECT_EQ(r.count(), s.counted);
            if (s.said.empty()) {
                // The text is fetched only when the check fails, that is, when at least one
                // message exists.
                EXPECT_EQ(messages_count(), 0) << message_text(0);
            } else {
                EXPECT_NE(logged_with(s.said), "");
            }
        }
    }
}
