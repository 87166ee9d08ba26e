// The text viewer on a small fixture help directory: anchors, links, searching, paging and missing files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/dirs.h"
#include "foundation/strings.h"
#include "game/headless_run.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/recording_frontend.h"
#include "ui/help.h"

namespace {

using screen = std::vector<std::string>;

std::string trimmed_row(int y) {
    std::string row = wanted_row(y);
    for (char &c : row)
        if (c == '\0') c = ' ';
    while (!row.empty() && (row.back() == ' ' || row.back() == '\0')) row.pop_back();
    return row;
}

// A recorded 80x24 terminal whose key waits keep a copy of the screen; once the given keys are used up
// the screen is kept as `last` and every further wait is answered with Escape.
struct help_terminal {
    static inline screen last;
    static inline bool keys_done;
    static inline std::vector<std::string> cells_at_end;
    static inline int (*recorder)(int, int);
    recording_term rt;
    bool saved_opt[256];
    char saved_help[DIR_PATH_MAX], saved_info[DIR_PATH_MAX];

    static int on_action(int code, int value) {
        if (code == TERM_ACT_EVENT && value == 1 && recording_keys.empty()) {
            if (!keys_done) {
                keys_done = true;
                last.clear();
                for (int y = 0; y < current_term->height; ++y) last.push_back(trimmed_row(y));
                cells_at_end.clear();
                for (int y = 0; y < current_term->height; ++y) cells_at_end.push_back(wanted_row_attrs(y));
            }
            recording_keys = "\033";
        }
        return recorder(code, value);
    }

    explicit help_terminal(const std::string &keys) {
        recorder = rt.t.on_action;
        rt.t.on_action = on_action;
        keys_done = false;
        last.clear();
        recording_keys = keys;
        std::memcpy(saved_opt, op_ptr->opt, sizeof(saved_opt));
        std::memset(op_ptr->opt, 0, sizeof(op_ptr->opt));
        op_ptr->opt[OPT_quick_messages] = true;
        std::memcpy(saved_help, dir_help, sizeof(saved_help));
        std::memcpy(saved_info, dir_info, sizeof(saved_info));
        copy_bounded(dir_help, VELMIRE_FIXTURE_LIB "/help/jp", sizeof(dir_help));
        copy_bounded(dir_info, VELMIRE_FIXTURE_LIB "/info", sizeof(dir_info));
        message_state_reset();
        inkey_reset();
    }
    ~help_terminal() {
        message_state_reset();
        inkey_reset();
        std::memcpy(op_ptr->opt, saved_opt, sizeof(saved_opt));
        std::memcpy(dir_help, saved_help, sizeof(saved_help));
        std::memcpy(dir_info, saved_info, sizeof(saved_info));
    }
};

std::string header(const char *caption, int top, int total) {
    return "[日本語版 Velmire 3.0.6-J1.4.3 の " + std::string(caption) + " " + std::to_string(top) + "-" +
           std::to_string(top + 20) + "/" + std::to_string(total) + " 行]";
}

const char LONG_CAPTION[] = "ヘルプ・ファイル'long.txt'";
const char PAGER_FOOTER[] = " [キー:(RET/スペース)↓ (-)↑ (?)メニュー (/)検索 (#)行 (%)ファイル (ESC)終了]";

}  // namespace

TEST(HelpViewer, AnchorsStartThePageAndLinksOpenNestedViewers) {
    {
        help_terminal h("");
        EXPECT_TRUE(show_text_file("long.txt#middle", "", 0, 0));
        EXPECT_EQ(h.last[0], header(LONG_CAPTION, 12, 45));
        EXPECT_EQ(h.last[2], "第13行 霧の街の記録");
        EXPECT_EQ(h.last[23], PAGER_FOOTER);
    }
    {
        help_terminal h("");  // an anchor the file lacks leaves the requested line
        show_text_file("long.txt#nowhere", "", 4, 0);
        EXPECT_EQ(h.last[2], "第05行 霧の街の記録");
    }
    {
        help_terminal h("");  // link lines are neither shown nor counted
        show_text_file("index.hlp", "", 0, 0);
        EXPECT_EQ(h.last[0], header("ヘルプ・ファイル'index.hlp'", 0, 3));
        EXPECT_EQ(h.last[3], "a) 長い文書");
        EXPECT_EQ(h.last[23], "[ 番号を入力して下さい( ESCで終了 ) ]");
    }
    {
        help_terminal h("a\033");  // back from the linked file the menu is drawn again
        show_text_file("index.hlp", "", 0, 0);
        EXPECT_EQ(h.last[0], header("ヘルプ・ファイル'index.hlp'", 0, 3));
    }
    {
        help_terminal h("a");
        show_text_file("index.hlp", "", 0, 0);
        EXPECT_EQ(h.last[0], header(LONG_CAPTION, 0, 45));
    }
    for (bool rogue : {false, true}) {
        help_terminal h("1");
        op_ptr->opt[OPT_rogue_like_commands] = rogue;
        show_text_file("index.hlp", "", 0, 0);
        EXPECT_EQ(h.last[2], rogue ? "ローグ風キー配置の一覧" : "オリジナル・キー配置の一覧");
    }
    {
        help_terminal h("a?");  // the menu asked for in a nested viewer ends the outer one too
        EXPECT_FALSE(show_text_file("index.hlp", "", 0, 0));
    }
    {
        help_terminal h("%short.txt\r");
        show_text_file("long.txt", "", 0, 0);
        EXPECT_EQ(h.last[0], header("ヘルプ・ファイル'short.txt'", 0, 3));
    }
}

TEST(HelpViewer, FilesFoundInHelpThenInfoOrByTheirOwnPath) {
    {
        help_terminal h("");
        show_text_file("spoiler.txt", "", 0, 0);
        EXPECT_EQ(h.last[0], header("スポイラー・ファイル'spoiler.txt'", 0, 1));
    }
    {
        help_terminal h("");
        show_text_file(VELMIRE_FIXTURE_LIB "/help/jp/short.txt", "一時ファイル", 0, 0);
        EXPECT_EQ(h.last[0], header("一時ファイル", 0, 3));
        EXPECT_EQ(h.last[2], "短い文書の一行目");
    }
    for (const char *name : {"absent.txt", "../help/jp/short.txt", "/etc/hostname", ""}) {
        help_terminal h("");
        EXPECT_TRUE(show_text_file(name, "", 0, 0)) << name;
        EXPECT_EQ(h.last[0], "'" + std::string(name) + "'をオープンできません。 -続く-");
    }
    {
        help_terminal h("b");  // a link to a missing file tells so and returns to the menu
        show_text_file("index.hlp", "", 0, 0);
        EXPECT_EQ(h.last[0].rfind("'absent.txt'をオープンできません。 -続く-", 0), 0u) << h.last[0];
    }
    {
        help_terminal h("bx");
        show_text_file("index.hlp", "", 0, 0);
        EXPECT_EQ(h.last[0], header("ヘルプ・ファイル'index.hlp'", 0, 3));
    }
}

TEST(HelpViewer, PagingStaysWithinTheFile) {
    struct {
        const char *name, *keys;
        int top;
    } cases[] = {
        {"long.txt", "1", 25},        {"long.txt", "1 ", 25},    {"long.txt", " ", 20},
        {"long.txt", "  -", 5},       {"long.txt", "3+", 25},    {"long.txt", "3_", 10},
        {"long.txt", "\r22", 3},      {"long.txt", "1=8", 23},   {"long.txt", "17", 0},
        {"long.txt", "#30\r", 25},    {"long.txt", "#7\r", 7},   {"long.txt", "9-8_", 0},
        {"short.txt", "3", 0},        {"short.txt", "1", 0},     {"short.txt", "9", 0},
    };
    for (const auto &c : cases) {
        help_terminal h(c.keys);
        show_text_file(c.name, "", 0, 0);
        int total = std::string(c.name) == "long.txt" ? 45 : 3;
        std::string caption = "ヘルプ・ファイル'" + std::string(c.name) + "'";
        EXPECT_EQ(h.last[0], header(caption.c_str(), c.top, total)) << c.name << " " << c.keys;
    }
    help_terminal h("");
    show_text_file("short.txt", "", 0, 0);
    EXPECT_EQ(h.last[4], "三行目");  // the anchor line in between is skipped
    EXPECT_EQ(h.last[23], "[ ESC で終了 ]");
}

TEST(HelpViewer, SearchesMoveToTheLineAndHighlightIt) {
    {
        help_terminal h("/lantern\r");  // lower case matches while case is ignored
        show_text_file("long.txt", "", 0, 0);
        EXPECT_EQ(h.last[0], header(LONG_CAPTION, 30, 45));
        EXPECT_EQ(h.last[2], "第31行 古い Lantern の灯り");
        // "第31行 古い " is 12 bytes; the found word is drawn in yellow
        EXPECT_EQ(h.cells_at_end[2].substr(11 * 3, 9 * 3 - 1), "01 0b 0b 0b 0b 0b 0b 0b 01");
    }
    {
        help_terminal h("/記録\r");  // searching starts on the line after the top
        show_text_file("long.txt", "", 0, 0);
        EXPECT_EQ(h.last[0], header(LONG_CAPTION, 1, 45));
        EXPECT_EQ(h.last[2], "第02行 霧の街の記録");
    }
    {
        help_terminal h(" !/lantern\r");  // with case observed the text is absent: the page stays
        show_text_file("long.txt", "", 0, 0);
        EXPECT_EQ(h.last[0], header(LONG_CAPTION, 20, 45));
        EXPECT_EQ(h.last[2], "第21行 霧の街の記録");
    }
    {
        help_terminal h("&記録\r");  // a highlight alone moves nothing; two-byte letters keep their halves
        show_text_file("long.txt", "", 0, 0);
        EXPECT_EQ(h.last[0], header(LONG_CAPTION, 0, 45));
        EXPECT_EQ(h.cells_at_end[21].substr(14 * 3, 5 * 3 - 1), "21 1b 2b 1b 2b");
    }
}

TEST(HelpViewer, HelpCommandShowsTheIndexOfTheGame) {
    headless_game game;
    struct {
        const char *keys;
        bool index_shown;
    } cases[] = {
        {"?", true},
        {"?1?", true},  // '?' on a page comes back to the index
        {"?\\e", false},
    };
    for (const auto &c : cases) {
        headless_result r = game.run(new_character_keys() + c.keys);
        EXPECT_EQ(screen_has(r, u8"ヘルプ・ファイル'help.hlp'"), c.index_shown) << c.keys << "\n" << r.screen;
        EXPECT_EQ(screen_has(r, u8"[ 番号を入力して下さい( ESCで終了 ) ]"), c.index_shown) << c.keys;
    }
}
