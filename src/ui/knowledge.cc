// Knowledge lists, notes, the version, the previous message and screen dumps.
#include "ui/knowledge.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/appearance.h"
#include "dungeon/map_display.h"
#include "dungeon/panel.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "monster/lore.h"
#include "monster/race_flags.h"
#include "object/autopick.h"
#include "object/make.h"
#include "object/object.h"
#include "object/object_flags.h"
#include "object/object_name.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/help.h"
#include "ui/scores.h"

namespace {

// Builds the player's knowledge lists and saves or reloads pictures of the screen. Each list is
// picked out of the game's record tables, written as text to a temporary file, shown by
// show_text_file and then deleted; do_cmd_knowledge is the menu that starts them. The HTML dump
// walks the terminal cell by cell, taking map cells from the level and the others from the screen,
// while do_cmd_load_screen paints a text file back over a saved screen. The order open, write,
// close, show, remove matters, because the viewer opens the file by its path.
constexpr char GAME_TITLE[] = "日本語版 Velmire";
constexpr char GAME_VERSION[] = "3.0.6-J1.4.3";
constexpr int SCREEN_FILE_ROWS = 24;
constexpr int SCREEN_FILE_COLS = 79;

// A generated list in a temporary file: shown under the caption, then removed.
struct temp_list {
    // Filled in by open_temp_file and needed until the end, for both the viewer and the removal.
    char path[DIR_PATH_MAX];
    FILE *file;
};

// On false the player has already been told, so callers just return; on true the caller must
// finish with show_list, which closes and removes the file.
bool open_list(temp_list *list) {
    list->file = open_temp_file(list->path, sizeof(list->path));
    if (!list->file) {
        msg_print("一時ファイルを作れません。");
        message_flush();
    }
    return list->file != nullptr;
}

void show_list(temp_list *list, const char *caption) {
    // Closing writes out the buffered text; the viewer opens the path separately and could
    // otherwise miss the end of the list.
    close_file(list->file);
    // The caption must not be empty, or the viewer would look the path up as a help file name. The
    // result is ignored, so '?' merely closes the list.
    show_text_file(list->path, caption, 0, 0);
    remove_file(list->path);
}

const char *race_name(const monster_race &race) {
    // The name fields are offsets into the shared text block mr_name, not pointers.
    return mr_name + (op_ptr->opt[OPT_english_monster] ? race.name : race.jp_name);
}

// Races that may be listed: the last record is left out.
int listed_race_end() { return limits->max_monster_races - 1; }

// An artifact still unidentified where the player can see it is not yet known to be one.
void hide_unknown_artifact(const object_type *o, std::vector<bool> *okay) {
    // Empty slots, ordinary objects and identified ones leave the list untouched.
    if (!o->k_idx || !o->name1 || object_known_p(o)) return;
    if (o->name1 < okay->size()) (*okay)[o->name1] = false;
}

// Starts from every named artifact whose cur_num is set, then strikes out those lying about or
// carried unidentified, so the list does not give away what such an object is.
void list_artifacts() {
    temp_list list;
    if (!open_list(&list)) return;
    std::vector<bool> okay(limits->max_artifacts, false);
    for (int i = 1; i < limits->max_artifacts; ++i) okay[i] = a_info[i].name && a_info[i].cur_num;
    // Objects held by monsters are skipped, so an artifact one of them carries stays on the list.
    for (int i = 1; i < o_max; ++i)
        if (!o_list[i].held_m_idx) hide_unknown_artifact(&o_list[i], &okay);
    for (const object_type &o : pack_items) hide_unknown_artifact(&o, &okay);
    for (int i = 1; i < limits->max_artifacts; ++i) {
        if (!okay[i]) continue;
        char name[256];
        // This name stays in place when no object kind matches the artifact's tval and sval.
        std::strcpy(name, "未知の伝説のアイテム");
        int k_idx = lookup_kind(a_info[i].tval, a_info[i].sval);
        if (k_idx) {
            // A temporary object is built just to get the full name; no object in the game is
            // touched or marked as known.
            object_type o;
            object_prep(&o, k_idx);
            o.name1 = static_cast<uint8_t>(i);
            object_desc_as_known(name, sizeof(name), &o, false, 0);
        }
        std::fprintf(list.file, "     %s%s\n", op_ptr->opt[OPT_english_object] ? "The " : "", name);
    }
    show_list(&list, "既知の(あるいは失われた)伝説のアイテム");
}

void list_uniques() {
    temp_list list;
    if (!open_list(&list)) return;
    std::vector<int> races;
    for (int i = 1; i < listed_race_end(); ++i) {
        const monster_race &r = mr_info[i];
        if (!(r.flags1 & RF1_UNIQUE)) continue;
        // With the score_know option every unique is listed, otherwise only those seen at least
        // once.
        if (op_ptr->opt[OPT_score_know] || lore_list[i].sights > 0) races.push_back(i);
    }
    // Sorted by level, then experience, then index. The index settles all ties, so the order is
    // the same each time.
    std::sort(races.begin(), races.end(), [](int a, int b) {
        const monster_race &ra = mr_info[a], &rb = mr_info[b];
        if (ra.level != rb.level) return ra.level < rb.level;
        if (ra.mexp != rb.mexp) return ra.mexp < rb.mexp;
        return a < b;
    });
    int dead = 0;
    for (int i : races) {
        const monster_race &r = mr_info[i];
        // A max_num of zero marks the unique as dead; the dead are also part of the known total in
        // the caption.
        if (!r.max_num) ++dead;
        std::fprintf(list.file, "     %-40sは%s\n", race_name(r), r.max_num ? "まだ生きている" : "既に死んでいる");
    }
    char caption[80];
    format_into(caption, sizeof(caption), "ユニークモンスター: 既知 %d, 死亡 %d", static_cast<int>(races.size()), dead);
    show_list(&list, caption);
}

// A kind name without its article and plural marks.
void plain_kind_name(char *out, size_t size, const object_kind &kind) {
    const char *s = k_name + (op_ptr->opt[OPT_english_object] ? kind.name : kind.jp_name);
    // The article goes together with its space, so "& Potion~" becomes "Potion" without a leading
    // blank.
    if (s[0] == '&' && s[1] == ' ') s += 2;
    size_t n = 0;
    // The bound n + 1 < size keeps one byte for the terminator, and a longer name is cut.
    for (; *s && n + 1 < size; ++s)
        if (*s != '~' && *s != '&') out[n++] = *s;
    out[n] = '\0';
}

void list_objects() {
    temp_list list;
    if (!open_list(&list)) return;
    for (int k = 1; k < limits->max_kinds; ++k) {
        const object_kind &kind = k_info[k];
        // Lists only kinds the player is aware of that have a flavor, leaving out those flagged
        // TR3_INSTA_ART.
        if (!kind.aware || !kind.flavor || (kind.flags3 & TR3_INSTA_ART)) continue;
        char name[256];
        plain_kind_name(name, sizeof(name), kind);
        std::fprintf(list.file, "     %s\n", name);
    }
    show_list(&list, "既知のアイテム");
}

void list_kills() {
    temp_list list;
    if (!open_list(&list)) return;
    std::vector<int> races;
    for (int i = 1; i < listed_race_end(); ++i)
        if (!(mr_info[i].flags1 & RF1_UNIQUE) && lore_list[i].pkills > 0) races.push_back(i);
    // Ascending by pkills, with tkills, level, experience and index breaking ties in turn.
    std::sort(races.begin(), races.end(), [](int a, int b) {
        const monster_lore &la = lore_list[a], &lb = lore_list[b];
        const monster_race &ra = mr_info[a], &rb = mr_info[b];
        if (la.pkills != lb.pkills) return la.pkills < lb.pkills;
        if (la.tkills != lb.tkills) return la.tkills < lb.tkills;
        if (ra.level != rb.level) return ra.level < rb.level;
        if (ra.mexp != rb.mexp) return ra.mexp < rb.mexp;
        return a < b;
    });
    // Walking backwards puts the most killed race first and reverses the tie-breaks too, so of two
    // otherwise equal races the one with the higher index comes first.
    for (auto i = races.rbegin(); i != races.rend(); ++i)
        std::fprintf(list.file, "     %-40s  %5d\n", race_name(mr_info[*i]), lore_list[*i].pkills);
    show_list(&list, "倒したモンスター");
}

// The HTML form of one colour change.
void write_colour_change(FILE *f, int from, int to) {
    // White is the page's own text colour and needs no tag. White to red only opens a tag, red to
    // blue closes one and opens another, and red to white only closes, so at most one FONT tag is
    // open at a time.
    if (from == to) return;
    if (from != TERM_WHITE) std::fputs("</FONT>", f);
    if (to != TERM_WHITE)
        std::fprintf(f, "<FONT COLOR=\"#%02X%02X%02X\">", colour_table[to][1], colour_table[to][2], colour_table[to][3]);
}

// The three characters with a meaning in HTML are escaped, so screen text cannot turn into markup.
void write_html_char(FILE *f, char c) {
    switch (c) {
        case '&': std::fputs("&amp;", f); break;
        case '<': std::fputs("&lt;", f); break;
        case '>': std::fputs("&gt;", f); break;
        default: std::fputc(c, f); break;
    }
}

// What a cell of the map area shows when drawn as text from the level.
void map_cell_as_text(const term *t, int x, int y, uint8_t *attr, char *ch) {
    *attr = TERM_WHITE;
    *ch = ' ';
    int dx = x - MAP_COL;
    // With big tiles each grid takes two columns: the seventh column of the map area (dx 6) shows
    // grid column 3, and the one after it (dx 7) stays blank. The halving must come before the
    // scroll offset is added, since that counts grids.
    if (use_bigtile) {
        if (dx % 2) return;
        dx /= 2;
    }
    int rows, cols;
    level_size(&rows, &cols);
    int gy = y - MAP_ROW + t->map_row_offset, gx = dx + t->map_col_offset;
    // Cells beyond the level's edge keep the white blank set at the start.
    if (gy < 0 || gy >= rows || gx < 0 || gx >= cols) return;
    uint8_t a;
    char c;
    grid_appearance_plain(gy, gx, &a, &c);
    if (!c) return;
    *attr = a;
    *ch = c;
}

// Bytes of text within limit that end on a character boundary.
int whole_chars(const char *text, int limit) {
    int n = 0;
    while (text[n]) {
        // With a limit of 79, a two-byte character starting at byte 78 would end at 80, so the
        // result is 78 and the character is left out whole.
        int next = n + static_cast<int>(char_length(text + n));
        if (next > limit) break;
        n = next;
    }
    return n;
}

}  // namespace

void do_cmd_message_one() {
    char line[1024];
    format_into(line, sizeof(line), "> %s", message_text(0));
    // The message keeps the colour of its kind, so the text and the kind must be read with the
    // same index.
    c_prt(message_colour_of(message_kind(0)), line, 0, 0);
}

void do_cmd_note() {
    char note[80] = "";
    if (!ask_string("メモ: ", note, sizeof(note))) return;
    // An empty note, or one that starts with a space, is dropped silently.
    if (!note[0] || note[0] == ' ') return;
    msg_print_fmt("メモ: %s", note);
}

void do_cmd_version() { msg_print_fmt("%s %s", GAME_TITLE, GAME_VERSION); }

// Expects up to 24 rows of text, one separating line, then up to 24 rows of colour letters. The
// text is drawn in white first and recoloured cell by cell afterwards.
void do_cmd_load_screen() {
    char path[DIR_PATH_MAX];
    join_path(path, sizeof(path), dir_user, "dump.txt");
    FILE *f = open_text_either(path);
    if (!f) return;
    screen_save();
    Term_clear();
    char line[1024];
    bool more = true;
    for (int y = 0; y < SCREEN_FILE_ROWS && (more = read_text_line(f, line, sizeof(line)) == 0); ++y) {
        Term_put_text_at(0, y, whole_chars(line, SCREEN_FILE_COLS), TERM_WHITE, line);
    }
    // Skips the separating line. If the text ended early, more is already false and the colours
    // are left out.
    if (more) more = read_text_line(f, line, sizeof(line)) == 0;
    // Declared outside the loops, so a character that is not a colour letter keeps the last
    // colour, even across rows.
    uint8_t colour = TERM_WHITE;
    for (int y = 0; more && y < SCREEN_FILE_ROWS && read_text_line(f, line, sizeof(line)) == 0; ++y) {
        // Stopping at the end of the line also matters for strchr, which would find a NUL at the
        // end of COLOUR_LETTERS and take it for a colour.
        for (int x = 0; x < SCREEN_FILE_COLS && line[x]; ++x) {
            const char *found = std::strchr(COLOUR_LETTERS, line[x]);
            if (found) colour = static_cast<uint8_t>(found - COLOUR_LETTERS);
            uint8_t a;
            char c;
            if (Term_read_cell(x, y, &a, &c) != 0) break;
            // Only the colour bits are replaced; the other attribute bits and the character stay
            // as they were.
            Term_put_cell(x, y, static_cast<uint8_t>((a & ~ATTR_COLOUR_MASK) | colour), c);
        }
    }
    close_file(f);
    msg_print("ファイルに書き出された画面(記念撮影)をロードしました。");
    // The flush must come before screen_load, which replaces the picture with the saved screen.
    message_flush();
    screen_load();
}

// False when the name gives no usable path, the file cannot be opened, or writing or closing
// fails.
bool write_html_screen(const char *name) {
    char path[DIR_PATH_MAX];
    if (!user_file_path(path, sizeof(path), name)) return false;
    FILE *f = open_text_utf8(path, "w");  // reaches the disk as UTF-8, as its head says
    if (!f) return false;
    std::fputs("<HTML>\n", f);
    std::fputs("<HEAD>\n", f);
    std::fputs("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n", f);
    std::fprintf(f, "<META NAME=\"GENERATOR\" Content=\"%s %d.%d.%d\">\n", "Velmire", 3, 0, 5);
    std::fputs("<TITLE>", f);
    for (const char *p = name; *p; ++p) write_html_char(f, *p);
    std::fputs("</TITLE>\n", f);
    std::fputs("</HEAD>\n\n", f);
    std::fputs("<BODY TEXT=\"#FFFFFF\" BGCOLOR=\"#000000\">\n", f);
    std::fputs("<PRE><TT>\n", f);
    term *t = current_term;
    int width, height;
    Term_get_size(&width, &height);
    bool map_shown = level_exists && screen_overlay_depth == 0;  // a store or a saved screen covers it
    int colour = TERM_WHITE;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t a = TERM_WHITE;
            char c = ' ';
            // The last column and the bottom row lie outside the map area and are read from the
            // terminal.
            if (map_shown && x >= MAP_COL && x <= width - 2 && y >= MAP_ROW && y <= height - 2) {
                map_cell_as_text(t, x, y, &a, &c);
            } else {
                Term_read_cell(x, y, &a, &c);
                // The filler is recognised by its full attribute value, so this test has to come
                // before the double-byte bits are cleared.
                if (a == WIDE_FILLER && static_cast<uint8_t>(c) == WIDE_FILLER) a = TERM_WHITE, c = ' ';
                a &= static_cast<uint8_t>(~(ATTR_DBCS_FIRST | ATTR_DBCS_SECOND));
            }
            // What is still above 15 is not a plain text colour and becomes a white blank, so
            // write_colour_change only looks up entries 0 to 15.
            if (a > 15) a = TERM_WHITE, c = ' ';
            if (!c) c = ' ';
            write_colour_change(f, colour, a);
            // The colour carries over the line break, so a FONT tag may span rows; the check after
            // the loops closes the last one.
            colour = a;
            write_html_char(f, c);
        }
        std::fputc('\n', f);
    }
    if (colour != TERM_WHITE) std::fputs("</FONT>", f);
    std::fputs("</TT></PRE>\n", f);
    std::fputs("</BODY>\n", f);
    std::fputs("</HTML>\n", f);
    // The error flag has to be read while the file is still open. close_file stands first in the
    // return expression so that it runs even after a failed write.
    bool failed = std::ferror(f) != 0;
    return close_file(f) == 0 && !failed;
}

void do_cmd_save_screen() {
    char name[80] = "dump.html";
    if (!ask_string("File: ", name, sizeof(name))) return;
    if (!write_html_screen(name)) {
        msg_print_fmt("Cannot write the '%s' file!", name);
        return;
    }
    msg_print("ファイルに書き出しました。");
}

void list_pickup_rules() {
    char path[DIR_PATH_MAX];
    FILE *file = open_temp_file(path, sizeof(path));
    if (!file) {
        msg_print("一時ファイルを作れません。");
        message_flush();
        return;
    }
    char text[160];
    if (pickup_rule_count == 0)
        std::fputs("自動破壊/拾いには何も登録されていません。", file);
    else
        format_into(text, sizeof(text), "   自動拾い/破壊には現在 %d行登録されています。\n\n", pickup_rule_count);
    // text has been filled only when there are rules, so this print depends on the same count.
    if (pickup_rule_count) std::fputs(text, file);
    for (int i = 0; i < pickup_rule_count; ++i) {
        const pickup_rule &rule = pickup_rules[i];
        // The destroy flag is tested first, so a rule with both flags is shown as destroying.
        const char *action = (rule.action & AUTOPICK_DESTROY) ? "破壊" : (rule.action & AUTOPICK_PICKUP) ? "拾う" : "放置";
        char word[32];
        format_into(word, sizeof(word), "[%s]", action);
        format_into(text, sizeof(text), "%11s ", word);
        // A string is used because the description and inscription may not fit the fixed buffer.
        std::string line = text + describe_pickup_rule(rule, false, false);
        if (!rule.insc.empty()) line += " {" + rule.insc + "}";
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
    }
    close_file(file);
    show_text_file(path, "自動拾い/破壊 設定リスト", 0, 0);
    remove_file(path);
}

void do_cmd_knowledge() {
    // Saved once for the whole menu: the lists draw over the screen and the loop redraws the menu
    // after each one, so the single screen_load at the end matches it.
    screen_save();
    for (;;) {
        Term_clear();
        prt("現在の知識を確認する", 2, 0);
        prt("(1) 既知の 伝説のアイテム       の一覧", 4, 5);
        prt("(2) 既知の ユニーク・モンスター の一覧", 5, 5);
        prt("(3) 既知の アイテム             の一覧", 6, 5);
        prt("(4) 勇者の殿堂                  の一覧", 7, 5);
        prt("(5) 倒したモンスター            の一覧", 8, 5);
        prt("(6) 現在の自動拾い/破壊設定     の一覧", 9, 5);
        prt("コマンド: ", 10, 0);
        char key = inkey();
        if (key == ESCAPE) break;
        switch (key) {
            case '1': list_artifacts(); break;
            case '2': list_uniques(); break;
            case '3': list_objects(); break;
            case '4': show_scores_command(); break;
            case '5': list_kills(); break;
            case '6': list_pickup_rules(); break;
            default: bell("無効なキーです！"); break;
        }
        // Messages from a list or a wrong key are flushed here, before the next pass clears the
        // screen.
        message_flush();
    }
    screen_load();
}
