// The side panel, the status line and the compact side panel: every field with its place, text and colour.
#include "player/sidebar.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "data/records.h"
#include "dungeon/map_display.h"
#include "foundation/format.h"
#include "monster/monster.h"
#include "object/flavor.h"
#include "object/object.h"
#include "player/player.h"
#include "player/stats.h"
#include "term/options.h"
#include "term/term.h"

namespace {

// Draws the character's state as text fields at fixed places. Each draw function takes a row and
// column and reads the player record, while sidebar, status_line and compact_sidebar lay these
// fields out on the current terminal. The functions ending in _field, and draw_misc, redraw single
// parts on the main terminal and then restore the previous one. They repeat the rows and columns
// of sidebar and status_line, so a field that moves must be changed in both places. Fields mostly
// overwrite their old text, which is why texts are padded to a constant width.
void put(int row, int col, uint8_t attr, const char *text) { Term_put_text_at(col, row, -1, attr, text); }

// A heap that is not loaded gives an empty text, so names can be drawn before the data exists.
const char *heap_text(const char *heap, uint32_t offset) { return heap ? heap + offset : ""; }

bool english() { return op_ptr->opt[OPT_english_others]; }

// Thirteen white blanks, then the name in light blue.
void name_field(int row, int col, const char *name) {
    put(row, col, TERM_WHITE, "             ");
    put(row, col, TERM_L_BLUE, name);
}

// The width is the label's own in screen cells, and the value starts right after it: "レベル " is
// three double-width characters and a blank, hence 7.
void number_field(int row, int col, const char *label, int width, const char *format, int32_t value,
                  uint8_t attr) {
    char buffer[32];
    put(row, col, TERM_WHITE, label);
    format_into(buffer, sizeof(buffer), format, value);
    put(row, col + width, attr, buffer);
}

uint8_t points_colour(int cur, int max) {
    if (cur >= max) return TERM_L_GREEN;
    // The warning level counts tenths of the maximum: with a warning of 3 and a maximum of 50, 16
    // points are yellow and 15 are red.
    if (cur > max * op_ptr->hitpoint_warn / 10) return TERM_YELLOW;
    return TERM_RED;
}

struct graded_text {
    int above;  // shown when the counter is above this
    const char *text;
    uint8_t attr;
};

// Ordered from the highest limit down, since graded_field takes the first entry the counter
// exceeds. The limits are exclusive: a cut of 200 shows the text of the 100 entry, 201 that of the
// 200 entry.
constexpr graded_text cut_texts[] = {
    {1000, "致命傷      ", TERM_L_RED}, {200, "ひどい深手  ", TERM_RED}, {100, "重傷        ", TERM_RED},
    {50, "大変な傷    ", TERM_ORANGE},  {25, "ひどい傷    ", TERM_ORANGE}, {10, "軽傷        ", TERM_YELLOW},
    {0, "かすり傷    ", TERM_YELLOW},
};
constexpr graded_text stun_texts[] = {
    {100, "意識不明瞭  ", TERM_RED}, {50, "ひどく朦朧  ", TERM_ORANGE}, {0, "朦朧        ", TERM_ORANGE},
};

template <size_t N>
void graded_field(int row, int col, int counter, const graded_text (&texts)[N]) {
    for (const graded_text &t : texts) {
        if (counter > t.above) {
            put(row, col, t.attr, t.text);
            return;
        }
    }
    // A counter of 0 blanks the twelve cells that the texts fill.
    put(row, col, TERM_WHITE, "            ");
}

struct food_text {
    int below;
    const char *text;
    uint8_t attr;
};

// Ordered upwards, with exclusive limits: 1999 is hungry, 2000 shows blanks. Food of 15000 or more
// matches nothing here and is left to draw_hunger.
constexpr food_text food_texts[] = {
    {500, "衰弱  ", TERM_RED},     {1000, "衰弱  ", TERM_ORANGE},   {2000, "空腹  ", TERM_YELLOW},
    {10000, "      ", TERM_WHITE}, {15000, "満腹  ", TERM_L_GREEN},
};

// Text and blank must be equally wide, or switching the flag off leaves part of the text on the
// screen.
void flag_field(int row, int col, bool on, const char *text, const char *blank) {
    put(row, col, on ? TERM_ORANGE : TERM_WHITE, on ? text : blank);
}

struct oppose_mark {
    // A pointer to the member, so the constant table can name a timer and draw_oppose_elements
    // reads its present value.
    int16_t player_type::*timer;
    const char *text;
    uint8_t attr;
};

constexpr oppose_mark oppose_marks[] = {
    {&player_type::oppose_acid, "Acid ", TERM_SLATE}, {&player_type::oppose_elec, "Elec ", TERM_BLUE},
    {&player_type::oppose_fire, "Fire ", TERM_RED},   {&player_type::oppose_cold, "Cold ", TERM_WHITE},
    {&player_type::oppose_pois, "Pois ", TERM_GREEN},
};


// The main terminal for the duration of one field, then the current one again.
struct on_main_terminal {
    // Initialised before the constructor's body runs, so it holds the terminal that was current
    // before the switch.
    term *old = current_term;
    on_main_terminal() {
        // Without a main terminal the current one stays, and the field is drawn there.
        if (term_list[0]) Term_make_current(term_list[0]);
    }
    ~on_main_terminal() {
        if (old) Term_make_current(old);
    }
};

// Measures the current terminal, so the field functions call it only after on_main_terminal has
// switched.
int bottom_row() {
    int w = 80, h = 24;
    Term_get_size(&w, &h);
    return h - 1;
}

}  // namespace

void draw_race(int row, int col, bool english_name) {
    uint32_t name = english_name ? rp_ptr->name : rp_ptr->jp_name;
    name_field(row, col, heap_text(pr_name, name));
}

void draw_class(int row, int col, bool english_name) {
    uint32_t name = english_name ? cp_ptr->name : cp_ptr->jp_name;
    name_field(row, col, heap_text(pc_name, name));
}

void draw_title(int row, int col) {
    const char *title;
    // Wizard mode hides the winner's title, and both replace the class title.
    if (player.wizard) {
        title = english() ? "[=-WIZARD-=]" : "[ウィザード]";
    } else if (player.total_winner || player.lev > PY_MAX_LEVEL) {
        title = english() ? "***WINNER***" : "***勝利者***";
    } else {
        // One title for five levels: levels 1 to 5 give index 0, level 6 gives 1. The clamp keeps
        // other levels inside the title table.
        int i = std::clamp((player.lev - 1) / 5, 0, CLASS_TITLES - 1);
        title = heap_text(pc_text, english() ? cp_ptr->title[i] : cp_ptr->jp_title[i]);
    }
    name_field(row, col, title);
}

void draw_level(int row, int col) {
    // A drained level shows an x in the label's last cell, so the label keeps its width; draw_exp
    // does the same.
    bool reduced = player.lev < player.max_lev;
    number_field(row, col, reduced ? "レベルx" : "レベル ", 7, "%5d", player.lev,
                 reduced ? TERM_YELLOW : TERM_L_GREEN);
}

void draw_exp(int row, int col) {
    bool reduced = player.exp < player.max_exp;
    number_field(row, col, reduced ? "経験x" : "経験 ", 5, "%7ld", player.exp, reduced ? TERM_YELLOW : TERM_L_GREEN);
}

void draw_gold(int row, int col) { number_field(row, col, "＄ ", 3, "%9ld", player.au, TERM_L_GREEN); }

void draw_equippy(int row, int col) {
    if (use_bigtile) return;
    // One cell per slot, the weapon leftmost. Empty slots are drawn as blanks so that an item
    // taken off disappears.
    for (int slot = SLOT_WEAPON; slot < PACK_SLOTS; ++slot) {
        const object_type &o = pack_items[slot];
        uint8_t attr = TERM_WHITE;
        char ch = ' ';
        if (o.k_idx) {
            attr = object_attr(&o);
            ch = object_char(&o);
        }
        Term_put_cell(col + slot - SLOT_WEAPON, row, attr, ch);
    }
}

void draw_stat(int stat, int row, int col) {
    char value[16];
    bool reduced = player.stat_cur[stat] < player.stat_max[stat];
    put(row, col, TERM_WHITE, reduced ? reduced_stat_labels[stat] : stat_labels[stat]);
    format_stat(value, sizeof(value), player.stat_use[stat]);
    put(row, col + 6, reduced ? TERM_YELLOW : TERM_L_GREEN, value);
    // Marks a natural maximum of 18/100. It goes into the cell just before the value and must
    // follow the label, which would otherwise overwrite it.
    if (player.stat_max[stat] == 18 + 100) put(row, col + 5, TERM_WHITE, "!");
}

void draw_armour(int row, int col) {
    // The value begins at cell 6, right after the opening bracket, and its five cells fill the gap
    // in the label.
    number_field(row, col, " ＡＣ(     )", 6, "%5d", player.dis_ac + player.dis_to_a, TERM_L_GREEN);
}

void draw_max_hp(int row, int col) { number_field(row, col, "最大HP ", 7, "%5d", player.mhp, TERM_L_GREEN); }

void draw_hp(int row, int col) {
    number_field(row, col, "    HP ", 7, "%5d", player.chp, points_colour(player.chp, player.mhp));
}

void draw_max_sp(int row, int col) {
    // A class without a spell book gets no mana fields; nothing is erased either, so the row keeps
    // what it had.
    if (!cp_ptr->spell_book) return;
    number_field(row, col, "最大MP ", 7, "%5d", player.msp, TERM_L_GREEN);
}

void draw_sp(int row, int col) {
    if (!cp_ptr->spell_book) return;
    number_field(row, col, "    MP ", 7, "%5d", player.csp, points_colour(player.csp, player.msp));
}

void health_bar(int row, int col) {
    // Index 0 means that no monster is tracked. This check also keeps the index inside the monster
    // list before it is used.
    if (!player.health_who || player.health_who >= mon_max || !mon_list) {
        Term_erase_span(col, row, 12);
        return;
    }
    const monster_type &m = mon_list[player.health_who];
    // An unseen monster, or any monster while the player hallucinates, shows an empty bar that
    // tells nothing of its health.
    if (!m.ml || player.image) {
        put(row, col, TERM_WHITE, "[----------]");
        return;
    }
    int p = m.maxhp > 0 ? 100 * m.hp / m.maxhp : 0;
    uint8_t attr = m.monfear ? TERM_VIOLET
                   : p >= 100 ? TERM_L_GREEN
                   : p >= 60  ? TERM_YELLOW
                   : p >= 25  ? TERM_ORANGE
                   : p >= 10  ? TERM_L_RED
                              : TERM_RED;
    // Sleep outranks stunning, stunning outranks confusion, and each of them replaces the colour
    // chosen from fear or health.
    if (m.csleep) {
        attr = TERM_BLUE;
    } else if (m.stunned) {
        attr = TERM_L_BLUE;
    } else if (m.confused) {
        attr = TERM_UMBER;
    }
    // One to ten stars: 9 percent gives 1, 10 gives 2, 45 gives 5, and 90 or more gives 10. Even a
    // nearly dead monster keeps one star.
    int length = p < 10 ? 1 : p >= 90 ? 10 : p / 10 + 1;
    put(row, col, TERM_WHITE, "[----------]");
    Term_put_text_at(col + 1, row, length, attr, "**********");
}

void draw_cut(int row, int col) { graded_field(row, col, player.cut, cut_texts); }
void draw_stun(int row, int col) { graded_field(row, col, player.stun, stun_texts); }

void draw_hunger(int row, int col) {
    for (const food_text &t : food_texts) {
        if (player.food < t.below) {
            put(row, col, t.attr, t.text);
            return;
        }
    }
    // Reached only from 15000 food upwards.
    put(row, col, TERM_GREEN, "食過ぎ");
}

void draw_blind(int row, int col) { flag_field(row, col, player.blind, "盲目 ", "     "); }
void draw_confused(int row, int col) { flag_field(row, col, player.confused, "混乱状態", "        "); }
void draw_afraid(int row, int col) { flag_field(row, col, player.afraid, "恐怖  ", "      "); }
void draw_poisoned(int row, int col) { flag_field(row, col, player.poisoned, "毒      ", "        "); }

void draw_state(int row, int col) {
    char text[16];
    // Only one state fits the ten cells: paralysis comes before resting, then a repeated command,
    // then searching.
    if (player.paralyzed) {
        put(row, col, TERM_RED, "麻痺状態！");
        return;
    }
    if (player.resting) {
        // The offsets below rely on two-byte characters: the word fills bytes 0 to 3, byte 4 stays
        // blank, and the count takes bytes 5 to 9.
        std::strcpy(text, "休息      ");
        int n = player.resting;
        // The two open-ended rests have no number of turns, so the count is filled with stars for
        // -1 and ampersands for -2.
        if (n == -1 || n == -2) {
            std::memset(text + 5, n == -1 ? '*' : '&', 5);
        } else if (n >= 1000) {
            // From 1000 turns on only the hundreds are exact: 1234 gives 12, written before the
            // fixed "00" as 1200.
            int i = n / 100;
            text[9] = text[8] = '0';
            for (int at = 7; at >= 5 && i; --at, i /= 10) text[at] = static_cast<char>('0' + i % 10);
        } else {
            // Digits go in from the right, and the blanks already in the text serve as padding.
            for (int at = 9; at >= 7 && n > 0; --at, n /= 10) text[at] = static_cast<char>('0' + n % 10);
        }
    } else if (player.command_rep) {
        // Both forms take ten cells; 1234 repeats appear as 1200.
        if (player.command_rep > 999) {
            format_into(text, sizeof(text), "回数 %3d00", player.command_rep / 100);
        } else {
            format_into(text, sizeof(text), "回数   %3d", player.command_rep);
        }
    } else if (player.searching) {
        std::strcpy(text, "探索中    ");
    } else {
        std::strcpy(text, "          ");
    }
    put(row, col, TERM_WHITE, text);
}

void draw_speed(int row, int col) {
    // Searching gets 10 added back, so a searching player with a speed of 100 counts as 110, which
    // is normal speed and shows nothing.
    int s = player.pspeed + (player.searching ? 10 : 0);
    char text[32] = "";
    uint8_t attr = TERM_WHITE;
    if (s > 110) {
        format_into(text, sizeof(text), "加速 (+%d)", s - 110);
        attr = TERM_L_GREEN;
    } else if (s < 110) {
        format_into(text, sizeof(text), "減速 (-%d)", 110 - s);
        attr = TERM_L_UMBER;
    }
    // Padding to 14 cells wipes a longer earlier text and ends just before the study field in
    // column 64.
    char padded[32];
    format_into(padded, sizeof(padded), "%-14s", text);
    put(row, col, attr, padded);
}

void draw_study(int row, int col) { put(row, col, TERM_WHITE, player.new_spells ? "学習 " : "     "); }

void draw_depth(int row, int col) {
    char depth[32], text[32];
    if (!player.depth) {
        format_into(depth, sizeof(depth), "%s", "町");
    } else if (op_ptr->opt[OPT_depth_in_feet]) {
        // Fifty feet to a level: depth 3 reads "150 ft".
        format_into(depth, sizeof(depth), "%d ft", player.depth * 50);
    } else {
        format_into(depth, sizeof(depth), "%d 階", static_cast<int>(player.depth));
    }
    format_into(text, sizeof(text), "%7s", depth);
    Term_erase_span(col, row, 255);
    put(row, col, TERM_WHITE, text);
    draw_oppose_elements(row, col + 10);  // the erasing took the marks to the right with it
}

void draw_oppose_elements(int row, int col) {
    int w = 80, h = 24;
    Term_get_size(&w, &h);
    if (w <= 80) return;
    // The columns beyond 80 are shared by five marks of at most five cells. A width of 100 gives 4
    // cells each, so the trailing blank is cut; a width of 84 gives 0 and no marks.
    int cells = std::min((w - 80) / 5, 5);
    if (cells <= 0) return;
    for (size_t i = 0; i < std::size(oppose_marks); ++i) {
        const oppose_mark &m = oppose_marks[i];
        int at = col + static_cast<int>(i) * cells;
        // Erased before the timer is tested, so the mark of a resistance that has run out goes
        // away.
        Term_erase_span(at, row, cells);
        if (player.*m.timer) Term_put_text_at(at, row, cells, m.attr, m.text);
    }
}

void sidebar() {
    draw_race(1, 0, english());
    draw_class(2, 0, english());
    draw_title(3, 0);
    draw_level(4, 0);
    draw_exp(5, 0);
    draw_gold(6, 0);
    draw_equippy(7, 0);
    // The stats start at row 8 and the armour has the fixed row 15, so there is room for seven
    // stats at most.
    for (int i = 0; i < A_MAX; ++i) draw_stat(i, 8 + i, 0);
    draw_armour(15, 0);
    draw_max_hp(16, 0);
    draw_hp(17, 0);
    draw_max_sp(18, 0);
    draw_sp(19, 0);
    health_bar(20, 0);
    draw_cut(21, 0);
    draw_stun(22, 0);
}

// The columns follow from the field widths: the state's ten cells from 38 end at 47, before the
// speed at 49. A wider text would run into its neighbour.
void status_line(int row) {
    draw_hunger(row, 0);
    draw_blind(row, 7);
    draw_confused(row, 13);
    draw_afraid(row, 22);
    draw_poisoned(row, 29);
    draw_state(row, 38);
    draw_speed(row, 49);
    draw_study(row, 64);
    draw_depth(row, 70);
    draw_oppose_elements(row, 80);
}

// The same fields one row higher than in sidebar. Race and class are in English whatever the
// option says, while the title still follows it.
void compact_sidebar() {
    draw_race(0, 0, true);
    draw_class(1, 0, true);
    draw_title(2, 0);
    draw_level(3, 0);
    draw_exp(4, 0);
    draw_gold(5, 0);
    draw_equippy(6, 0);
    for (int i = 0; i < A_MAX; ++i) draw_stat(i, 7 + i, 0);
    draw_armour(14, 0);
    draw_max_hp(15, 0);
    draw_hp(16, 0);
    draw_max_sp(17, 0);
    draw_sp(18, 0);
    health_bar(19, 0);
    draw_cut(20, 0);
    draw_stun(21, 0);
}

void draw_misc() {
    // The guard needs a name: an unnamed temporary would be destroyed at once and the drawing
    // would go to the old terminal.
    on_main_terminal main;
    draw_race(1, 0, english());
    draw_class(2, 0, english());
}
void draw_title_field() {
    on_main_terminal main;
    draw_title(3, 0);
}
void draw_level_field() {
    on_main_terminal main;
    draw_level(4, 0);
}
void draw_exp_field() {
    on_main_terminal main;
    draw_exp(5, 0);
}
void draw_gold_field() {
    on_main_terminal main;
    draw_gold(6, 0);
}
void draw_equippy_field() {
    on_main_terminal main;
    draw_equippy(7, 0);
}
void draw_stats_field() {
    on_main_terminal main;
    for (int i = 0; i < A_MAX; ++i) draw_stat(i, 8 + i, 0);
}
void draw_armour_field() {
    on_main_terminal main;
    draw_armour(15, 0);
}
void draw_hp_fields() {
    on_main_terminal main;
    draw_hp(17, 0);
    draw_max_hp(16, 0);
}
void draw_mana_fields() {
    on_main_terminal main;
    draw_sp(19, 0);
    draw_max_sp(18, 0);
}
void draw_health_field() {
    on_main_terminal main;
    health_bar(20, 0);
}
void draw_cut_field() {
    on_main_terminal main;
    draw_cut(21, 0);
}
void draw_stun_field() {
    on_main_terminal main;
    draw_stun(22, 0);
}
void draw_hunger_field() {
    on_main_terminal main;
    // The row is worked out at each call, so the field follows a change in the terminal's height.
    draw_hunger(bottom_row(), 0);
}
void draw_blind_field() {
    on_main_terminal main;
    draw_blind(bottom_row(), 7);
}
void draw_confused_field() {
    on_main_terminal main;
    draw_confused(bottom_row(), 13);
}
void draw_afraid_field() {
    on_main_terminal main;
    draw_afraid(bottom_row(), 22);
}
void draw_poisoned_field() {
    on_main_terminal main;
    draw_poisoned(bottom_row(), 29);
}
void draw_state_field() {
    on_main_terminal main;
    draw_state(bottom_row(), 38);
}
void draw_speed_field() {
    on_main_terminal main;
    draw_speed(bottom_row(), 49);
}
void draw_study_field() {
    on_main_terminal main;
    draw_study(bottom_row(), 64);
}
void draw_depth_field() {
    on_main_terminal main;
    // This also redraws the resistance marks, because draw_depth erases them.
    draw_depth(bottom_row(), 70);
}
void draw_oppose_field() {
    on_main_terminal main;
    draw_oppose_elements(bottom_row(), 80);
}
