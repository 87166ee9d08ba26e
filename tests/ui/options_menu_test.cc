// The options screens: keys on a page and the options they leave set, the cheat marks, the window-flag
// matrix, the delay and warning settings, and a dump appended then loaded back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/dirs.h"
#include "foundation/encoding.h"
#include "foundation/strings.h"
#include "term/key_fixture.h"
#include "term/options.h"
#include "term/recording_frontend.h"
#include "ui/options_menu.h"

namespace {

// Every screen row at each wait for a key, so that a screen can be seen before Escape leaves it.
std::vector<std::vector<std::string>> screens_at_waits;

// Wraps the fixture's hook. An empty key queue (head equal to tail) at a blocking wait means the
// typed keys are used up, so the screen now shows their full effect. The copy has to be taken
// before the call is passed on, since the fixture's hook is what answers with Escape.
int watching_action(int code, int value) {
    if (code == TERM_ACT_EVENT && value == 1 && current_term->key_head == current_term->key_tail) {
        std::vector<std::string> screen;
        for (int y = 0; y < current_term->height; ++y) screen.push_back(key_terminal::wanted_row(y));
        screens_at_waits.push_back(std::move(screen));
    }
    return key_terminal::on_action(code, value);
}

struct watched_terminal {
    // Built before the constructor body runs, so the body can replace the hook that the fixture
    // installed.
    key_terminal k;
    watched_terminal() {
        screens_at_waits.clear();
        k.t.on_action = watching_action;
        // A refused key is only counted in key_terminal::noises while the bell option is on. Tests
        // that list the options left on have to leave this one out.
        op_ptr->opt[OPT_ring_bell] = true;
    }
};

// Reads the cell from the current terminal and masks off the attribute bits that are not colour,
// so the result compares directly with the TERM_ constants.
uint8_t colour_at(int x, int y) {
    uint8_t a;
    char ch;
    Term_read_cell(x, y, &a, &ch);
    return a & ATTR_COLOUR_MASK;
}

}  // namespace

TEST(OptionsMenu, KeysOnAPageSetTheOptionsTheyShould) {
    struct key_case {
        const char *keys;  // typed on the options menu; Escape answers once they run out
        std::vector<int> on;
        std::vector<int> preset;  // on before the menu opens
    };
    // y and n set the line and move down, t and 5 toggle in place, 6 and 4 set on and off in
    // place. For 12284, page 1 opens, 2 twice reaches the third line, 8 goes back to the second
    // and 4 clears it, so of the two presets floor_query_flag is left.
    const key_case cases[] = {
        {"1y", {OPT_rogue_like_commands}, {}},
        {"1\r \ny", {OPT_carry_query_flag}, {}},                  // three lines down
        {"1-y", {OPT_easy_floor}, {}},                            // up from the first line wraps to the last
        {"1-yy", {OPT_rogue_like_commands, OPT_easy_floor}, {}},  // down from the last line wraps to the first
        {"1-ny", {OPT_rogue_like_commands}, {OPT_easy_floor}},    // n on the last line: off, then the first line
        {"1t", {OPT_rogue_like_commands}, {}},
        {"1tt", {}, {}},
        {"1n", {}, {OPT_rogue_like_commands}},
        {"126", {OPT_quick_messages}, {}},                                              // 2 moves down, 6 sets on
        {"12284", {OPT_floor_query_flag}, {OPT_quick_messages, OPT_floor_query_flag}},  // 8 up, 4 sets off
        {"15", {OPT_rogue_like_commands}, {}},
        {"2-y", {OPT_auto_more}, {}},
        {"3\r\r\r\r\r\r\r\r\ry", {OPT_smart_monsters}, {}},
        {"4y", {OPT_view_reduce_lite}, {}},
        {"5-y", {OPT_show_piles}, {}},
        {"6yy", {OPT_birth_point_based, OPT_birth_auto_roller}, {}},
        {"jy", {OPT_always_show_list}, {}},
        {"J-y", {OPT_use_command_menu}, {}},
        {"8y", {}, {}},  // no page 8: the keys after it are flushed by the bell
    };
    for (const key_case &c : cases) {
        // The exact comparison below relies on a new terminal starting with the other options off;
        // anything left on by an earlier case would show up as an extra index.
        watched_terminal w;
        for (int i : c.preset) op_ptr->opt[i] = true;
        w.k.type(c.keys);
        do_options_menu();
        std::vector<int> on;
        for (int i = 0; i < OPTION_MAX; ++i)
            if (op_ptr->opt[i] && i != OPT_ring_bell) on.push_back(i);
        EXPECT_EQ(on, c.on) << c.keys;
        // Zero means that each screen saved on the way into the menu and its page was restored on
        // the way out.
        EXPECT_EQ(screen_save_depth, 0) << c.keys;
    }
}

TEST(OptionsMenu, TheMenuListsItsPagesAndRefusesOtherKeys) {
    watched_terminal w;
    w.k.type("z");
    do_options_menu();
    EXPECT_EQ(key_terminal::noises, 1);
    // The z is consumed before the queue runs empty, so the first captured screen is the menu as
    // it stands after the refusal.
    const std::vector<std::string> &menu = screens_at_waits.at(0);
    EXPECT_EQ(menu[2], "[ 日本語版 Velmireオプションの設定 ]");
    EXPECT_EQ(menu[4], "     (1) インターフェイス オプション");
    EXPECT_EQ(menu[11], "     (J)   日本語版特別   オプション");
    EXPECT_EQ(menu[12], "     (W) ウインドウフラグ");
    EXPECT_EQ(menu[14], "     (L) ユーザー設定ファイルのロード");
    EXPECT_EQ(menu[15], "     (A) オプションをファイルに追加する");
    EXPECT_EQ(menu[17], "     (D) 基本ウェイト量");
    EXPECT_EQ(menu[18], "     (H) 低ヒットポイント警告");
    EXPECT_EQ(menu[20], "コマンド:");
    EXPECT_EQ(screen_save_depth, 0);
}

TEST(OptionsMenu, HelpOnALineShowsThatOptionsEntry) {
    watched_terminal w;
    char saved_help[DIR_PATH_MAX];
    std::memcpy(saved_help, dir_help, sizeof(saved_help));
    // dir_help is global, so it is pointed at the shipped help just for this visit and put back
    // before the checks.
    copy_bounded(dir_help, VELMIRE_RUN_LIB "/help/jp", sizeof(dir_help));
    // Opens the interface page, moves one line down to quick_messages and asks for help there.
    w.k.type("1\r?");
    do_options_menu();
    std::memcpy(dir_help, saved_help, sizeof(saved_help));
    bool entry_shown = false;
    // The entry may be on any of the captured screens, so all rows are scanned; rfind with
    // position 0 tests whether a row starts with the text.
    for (const auto &screen : screens_at_waits)
        for (const std::string &row : screen) entry_shown |= row.rfind("quick_messages  「", 0) == 0;
    EXPECT_TRUE(entry_shown);
    EXPECT_EQ(screen_save_depth, 0);
}

TEST(OptionsMenu, PageLinesShowTheValueAndNameWithTheCursorInLightBlue) {
    watched_terminal w;
    op_ptr->opt[OPT_quick_messages] = true;
    w.k.type("\r");
    // Called directly rather than through the menu, so the page is still on the terminal after it
    // returns and can be read with row and colour_at.
    do_option_page(0, "インターフェイス・オプション");
    EXPECT_EQ(w.k.row(0).rfind("インターフェイス・オプション (リターンで次へ, "
                               "y/n でセット, ESC で決定",
                               0),
              0u);
    // Descriptions are padded to 48 columns. This one has 13 double-width characters, 26 bytes, so
    // 22 blanks follow. The colon and a space come next, which puts the value, and the cursor
    // checked below, at column 50.
    EXPECT_EQ(w.k.row(2),
              std::string("ローグ風キー配置を使用する") + std::string(48 - 26, ' ') + ": No   (rogue_like_commands)");
    EXPECT_NE(w.k.row(3).find(": Yes  (quick_messages)"), std::string::npos);
    // The page has 13 options on rows 2 to 14, so this is the last line and row 15 must be empty.
    EXPECT_NE(w.k.row(14).find("(easy_floor)"), std::string::npos);
    EXPECT_EQ(w.k.row(15), "");
    // Return moved the cursor from the first line on row 2 to the second on row 3.
    EXPECT_EQ(colour_at(0, 3), TERM_L_BLUE);
    EXPECT_EQ(colour_at(0, 2), TERM_WHITE);
    int x, y;
    Term_get_cursor_pos(&x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 3);
}

TEST(OptionsMenu, EscapeOnAnyPageMarksTheScoreOfEveryCheatThatIsOn) {
    watched_terminal w;
    op_ptr->opt[OPT_cheat_peek] = true;
    // The cheat was set directly, without visiting its page, so the mark can only come from
    // leaving a page.
    w.k.type("1");  // leaving the interface page, far from the cheats
    do_options_menu();
    EXPECT_TRUE(op_ptr->opt[OPT_score_peek]);
    EXPECT_FALSE(op_ptr->opt[OPT_score_hear]);

    // The explicit Escape leaves the cheat page; the one supplied when the keys run out then
    // leaves the menu.
    w.k.type("7n\033");  // the cheat goes off again, its mark stays
    do_options_menu();
    EXPECT_FALSE(op_ptr->opt[OPT_cheat_peek]);
    EXPECT_TRUE(op_ptr->opt[OPT_score_peek]);

    // Without this, at(0) below would return a screen from the earlier visits.
    screens_at_waits.clear();
    w.k.type("7\r");
    do_options_menu();
    const std::vector<std::string> &page = screens_at_waits.at(0);
    EXPECT_EQ(page[0].rfind("詐欺オプション (リターンで次へ", 0), 0u);
    EXPECT_EQ(page[11], "                                 <<  注意  >>");
    EXPECT_EQ(page[12],
              "      "
              "詐欺オプションを一度でも設定すると、スコア記録が残らなくなります！");
    EXPECT_EQ(page[14], "      じらないようにして下さい。");
    EXPECT_NE(page[7].find("(cheat_live)"), std::string::npos);
}

TEST(OptionsMenu, WindowFlagsWrapAndNeverTouchTheMainWindow) {
    struct flag_case {
        const char *keys;
        // Expected bit masks, one per window; entries left out of an initialiser are zero.
        uint32_t window[8];
    };
    // Bit f of a window's mask is flag f. In 4t8t, left wraps to window 7 and t sets flag 0 (0x1),
    // then up wraps to flag 15 (0x8000), which gives 0x8001. In 63t the cursor goes to window 1,
    // then diagonally to window 2 and flag 1, which is 0x2.
    const flag_case cases[] = {
        {"t", {}},                                // window 0 refuses
        {"6t", {0, 0x1}},                         // right once: window 1, flag 0
        {"4t8t", {0, 0, 0, 0, 0, 0, 0, 0x8001}},  // left and up wrap to window 7 and flag 15
        {"63t", {0, 0, 0x2}},                     // a diagonal moves both ways
        {"6t5", {}},                              // 5 toggles back
        {"6tq", {0, 0x1}},
    };
    for (const flag_case &c : cases) {
        watched_terminal w;
        w.k.type(c.keys);
        do_window_flags_menu();
        // All eight masks are compared, so a toggle that reached a neighbouring window would fail
        // too.
        for (int j = 0; j < 8; ++j) EXPECT_EQ(op_ptr->window_flag[j], c.window[j]) << c.keys << " window " << j;
    }

    watched_terminal w;
    w.k.type("w6t");  // the menu's own way in
    do_options_menu();
    EXPECT_EQ(op_ptr->window_flag[1], 0x1u);
    op_ptr->window_flag[1] = 0;

    screens_at_waits.clear();
    op_ptr->window_flag[3] = 0x2;
    // Three steps right put the cursor on window 3, flag 0. The flag set beforehand is flag 1, one
    // row lower, so the cursor and the X are checked apart.
    w.k.type("666\r");
    do_window_flags_menu();
    const std::vector<std::string> &screen = screens_at_waits.at(0);
    EXPECT_EQ(screen[0], "ウィンドウ・フラグ (<方向>で移動, tでチェンジ, ESC)");
    // The names are wider than the five columns a window gets, so even and odd windows are on two
    // rows: window j's name starts at column 32 + 5 * j.
    EXPECT_EQ(screen[2].substr(32), "Velmire   Term-2    Term-4    Term-6");
    EXPECT_EQ(screen[3].substr(37), "Term-1    Term-3    Term-5    Term-7");
    EXPECT_EQ(screen[6],
              std::string("装備/持ち物一覧") + std::string(35 - 15, ' ') + ".    .    .    X    .    .    .    .");
    // Window j's cell is at column 35 + 5 * j and flag f is on row 5 + f, so window 3 is at 50 and
    // window 2 at 45. The flag's own label on row 5 is highlighted along with the cell.
    EXPECT_EQ(colour_at(50, 5),
              TERM_L_BLUE);  // the cursor's cell, window 3 flag 0
    EXPECT_EQ(colour_at(45, 5), TERM_WHITE);
    EXPECT_EQ(colour_at(0, 5), TERM_L_BLUE);
    EXPECT_EQ(colour_at(0, 6), TERM_WHITE);
}

TEST(OptionsMenu, OnlyASubWindowWhoseFlagsChangedIsClearedAndRefreshed) {
    for (bool change : {false, true}) {
        watched_terminal w;
        recording_term sub;
        // The menu has to read its keys from and draw on the watched terminal, so that one is made
        // current after sub is built.
        Term_make_current(&w.k.t);
        term_list[1] = &sub.t;
        // 6t changes window 1, which has a terminal. 66t changes window 2 instead, so window 1
        // keeps its flags and must not be refreshed.
        w.k.type(change ? "6t" : "66t");  // window 2 does not exist
        do_window_flags_menu();
        // sub lives on the stack of this loop pass, so the global list must not keep pointing at
        // it.
        term_list[1] = nullptr;
        std::vector<std::string> calls = recording_take();
        bool refreshed = false;
        for (const std::string &call : calls) refreshed |= call.rfind("fresh", 0) == 0;
        EXPECT_EQ(refreshed, change);
        // Refreshing the sub window must leave the main terminal current again.
        EXPECT_EQ(current_term, &w.k.t);
    }
}

TEST(OptionsMenu, DelayAndWarningTakeOneDigitAtATime) {
    struct setting_case {
        const char *keys;
        int delay, warn;
        const char *shown;  // row 22 at the last wait
    };
    // Each digit replaces the setting at once, so d12 ends at 2. The shown delay is the square of
    // the digit, 9 giving 81 milliseconds, and the warning is shown in steps of ten percent, 5
    // giving 50%.
    const setting_case cases[] = {
        {"D9", 9, 3, "現在のウェイト: 9 (81ミリ秒)"},
        {"d12", 2, 3, "現在のウェイト: 2 (4ミリ秒)"},
        {"Dx9", 0, 3, nullptr},  // refused, and the keys after it are flushed
        {"H5", 0, 5, "現在の低ヒットポイント警告: 50%"},
        {"h0", 0, 0, "現在の低ヒットポイント警告:  0%"},
    };
    for (const setting_case &c : cases) {
        watched_terminal w;
        op_ptr->delay_factor = 0;
        // A start value different from the delay's shows that the D cases leave the warning alone.
        op_ptr->hitpoint_warn = 3;
        w.k.type(c.keys);
        do_options_menu();
        EXPECT_EQ(op_ptr->delay_factor, c.delay) << c.keys;
        EXPECT_EQ(op_ptr->hitpoint_warn, c.warn) << c.keys;
        if (!c.shown) {
            EXPECT_GE(key_terminal::noises, 1) << c.keys;
            continue;
        }
        ASSERT_GE(screens_at_waits.size(), 2u) << c.keys;
        // The last wait is back at the menu, after Escape has left the setting; the one before it
        // still shows the prompt with the final digit.
        const std::vector<std::string> &last = screens_at_waits[screens_at_waits.size() - 2];
        EXPECT_EQ(last[22], c.shown) << c.keys;
        EXPECT_NE(last[21].find("ESCで決定"), std::string::npos) << c.keys;
    }
    op_ptr->delay_factor = 0;
    op_ptr->hitpoint_warn = 0;
}

namespace {

// Gives a test an empty directory of its own, named after the test and the process id so that
// parallel runs do not collide, and a fixed base name so that the name of the dump file is known.
struct options_files : ::testing::Test {
    std::filesystem::path root;
    char saved_base[32];
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("velmire_optmenu_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "_" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        std::memcpy(saved_base, op_ptr->base_name, sizeof(saved_base));
        copy_bounded(op_ptr->base_name, "Tessa", sizeof(op_ptr->base_name));
    }
    void TearDown() override {
        std::memcpy(op_ptr->base_name, saved_base, sizeof(saved_base));
        std::filesystem::remove_all(root);
    }
};

}  // namespace

TEST_F(options_files, AnAppendedDumpLoadsBackAndAFailureIsReported) {
    watched_terminal w;
    copy_bounded(dir_user, root.c_str(), sizeof(dir_user));
    copy_bounded(dir_pref, root.c_str(), sizeof(dir_pref));
    op_ptr->opt[OPT_easy_floor] = true;
    op_ptr->opt[OPT_cheat_peek] = true;
    // Return accepts the offered file name, which is built from base_name, as the file opened
    // below shows.
    w.k.type("A\r");
    do_options_menu();
    std::ifstream in(root / "Tessa.prf");
    std::stringstream text;
    text << in.rdbuf();
    // The file is in UTF-8 while the literals here are Shift-JIS, so the text is converted before
    // it is searched.
    EXPECT_NE(utf8_to_sjis(text.str()).find("# オプション "
                              "'床上で重なったアイテムをリストする'\nY:easy_floor\n\n"),
              std::string::npos);
    // An option that is on is written with Y, one that is off with X. Cheats are left out, even
    // one that is on.
    EXPECT_NE(text.str().find("X:rogue_like_commands\n"), std::string::npos);
    EXPECT_EQ(text.str().find("cheat_peek"), std::string::npos);
    bool done_shown = false;
    for (const auto &screen : screens_at_waits) done_shown |= screen[0].rfind("完了。", 0) == 0;
    EXPECT_TRUE(done_shown);

    // Both were on when the dump was written. Turning them off first means only the load can bring
    // them back.
    op_ptr->opt[OPT_easy_floor] = false;
    op_ptr->opt[OPT_ring_bell] = false;
    screens_at_waits.clear();
    w.k.type("L\r");
    do_options_menu();
    EXPECT_TRUE(op_ptr->opt[OPT_easy_floor]);
    EXPECT_TRUE(op_ptr->opt[OPT_ring_bell]);
    bool loaded_shown = false;
    for (const auto &screen : screens_at_waits) loaded_shown |= screen[0].rfind("'Tessa.prf'をロードしました", 0) == 0;
    EXPECT_TRUE(loaded_shown);

    // The directory is never created, so the dump file cannot be opened for writing.
    std::string missing = (root / "no_such_dir").string();
    copy_bounded(dir_user, missing.c_str(), sizeof(dir_user));
    screens_at_waits.clear();
    w.k.type("a\r");
    do_options_menu();
    bool failure_shown = false;
    for (const auto &screen : screens_at_waits) failure_shown |= screen[0].rfind("失敗!", 0) == 0;
    EXPECT_TRUE(failure_shown);
}
