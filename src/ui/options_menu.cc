// The options screens: the menu of pages, one page of boolean options, the window-flag matrix,
// the delay and warning settings, and loading or appending pref files.
#include "ui/options_menu.h"

#include <cstring>
#include <initializer_list>
#include <iterator>

#include "foundation/format.h"
#include "player/player.h"
#include "player/request_command.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/help.h"
#include "ui/option_table.h"
#include "ui/options.h"
#include "ui/pref_dump.h"
#include "ui/prefs.h"

namespace {

using page_slots = std::array<uint8_t, OPTION_PAGE_SLOTS>;

// Packs the indexes at the front of a page and marks the rest as empty. The fill is needed because
// zero is a real option index. Too many indexes would write past the array, which fails the
// compilation when a constexpr table is built from it.
constexpr page_slots slots(std::initializer_list<int> indexes) {
    page_slots out{};
    for (uint8_t &s : out) s = OPTION_SLOT_EMPTY;
    size_t k = 0;
    for (int i : indexes) out[k++] = static_cast<uint8_t>(i);
    return out;
}

}  // namespace

// The position in the outer list is the page number, and the order within a page is the order on
// screen, which need not follow the index: the last page runs from 127 down to 121.
constexpr std::array<page_slots, OPTION_PAGE_COUNT> option_page_table = {
    slots({0, 1, 2, 3, 4, 5, 6, 8, 9, 14, 64, 65, 66}),
    slots({16, 17, 18, 19, 20, 21, 22, 23, 24, 28, 29, 30, 71}),
    slots({33, 36, 37, 38, 39, 40, 41, 42, 43, 72, 73, 46, 47}),
    slots({48, 49, 50, 51, 52, 53, 55, 56, 58}),
    slots({7, 10, 11, 12, 13, 15, 59, 60, 61, 62, 63, 68, 69, 67}),
    slots({128, 129, 130, 131, 132, 133, 134, 135, 136}),
    slots({160, 161, 162, 163, 164, 165}),
    slots({127, 126, 125, 124, 123, 122, 121}),
};

namespace {

// Every option that names a page is listed on that page exactly once, and nothing else is.
constexpr bool pages_match_table() {
    // Counts how often each option is listed, so that both a missing and a repeated one show up
    // below.
    int listed[OPTION_MAX] = {};
    for (int p = 0; p < OPTION_PAGE_COUNT; ++p) {
        for (uint8_t s : option_page_table[p]) {
            if (s == OPTION_SLOT_EMPTY) continue;
            if (option_info[s].page != p) return false;
            ++listed[s];
        }
    }
    for (int i = 0; i < OPTION_MAX; ++i) {
        // The expected count is 1 for a named option with a page and 0 for the others, such as
        // gaps and the adult and score copies.
        if (listed[i] != (option_info[i].page != OPTION_PAGE_NONE && option_info[i].name ? 1 : 0)) return false;
    }
    return true;
}
static_assert(pages_match_table());

}  // namespace

// The screens read this array at run time, while the constexpr table above serves the compile-time
// check.
const std::array<page_slots, OPTION_PAGE_COUNT> option_page = option_page_table;

namespace {

// The sub-commands use this row for their heading and the two rows below it for prompt, value or
// file name.
constexpr int MENU_ROW = 20;

struct menu_page {
    char key, other_key;  // other_key 0: the digit only
    const char *line;
    int page;  // -1: the window-flag screen
    const char *title;
};

// Drives both the drawing of the menu and the matching of keys, so a new page needs its line only
// here, plus the count checked below.
constexpr menu_page MENU_PAGES[] = {
    {'1', 0, "(1) インターフェイス オプション", 0, "インターフェイス・オプション"},
    {'2', 0, "(2)   行動中止関係   オプション", 1, "行動中止関係のオプション"},
    {'3', 0, "(3)   ゲームプレイ   オプション", 2, "ゲームプレイ・オプション"},
    {'4', 0, "(4)      効率化      オプション", 3, "効率化オプション"},
    {'5', 0, "(5)       表示       オプション", 4, "表示オプション"},
    {'6', 0, "(6)       初期       オプション", 5, "初期オプション"},
    {'7', 0, "(7)       詐欺       オプション", 6, "詐欺オプション"},
    {'J', 'j', "(J)   日本語版特別   オプション", 7, "日本語版特別オプション"},
    {'W', 'w', "(W) ウインドウフラグ", -1, nullptr},
};
// draw_options_menu loops to a literal 9 and puts these lines on rows 4-12; the fixed lines below
// them start at row 14.
static_assert(std::size(MENU_PAGES) == 9);

constexpr const char *CHEAT_WARNING[] = {
    "                                 <<  注意  >>",
    "      詐欺オプションを一度でも設定すると、スコア記録が残らなくなります！",
    "      後に解除してもダメですので、勝利者を目指す方はここのオプションはい",
    "      じらないようにして下さい。",
};
// do_option_page draws exactly four lines, on rows 11-14, below the six cheat options on rows 2-7.
static_assert(std::size(CHEAT_WARNING) == 4);

// Stops at the first empty slot, so a page must have no gaps between its options; slots() packs
// them that way.
int page_length(int page) {
    int n = 0;
    while (n < OPTION_PAGE_SLOTS && option_page[page][n] != OPTION_SLOT_EMPTY) ++n;
    return n;
}

// Direction keys of the current keymap stand for the digits they mean.
char direction_as_digit(char key) {
    int dir = key_to_direction(key);
    // Only the four straight directions are translated. A letter mapped to a diagonal comes back
    // unchanged, so y and n can still set an option in do_option_page.
    if (dir == 2 || dir == 4 || dir == 6 || dir == 8) return static_cast<char>('0' + dir);
    return key;
}

// Shows the prompt and the current value below it, and reads digits into *value until Escape.
void ask_digit_setting(const char *command, const char *prompt, uint8_t *value, bool delay) {
    prt(command, MENU_ROW, 0);
    for (;;) {
        char line[80];
        if (delay) {
            // The delay is the square of the setting: 5 is shown as 25 milliseconds. The warning
            // level below is shown in tens, so 3 means 30%.
            format_into(line, sizeof(line), "現在のウェイト: %d (%dミリ秒)", static_cast<int>(*value),
                        static_cast<int>(*value) * static_cast<int>(*value));
        } else {
            format_into(line, sizeof(line), "現在の低ヒットポイント警告: %2d%%", static_cast<int>(*value) * 10);
        }
        prt(line, MENU_ROW + 2, 0);
        prt(prompt, MENU_ROW + 1, 0);
        char key = inkey();
        // Each digit has already been stored when it was typed, so Escape ends the input and does
        // not undo it.
        if (key == ESCAPE) break;
        if (key >= '0' && key <= '9') {
            *value = static_cast<uint8_t>(key - '0');
        } else {
            bell("無効なキーです！");
        }
    }
}

void append_options_command() {
    prt("コマンド: オプションをファイルに追加する", MENU_ROW, 0);
    prt("ファイル: ", MENU_ROW + 2, 0);
    char name[80];
    format_into(name, sizeof(name), "%s.prf", op_ptr->base_name);
    // A cancelled or emptied file name returns before anything is written.
    if (!edit_line(name, sizeof(name)) || !name[0]) return;
    msg_print(dump_options(name) == 0 ? "完了。" : "失敗!");
}

void draw_options_menu() {
    Term_clear();
    char title[80];
    format_into(title, sizeof(title), "[ %sオプションの設定 ]", "日本語版 Velmire");
    prt(title, 2, 0);
    for (int i = 0; i < 9; ++i) prt(MENU_PAGES[i].line, 4 + i, 5);
    prt("(L) ユーザー設定ファイルのロード", 14, 5);
    prt("(A) オプションをファイルに追加する", 15, 5);
    prt("(D) 基本ウェイト量", 17, 5);
    prt("(H) 低ヒットポイント警告", 18, 5);
    prt("コマンド:", MENU_ROW, 0);
}

}  // namespace

// Saves the screen once and redraws the menu on each pass, since every sub-screen draws over it.
// Escape is the only way out of the loop, so the screen is restored in one place.
void do_options_menu() {
    screen_save();
    for (;;) {
        draw_options_menu();
        char key = inkey();
        if (key == ESCAPE) break;
        const menu_page *chosen = nullptr;
        for (const menu_page &m : MENU_PAGES) {
            // The test for a zero other_key keeps a key code of 0 from matching the pages that
            // have a digit only.
            if (key == m.key || (m.other_key && key == m.other_key)) chosen = &m;
        }
        if (chosen && chosen->page >= 0) {
            do_option_page(chosen->page, chosen->title);
        } else if (chosen) {
            do_window_flags_menu();
        } else if (key == 'L' || key == 'l') {
            do_load_pref_command(MENU_ROW);
        } else if (key == 'A' || key == 'a') {
            append_options_command();
        } else if (key == 'D' || key == 'd') {
            ask_digit_setting("コマンド: 基本ウェイト量", "ウェイト (0-9) ESCで決定: ", &op_ptr->delay_factor, true);
        } else if (key == 'H' || key == 'h') {
            ask_digit_setting("コマンド: 低ヒットポイント警告",
                              "低ヒットポイント警告 (0-9) ESCで決定: ", &op_ptr->hitpoint_warn, false);
        } else {
            bell("無効なキーです！");
        }
        // Shows pending messages, such as the result of appending options, before the next pass
        // clears the screen.
        message_flush();
    }
    screen_load();
    // Loaded prefs may have changed colours, sound or graphics.
    Term_action(TERM_ACT_REACT, 0);
}

// Edits the options of one page in place: each change goes through option_set at once, so Escape
// leaves the page without undoing anything.
void do_option_page(int page, const char *title) {
    if (page < 0 || page >= OPTION_PAGE_COUNT) return;
    int n = page_length(page);
    // The cursor moves modulo n, so an empty page would divide by zero.
    if (n == 0) return;
    // The position on the page, not an option index; option_page translates it below.
    int k = 0;
    Term_clear();
    for (;;) {
        char line[160];
        format_into(line, sizeof(line), "%s (リターンで次へ, y/n でセット, ESC で決定, ? でヘルプ) ", title);
        prt(line, 0, 0);
        if (page == OPTION_PAGE_CHEAT) {
            for (int i = 0; i < 4; ++i) prt(CHEAT_WARNING[i], 11 + i, 0);
        }
        for (int i = 0; i < n; ++i) {
            const option_type &o = option_info[option_page[page][i]];
            format_into(line, sizeof(line), "%-48s: %s  (%s)", o.description,
                        op_ptr->opt[option_page[page][i]] ? "Yes" : "No ", o.name);
            c_prt(i == k ? TERM_L_BLUE : TERM_WHITE, line, i + 2, 0);
        }
        // The description is padded to 48 and followed by ": ", so the cursor lands on the first
        // letter of Yes or No at column 50.
        move_cursor_to(k + 2, 50);
        char key = direction_as_digit(inkey());
        int index = option_page[page][k];
        switch (key) {
        // Runs on leaving any page, not just the cheat page, and marks the score option of every
        // cheat that is on.
        case ESCAPE: options_mark_cheats(); return;
        case '-':
        // Adding n keeps the value from going negative: with 9 options, going up from 0 gives (9 +
        // 0 - 1) % 9 = 8, the last line.
        case '8': k = (n + k - 1) % n; break;
        case 'n':
        case '4':
            option_set(index, false);
            k = (k + 1) % n;
            break;
        case '\r':
        case '\n':
        case ' ':
        case '2': k = (k + 1) % n; break;
        case 't':
        // Toggling keeps the cursor in place, while y and n set the option and step to the next
        // line.
        case '5': option_set(index, !op_ptr->opt[index]); break;
        case 'y':
        case '6':
            option_set(index, true);
            k = (k + 1) % n;
            break;
        case '?': {
            char topic[80];
            // The option's table name is also the tag looked up in the help file, as in
            // option.txt#always_pickup, so renaming an option affects its help.
            format_into(topic, sizeof(topic), "option.txt#%s", option_info[index].name);
            show_text_file(topic, "", 0, 0);
            // The page is cleared only once before the loop, so what the help viewer left must be
            // wiped here.
            Term_clear();
            break;
        }
        default: bell("無効なキーです！"); break;
        }
    }
}

// Edits which views each window shows, with windows as columns and view bits as rows. Changes are
// written to op_ptr at once; on leaving, the snapshot taken at the start tells which windows need
// a redraw. Only the 16 named bits can be reached.
void do_window_flags_menu() {
    constexpr int WINDOWS = 8, FLAGS = 16, FIRST_ROW = 5;
    uint32_t before[WINDOWS];
    std::memcpy(before, op_ptr->window_flag, sizeof(before));
    int x = 0, y = 0;
    Term_clear();
    prt("ウィンドウ・フラグ (<方向>で移動, tでチェンジ, ESC)", 0, 0);
    for (;;) {
        for (int j = 0; j < WINDOWS; ++j) {
            int width = static_cast<int>(std::strlen(window_names[j]));
            // Columns are 5 apart but names are 6 or 7 characters long, so they are centred and
            // alternate between rows 2 and 3 to avoid overlapping.
            c_put_str(TERM_WHITE, window_names[j], 2 + j % 2, 35 + j * 5 - width / 2);
        }
        for (int i = 0; i < FLAGS; ++i) {
            c_put_str(i == y ? TERM_L_BLUE : TERM_WHITE, window_flag_label(i), FIRST_ROW + i, 0);
            for (int j = 0; j < WINDOWS; ++j) {
                bool on = op_ptr->window_flag[j] & (1u << i);
                Term_put_char_at(35 + j * 5, FIRST_ROW + i, i == y && j == x ? TERM_L_BLUE : TERM_WHITE,
                                 on ? 'X' : '.');
            }
        }
        move_cursor_to(FIRST_ROW + y, 35 + x * 5);
        char key = inkey();
        if (key == ESCAPE || key == 'q') break;
        // Handled before the direction lookup so that 5 toggles a flag and is not taken for a
        // movement key.
        if (key == 't' || key == '5') {
            if (x == 0) {
                bell("メイン・ウィンドウ・フラグはセットできません！");
            } else {
                op_ptr->window_flag[x] ^= 1u << y;
            }
            continue;
        }
        int dir = key_to_direction(key);
        if (!dir) {
            bell("無効なキーです！");
            continue;
        }
        // Follows the keypad layout: the remainder by 3 gives the column and the range gives the
        // row. Key 9 has remainder 0 and is at least 7, so it moves right and up; 4 has remainder
        // 1 and lies in the middle row, so it moves left only.
        int dx = dir % 3 == 0 ? 1 : dir % 3 == 1 ? -1 : 0;
        int dy = dir <= 3 ? 1 : dir >= 7 ? -1 : 0;
        // Adding the size first wraps both edges: left from column 0 gives (0 - 1 + 8) % 8 = 7.
        x = (x + dx + WINDOWS) % WINDOWS;
        y = (y + dy + FLAGS) % FLAGS;
    }
    // The loop makes other terminals current, so the one in use is remembered and put back
    // afterwards.
    term *old = current_term;
    // Starts at 1 because the flags of the main window cannot be changed here.
    for (int j = 1; j < WINDOWS; ++j) {
        // Windows that do not exist or whose flags ended as they began are left alone, so toggling
        // a flag twice causes no redraw.
        if (!term_list[j] || op_ptr->window_flag[j] == before[j]) continue;
        Term_make_current(term_list[j]);
        Term_clear();
        Term_refresh();
        // The window was just cleared, so all views it now shows are requested again, not only the
        // newly added ones.
        player.window |= op_ptr->window_flag[j];
    }
    if (old) Term_make_current(old);
}
