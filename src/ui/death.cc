// The tombstone, the retirement screen and the death menu's character pages.
#include "ui/death.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include "data/records.h"
#include "data/visuals.h"
#include "foundation/clock.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "foundation/strings.h"
#include "object/item_lists.h"
#include "object/item_select.h"
#include "object/object.h"
#include "object/object_info.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "object/store.h"
#include "player/player.h"
#include "player/sex.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/char_sheet.h"
#include "ui/option_table.h"

// Presents a finished character: the retirement screen, the tombstone, pages of belongings, and a
// text dump. show_retirement_screen writes the cause into died_from, which draw_tombstone later
// compares to pick its wording, so it has to run first. reveal_belongings marks items as fully
// known in place, and the lists and the dump that come after it show the result.
// write_character_dump draws both modes of the character sheet on the terminal and copies the
// cells into the file, so it overwrites whatever was on the screen.
constexpr char CAUSE_SUICIDE[] = "途中終了";
// Written to died_from by the retirement screen and matched by the tombstone, so both must keep
// using this constant.
constexpr char CAUSE_RETIRED[] = "Ripe Old Age";
constexpr int HOME_PAGE_SIZE = 12;
constexpr int DUMP_MESSAGES = 15;

static const char *heap_at(const char *heap, uint32_t offset) { return heap ? heap + offset : ""; }

// The home's stock, in its shelf order; none when the stores were never set up.
static int home_items(const object_type **items) {
    const store_record &home = store_list[STORE_HOME];
    *items = home.stock;
    // Without a stock array the count is reported as 0, so callers can loop up to it without
    // testing the pointer.
    return home.stock ? home.stock_count : 0;
}

// Text centred in the tombstone's field of 31 columns, cut to fit at a character boundary.
static void tomb_line(const char *text, int row) {
    constexpr int FIELD = 31, COLUMN = 11;
    // One byte more than the field, for the terminator.
    char fit[FIELD + 1];
    size_t end = 0;
    fit[0] = '\0';
    append_chars(fit, sizeof(fit), &end, text, FIELD);
    int width = static_cast<int>(std::strlen(fit));
    // Half the spare columns go to the left: a text of width 10 leaves 21, so it starts at column
    // 11 + 10 = 21 and the odd column falls on the right.
    put_str(fit, row, COLUMN + (FIELD - width) / 2);
}

void draw_tombstone() {
    Term_clear();
    char path[DIR_PATH_MAX];
    join_path(path, sizeof(path), dir_file, "dead.txt");
    // The file supplies the drawing behind the text. If it cannot be opened, the lines below are
    // still written on the blank screen.
    if (FILE *f = open_file(path, "r")) {
        char line[1024];
        for (int row = 0; row < current_term->height && read_text_line(f, line, sizeof(line)) == 0; ++row)
            put_str(line, row, 0);
        close_file(f);
    }

    bool retired = text_equal(player.died_from, CAUSE_RETIRED);
    bool suicide = text_equal(player.died_from, CAUSE_SUICIDE);
    bool english = op_ptr->opt[OPT_english_others];
    char text[160];
    tomb_line(op_ptr->full_name, 6);
    if (player.total_winner || player.lev > PY_MAX_LEVEL) {
        tomb_line(english ? "Magnificent" : "偉大", 8);
    } else if (cp_ptr) {
        // Uses the same five-level steps as player_title, but wizard mode has no say here. With no
        // class record the row is left as it is.
        int i = std::clamp((player.lev - 1) / 5, 0, CLASS_TITLES - 1);
        tomb_line(heap_at(pc_text, english ? cp_ptr->title[i] : cp_ptr->jp_title[i]), 8);
    }
    tomb_line(shown_class_name(), 10);
    format_into(text, sizeof(text), "レベル: %d", player.lev);
    tomb_line(text, 11);
    format_into(text, sizeof(text), "経験値: %ld", player.exp);
    tomb_line(text, 12);
    format_into(text, sizeof(text), "所持金: %ld", player.au);
    tomb_line(text, 13);
    // When the character was killed, this line holds the killer and row 15 carries on the same
    // sentence, which is why that text opens with a particle. Suicide and retirement have wording
    // of their own.
    tomb_line(suicide ? "<自殺>" : retired ? "引退後に天寿を全う" : player.died_from, 14);
    // Retirement names no place of death, so row 15 is skipped.
    if (!retired) {
        if (player.depth) {
            format_into(text, sizeof(text), suicide ? "地下 %d 階で死んだ" : "に地下 %d 階で殺された", player.depth);
        } else {
            copy_bounded(text, suicide ? "町で死んだ" : "に町で殺された", sizeof(text));
        }
        tomb_line(text, 15);
    }
    std::time_t now = clock_now();
    char when[32];
    ctime_r(&now, when);
    // ctime_r writes 24 characters of date, then a newline and the terminator; the precision of 24
    // drops the newline.
    format_into(text, sizeof(text), "%-.24s", when);
    tomb_line(text, 17);
}

void show_retirement_screen() {
    // These lines change the player record itself, not just what is shown. Lost experience and
    // levels come back, and the gold is added again with each call, so this should run once for a
    // character.
    player.depth = 0;
    copy_bounded(player.died_from, CAUSE_RETIRED, sizeof(player.died_from));
    player.exp = player.max_exp;
    player.lev = player.max_lev;
    player.au += 10000000;

    struct crown_row {
        int row, col;
        const char *text;
    };
    constexpr crown_row crown[] = {
        {1, 34, "#"},
        {2, 32, "#####"},
        {3, 34, "#"},
        {4, 28, ",,,  $$$  ,,,"},
        {5, 24, ",,=$   \"$$$$$\"   $=,,"},
        {6, 22, ",$$        $$$        $$,"},
        {7, 22, "*>         <*>         <*"},
        {8, 22, "$$         $$$         $$"},
        {9, 22, "\"$$        $$$        $$\""},
        {10, 23, "\"$$       $$$       $$\""},
        {11, 24, "*#########*#########*"},
        {12, 24, "*#########*#########*"},
    };
    Term_clear();
    for (const crown_row &c : crown) put_str(c.text, c.row, c.col);
    put_str("Veni, Vidi, Vici!", 15, 26);
    put_str("来た、見た、勝った！", 16, 25);
    char text[64];
    // A psex outside the table falls back to row 0.
    format_into(text, sizeof(text), "偉大なる%s万歳！", sex_info[player.psex < MAX_SEXES ? player.psex : 0].winner);
    put_str(text, 17, 22);
    Term_refresh();
    pause_line(current_term->height - 1);
}

// A row of the terminal from column from up to column to, as text without trailing blanks.
static std::string screen_text(int row, int from, int to) {
    std::string out;
    // Stops at the terminal's edge as well as at the last column asked for, so a narrow terminal
    // gives shorter lines.
    for (int x = from; x <= to && x < current_term->width; ++x) {
        uint8_t attr;
        char ch;
        Term_read_cell(x, row, &attr, &ch);
        // A cell holding a zero byte becomes a blank; otherwise the zero would end the line early
        // when it is printed as a C string.
        out += ch ? ch : ' ';
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

static void describe(char *buffer, size_t size, const object_type *o) { object_desc(buffer, size, o, true, 3); }

static bool anything_worn() {
    for (int slot = SLOT_WEAPON; slot < PACK_SLOTS; ++slot) {
        if (pack_items[slot].k_idx) return true;
    }
    return false;
}

static int pack_count() {
    // Counts up to the first empty slot, so it relies on the pack being filled from slot 0 without
    // gaps.
    int n = 0;
    while (n < PACK_SIZE && pack_items[n].k_idx) ++n;
    return n;
}

// The item's line, and below it the abilities that only full identification shows.
static void dump_item(FILE *f, int slot) {
    char name[256], notes[256];
    describe(name, sizeof(name), &pack_items[slot]);
    std::fprintf(f, "%c) %s\n", index_to_label(slot), name);
    // The second line is written only when ability_notes reports something to say.
    if (ability_notes(notes, sizeof(notes), &pack_items[slot])) std::fprintf(f, "   [%s]\n", notes);
}

// What marked the character as one whose score is not recorded; a dump of an honest one says nothing.
struct score_mark {
    uint16_t bit;
    const char *text;
};
constexpr score_mark score_marks[] = {
    {0x0001, "死を免れたことがある。"},
    {0x0002, "ウィザードモードを使ったことがある。"},
    {0x0008, "デバッグコマンドを使ったことがある。"},
};

static void write_dump_body(FILE *f) {
    std::fprintf(f, "  [ %s %s キャラクタ情報 ]\n\n", "日本語版 Velmire", "3.0.6-J1.4.3");
    display_character_sheet(0);
    // Row 2 is where the sheet starts, and row 23 is left out because the sheet keeps it for its
    // prompt.
    for (int row = 2; row < 23; ++row) std::fprintf(f, "%s\n", screen_text(row, 0, 78).c_str());
    std::fputs("\n", f);
    display_character_sheet(1);
    // Rows 11 to 19 are the header and eight flag rows of the grids. The four groups are 20
    // columns apart, so columns 0 to 38 hold the first two, and the loop below takes the other two
    // from column 40.
    for (int row = 11; row < 20; ++row) std::fprintf(f, "%s\n", screen_text(row, 0, 38).c_str());
    std::fputs("\n", f);
    for (int row = 11; row < 20; ++row) std::fprintf(f, "%s\n", screen_text(row, 40, 78).c_str());
    std::fputs("\n\n", f);

    if (player.is_dead) {
        std::fputs("  [ 死ぬ直前のメッセージ ]\n\n", f);
        // Counts the age down so that the oldest of the last messages comes first: with 40
        // messages it runs from 14 to 0. With none it starts at -1 and writes nothing.
        for (int age = std::min(messages_count(), DUMP_MESSAGES) - 1; age >= 0; --age)
            std::fprintf(f, "> %s\n", message_text(age));
        std::fputs("\n\n", f);
    }
    if (anything_worn()) {
        std::fputs("  [ キャラクタの装備 ]\n\n", f);
        // Once anything is worn, every worn slot gets its line, including the empty ones.
        for (int slot = SLOT_WEAPON; slot < PACK_SLOTS; ++slot) dump_item(f, slot);
        std::fputs("\n\n", f);
    }
    std::fputs("  [ キャラクタの持ち物 ]\n\n", f);
    for (int i = 0, n = pack_count(); i < n; ++i) dump_item(f, i);
    std::fputs("\n\n", f);

    const object_type *home;
    int stock = home_items(&home);
    if (stock) {
        std::fputs("  [ 我が家のアイテム ]\n\n", f);
        for (int i = 0; i < stock; ++i) {
            // A new page heading comes every twelve items and the letters start over with it: item
            // 12 opens page 2 as "a".
            if (i % HOME_PAGE_SIZE == 0) std::fprintf(f, "\n ( %d ページ )\n", i / HOME_PAGE_SIZE + 1);
            char name[256];
            describe(name, sizeof(name), &home[i]);
            std::fprintf(f, "%c) %s\n", 'a' + i % HOME_PAGE_SIZE, name);
        }
        std::fputs("\n\n", f);
    }

    std::fputs("  [ オプション ]\n\n", f);
    for (int i = OPTION_ADULT_START; i < OPTION_MAX; ++i) {
        const option_type &o = option_info[i];
        // Entries without a name are gaps in the option table.
        if (!o.name) continue;
        char line[160];
        format_into(line, sizeof(line), "%-45s: %s (%s)\n", o.description, op_ptr->opt[i] ? "yes" : "no ", o.name);
        std::fputs(line, f);
    }
    std::fputs("\n\n", f);

    bool marked = false;
    for (const score_mark &m : score_marks) {
        if (!(player.noscore & m.bit)) continue;
        // The heading waits for the first mark found, so a character with none of these bits gets
        // no section at all.
        if (!marked) std::fputs("  [ スコアが記録されない理由 ]\n\n", f);
        marked = true;
        std::fprintf(f, "%s\n", m.text);
    }
    if (marked) std::fputs("\n\n", f);
}

int write_character_dump(const char *file_name) {
    char path[DIR_PATH_MAX];
    if (!user_file_path(path, sizeof(path), file_name)) return -1;
    // Opened for reading just to learn whether the file exists, and closed again before the
    // question is asked.
    int existing = open_file_raw(path, FILE_READ);
    if (existing >= 0) {
        close_file_raw(existing);
        char question[DIR_PATH_MAX + 64];
        format_into(question, sizeof(question), "現存するファイル %s に上書きしますか? ", file_name);  // as typed
        // Declining to overwrite returns -1, the same as a failed write, so the caller cannot tell
        // the two apart.
        if (!ask_yes_no(question)) return -1;
    }
    FILE *f = open_text_utf8(path, "w");
    if (!f) return -1;
    write_dump_body(f);
    // The error state has to be read while the stream is still open.
    bool failed = std::ferror(f) != 0;
    // close_file stands first in the condition so that the file is closed even after a failed
    // write. Its own result counts too, since buffered text may reach the disk only at this point.
    return close_file(f) == 0 && !failed ? 0 : -1;
}

// One page of the home: "%c) " at column 4 and the name in its kind's colour at column 7.
static void show_home_page(const object_type *items, int count, const char *prompt) {
    Term_clear();
    for (int i = 0; i < count; ++i) {
        char name[256], label[8];
        describe(name, sizeof(name), &items[i]);
        format_into(label, sizeof(label), "%c) ", 'a' + i);
        put_str(label, 1 + i, 4);
        // The mask keeps the index within 0 to 127.
        c_put_str(tval_to_attr[items[i].tval & 0x7F], name, 1 + i, 7);
    }
    prt(prompt, 0, 0);
}

// One of the game's item lists on a cleared screen under the prompt; false when the player asked to stop.
static bool show_list_page(void (*show_list)(), const char *prompt) {
    Term_clear();
    show_list();
    prt(prompt, 0, 0);
    return inkey() != ESCAPE;
}

void show_final_info() {
    display_character_sheet(0);
    prt("何かキーを押すとさらに情報が続きます (ESCで中断): ", 23, 0);
    // Escape on any page ends the whole sequence, not just that page.
    if (inkey() == ESCAPE) return;
    // With nothing worn the && stops before the page is shown, so an empty list costs no key
    // press; the pack works the same way.
    if (anything_worn() && !show_list_page(show_equip, "装備していたアイテム: -続く-")) return;
    if (pack_count() && !show_list_page(show_inven, "持っていたアイテム: -続く-")) return;
    const object_type *home;
    int stock = home_items(&home);
    for (int first = 0; first < stock; first += HOME_PAGE_SIZE) {
        // The last page takes what is left: 30 items come out as 12, 12 and 6.
        int n = std::min(HOME_PAGE_SIZE, stock - first);
        char prompt[80];
        format_into(prompt, sizeof(prompt), "我が家に置いてあったアイテム ( %d ページ): -続く-", first / HOME_PAGE_SIZE + 1);
        show_home_page(home + first, n, prompt);
        if (inkey() == ESCAPE) return;
    }
}

// The dead see what they wore, carried and left at home for what it was, with all its powers, in
// the final lists and the dump; stacks that differed only in what was known of them join again.
void reveal_belongings() {
    auto reveal = [](object_type &o) {
        // Empty slots have no kind to make known.
        if (!o.k_idx) return;
        object_aware(&o);
        object_known(&o);
        o.ident |= IDENT_MENTAL;
    };
    // pack_items holds the worn slots as well as the pack, so one loop covers both.
    for (object_type &o : pack_items) reveal(o);
    const store_record &home = store_list[STORE_HOME];
    for (int i = 0; home.stock && i < home.stock_count; ++i) reveal(home.stock[i]);
    // Combining has to follow the reveal, because stacks can match only once their knowledge is
    // equal, and sorting comes last to order what remains. Items may change slots here, so slot
    // numbers taken earlier no longer hold.
    combine_pack();
    reorder_pack();
}

void examine_items_after_death() {
    for (;;) {
        int item;
        // The loop goes on until the player cancels the choice or there is nothing to choose from.
        if (!get_item(&item, "どのアイテムを調べますか? ", "調べられるアイテムがない。", USE_INVEN | USE_EQUIP)) return;
        object_type *o = item_object(item);
        if (!o) return;
        // Makes the item fully known before showing it, with the same three steps as
        // reveal_belongings, so this works whether or not that has run.
        object_aware(o);
        object_known(o);
        o->ident |= IDENT_MENTAL;
        object_info_screen(o);
        message_flush();
    }
}
