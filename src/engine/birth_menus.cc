// The creation menus: sex, race and class, each a scrolling list with help, options and a random pick.
#include <cstring>

#include "engine/birth.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/report.h"
#include "player/player.h"
#include "player/request_command.h"
#include "player/sex.h"
#include "player/stats.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/prompt.h"
#include "term/term.h"
#include "term/text_out.h"
#include "ui/help.h"
#include "ui/options.h"
#include "ui/options_menu.h"

// Runs the sex, race and class menus through one shared list routine, which draws a page of items,
// reads a key and reports whether the player chose, went back or cancelled. The cursor is passed
// by reference and copied into the player record however the menu ends, so a later visit opens on
// the same item. An optional callback draws the figures of the highlighted item beside the list.
// When all three choices are made, the global race, class and magic pointers are set from them.
constexpr int MENU_TOP = 10;
constexpr int MENU_CLOSE_TO_EDGE = 4;  // the page scrolls once the cursor comes this near its edge

// Worked out afresh on each use, so the list follows a change in terminal height: 24 rows leave a
// page of 14.
static int menu_page_size() { return current_term->height - MENU_TOP; }

static void draw_birth_menu(const birth_menu_item *items, int count, int cursor, int top, int column, int width,
                            birth_menu_info info) {
    // The erased span runs well past this menu's own column, so lists and figures left on the
    // right by a later menu vanish when the player steps back. In an 80-column terminal the sex
    // menu clears 65 cells from column 2.
    for (int y = MENU_TOP; y < current_term->height; ++y) Term_erase_span(column, y, current_term->width - width);
    for (int i = 0; i < menu_page_size() && top + i < count; ++i) {
        int index = top + i;
        const birth_menu_item &item = items[index];
        char text[80];
        // Must agree with letter_index: item 27 is shown as 'A' + 1, which is B, and the key B
        // gives 1 + 26 = 27.
        format_into(text, sizeof(text), "%c) %s", index < 26 ? 'a' + index : 'A' + index - 26,
                    op_ptr->opt[OPT_english_others] ? item.name : item.jp_name);
        uint8_t colour = index == cursor ? (item.grey ? TERM_BLUE : TERM_L_BLUE) : (item.grey ? TERM_SLATE : TERM_WHITE);
        Term_erase_span(column, MENU_TOP + i, width);
        Term_put_text_at(column, MENU_TOP + i, width, colour, text);
    }
    if (info) info(items[cursor]);
    Term_move_to(column, MENU_TOP + cursor - top);
}

// The index a letter names: "a"-"z" for 0-25, "A"-"Z" for 26 on; -1 for other keys.
static int letter_index(char key) {
    if (key >= 'a' && key <= 'z') return key - 'a';
    if (key >= 'A' && key <= 'Z') return key - 'A' + 26;
    return -1;
}

// Draws again until it hits an item that is not grey. When all are grey the first draw is
// accepted, as the loop could not end otherwise. The count must be at least 1, which birth_menu
// checks on entry.
static int random_choice(const birth_menu_item *items, int count) {
    bool any = false;
    for (int i = 0; i < count; ++i) any = any || !items[i].grey;
    for (;;) {
        int k = rand_int(count);
        if (!any || !items[k].grey) return k;
    }
}

menu_end birth_menu(const birth_menu_item *items, int count, int &cursor, int column, int width,
                    const char *help_topic, birth_menu_info info) {
    if (count < 1) return menu_end::cancelled;
    if (cursor < 0 || cursor >= count) cursor = 0;
    int top = 0;
    for (;;) {
        int page = menu_page_size();
        // Brings the cursor back into view when the remembered choice lies beyond the first page
        // or the page has shrunk; the cursor item then becomes the top row.
        if (cursor < top || cursor >= top + page) top = cursor;
        draw_birth_menu(items, count, cursor, top, column, width, info);

        char key = inkey();
        if (key == KTRL('X')) quit_program(nullptr);
        if (key == '\r' || key == '\n') return menu_end::chosen;
        if (key == ESCAPE) return menu_end::cancelled;
        if (key == '*') {
            cursor = random_choice(items, count);
            if (cursor < top || cursor >= top + page) top = cursor;
            // Drawn once more before returning, so that the picked item stays highlighted on
            // screen while the next menu runs beside it.
            draw_birth_menu(items, count, cursor, top, column, width, info);
            return menu_end::chosen;
        }
        if (key == '?') {
            char topic[160];
            format_into(topic, sizeof(topic), "%s#%s", help_topic, items[cursor].name);
            screen_save();
            show_text_file(topic, "", 0, 0);
            screen_load();
            continue;
        }
        if (key == '=') {
            do_options_menu();
            continue;
        }
        // Letters are taken before direction keys, so a letter selects an item at once and never
        // reaches the switch below as a movement key.
        int index = letter_index(key);
        if (index >= 0) {
            if (index >= count) {
                bell("無効なキーです！");
                continue;
            }
            cursor = index;
            if (cursor < top || cursor >= top + page) top = cursor;
            draw_birth_menu(items, count, cursor, top, column, width, info);
            return menu_end::chosen;
        }
        switch (key_to_direction(key)) {
        case 2:
            if (cursor < count - 1) ++cursor;
            // Scrolls one row while items remain below the page. With a page of 14, 30 items and
            // top 0, moving to item 9 leaves 4 rows below and nothing scrolls; moving to item 10
            // leaves 3, so top becomes 1.
            if (top + page < count && top + page - 1 - cursor < MENU_CLOSE_TO_EDGE) ++top;
            break;
        case 8:
            if (cursor > 0) --cursor;
            // The same margin upwards: with top 5, moving to item 8 leaves 3 rows above it, so top
            // becomes 4.
            if (top > 0 && cursor - top < MENU_CLOSE_TO_EDGE) --top;
            break;
        case 6:
            return menu_end::chosen;
        case 4:
            return menu_end::back;
        default:
            bell("無効なキーです！");
            break;
        }
    }
}

static void show_adjustments(int column, const int16_t *adj, int hit_die, int exp_percent) {
    for (int i = 0; i < A_MAX; ++i) put_str(format_shared("%s%+d", stat_labels[i], adj[i]), MENU_TOP + i, column);
    put_str(format_shared("体力サイ: %d ", hit_die), MENU_TOP + A_MAX, column);
    put_str(format_shared("経験値: %d%% ", exp_percent), MENU_TOP + A_MAX + 1, column);
}

// The callback receives only the menu item, so the race is found again by comparing its English
// name with the table; of two races with equal names the first would be shown.
static void race_info(const birth_menu_item &item) {
    for (int i = 0; i < limits->max_player_races; ++i) {
        const player_race &r = pr_info[i];
        if (std::strcmp(pr_name + r.name, item.name) != 0) continue;
        show_adjustments(29, r.r_adj, r.r_mhp, r.r_exp);
        put_str(format_shared("赤外線視力: %d ft ", r.infra * 10), MENU_TOP + A_MAX + 2, 29);
        return;
    }
}

static void class_info(const birth_menu_item &item) {
    for (int i = 0; i < limits->max_classes; ++i) {
        const player_class &c = pc_info[i];
        if (std::strcmp(pc_name + c.name, item.name) != 0) continue;
        show_adjustments(50, c.c_adj, c.c_mhp, c.c_exp);
        return;
    }
}

struct instruction {
    const char *key, *text;
};
inline constexpr instruction menu_instructions[] = {
    {"移動キー", "でメニューをスクロール。"},
    {"リターンキー", "で現在の選択肢を選択。"},
    {"リターンキー", "で現在の選択肢を選択。'"},
    {"*", "'で選択肢の中からランダムに選択。'"},
    {"ESC", "'でキャラクターの生成をやり直す。'"},
    {"=", "'で初期オプション。'"},
    {"?", "'でヘルプ。'"},
    {"Ctrl-X", "'で終了。"},
};

static void show_menu_instructions() {
    Term_clear();
    Term_move_to(2, 1);
    // The margin is global to the text output, so it is put back to 0 once the instructions are
    // written.
    text_out_margin = 2;
    text_out_colour(TERM_L_BLUE, "以下の選択肢からキャラクターを選択してください:\n\n");
    for (const instruction &line : menu_instructions) {
        text_out_colour(TERM_L_GREEN, line.key);
        text_out_colour(TERM_WHITE, line.text);
    }
    text_out_margin = 0;
}

// Clears rows 7 to 9 between menus. The class menu writes titles on two rows and the others on
// one, so its second line would otherwise stay on screen after a step back.
static void erase_menu_titles() {
    for (int y = 7; y < MENU_TOP; ++y) Term_erase_span(0, y, 255);
}

// The item lists live as long as a menu runs; names point into the info heaps.
static menu_end run_sex_menu() {
    birth_menu_item items[MAX_SEXES];
    for (int i = 0; i < MAX_SEXES; ++i) items[i] = {sex_info[i].title, sex_info[i].jp_title, false};
    c_put_str(TERM_YELLOW, "《性別》の違いはゲーム上特に影響を及ぼしません。", 7, 2);
    int cursor = player.psex;
    menu_end end = birth_menu(items, MAX_SEXES, cursor, 2, 15, "birth.txt", nullptr);
    player.psex = static_cast<uint8_t>(cursor);
    sp_ptr = &sex_info[player.psex];
    return end;
}

static menu_end run_race_menu() {
    int count = limits->max_player_races;
    birth_menu_item items[256];
    // The cap matches the array and also keeps the cursor within the uint8_t it is stored in.
    if (count > 256) count = 256;
    for (int i = 0; i < count; ++i) items[i] = {pr_name + pr_info[i].name, pr_name + pr_info[i].jp_name, false};
    c_put_str(TERM_YELLOW, "《種族》によってキャラクターの先天的な資質やボーナスが変化します。", 7, 2);
    int cursor = player.prace;
    menu_end end = birth_menu(items, count, cursor, 14, 15, "birth.txt", race_info);
    player.prace = static_cast<uint8_t>(cursor);
    return end;
}

static menu_end run_class_menu() {
    int count = limits->max_classes;
    birth_menu_item items[256];
    if (count > 256) count = 256;
    const player_race &race = pr_info[player.prace];
    for (int i = 0; i < count; ++i) {
        // Bit i of the race's choice mask stands for class i: a mask of 5 allows classes 0 and 2
        // and greys class 1. The range test comes first so that the shift stays within the mask.
        // Grey is advice only, as a grey class can still be chosen by hand.
        bool allowed = i < CLASS_CHOICE_BITS && (race.choice & (1u << i));
        items[i] = {pc_name + pc_info[i].name, pc_name + pc_info[i].jp_name, !allowed};
    }
    c_put_str(TERM_YELLOW, "《職業》によってキャラクターの先天的な能力やボーナスが変化します。", 7, 2);
    c_put_str(TERM_YELLOW, "灰色で表示された選択肢は上級者向きの職業です。", 8, 2);
    int cursor = player.pclass;
    menu_end end = birth_menu(items, count, cursor, 29, 20, "birth.txt", class_info);
    player.pclass = static_cast<uint8_t>(cursor);
    return end;
}

// Cancelling any menu returns false at once, before the pointers below are touched, and the caller
// then starts over.
bool choose_sex_race_class() {
    show_menu_instructions();
    int step = 0;
    while (step < 3) {
        menu_end end = step == 0 ? run_sex_menu() : step == 1 ? run_race_menu() : run_class_menu();
        erase_menu_titles();
        if (end == menu_end::cancelled) return false;
        if (end == menu_end::back && step > 0) {
            --step;
        } else {
            ++step;
        }
    }
    rp_ptr = &pr_info[player.prace];
    cp_ptr = &pc_info[player.pclass];
    mp_ptr = &cp_ptr->spells;
    // The options can be changed from inside the menus with '=', so they are copied only after the
    // last one; create_character reads an adult option right after this returns.
    options_copy_birth_to_adult();
    Term_clear();
    return true;
}
