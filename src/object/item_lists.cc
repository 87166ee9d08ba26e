// The pack, equipment and floor lists: overlays on the main screen and the sub-window contents.
#include "object/item_lists.h"

#include <algorithm>
#include <cstring>

#include "data/visuals.h"
#include "dungeon/cave.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "object/item_select.h"
#include "object/object.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "player/player.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"

namespace {

// Turns pack slots and floor piles into lettered rows, in two styles. The show_ functions collect
// the objects that pass the current filter, cut each name to the width that the label and weight
// columns leave, and hand them to show_entries, which draws over whatever the screen holds without
// saving it. The display_ functions write fixed-column rows from the top of the active term and
// blank the rest below. Both styles read the filter globals, so these must be set before the call.
constexpr int MAX_ROWS = 23;

// One row of an overlay. o points into pack_items or o_list, so an entry holds good only while
// those objects stay where they are.
struct list_entry {
    char label;
    int slot;  // pack slot, or -1 on the floor
    const object_type *o;
    char name[160];
};

// The mask keeps the index within 0 to 127 whatever the tval.
uint8_t tval_colour(const object_type *o) { return tval_to_attr[o->tval & 0x7F]; }

// The name, cut to whole characters within limit bytes.
void name_entry(list_entry *e, size_t limit) {
    char full[160];
    object_desc(full, sizeof(full), e->o, true, 3);
    size_t end = 0;
    e->name[0] = '\0';
    append_chars(e->name, sizeof(e->name), &end, full, limit);
}

void weight_text(char *out, size_t size, const object_type *o) {
    // weight is per object in units of 50 grams, so value is the stack in hundredths of a
    // kilogram: 3 objects of weight 25 give 375, printed as "  3.75 kg".
    int value = o->weight * o->number * 5;
    format_into(out, size, "%3d.%02d kg", value / 100, value % 100);
}

// Draws the entries as an overlay from row 1, right-aligned by the widest one.
void show_entries(list_entry *entries, int count, int extra_width, bool labels) {
    bool weights = op_ptr->opt[OPT_show_weights];
    int width = 0;
    // The 3 is the "a) " prefix; extra_width is 9 for the label column and 9 for the weight
    // column, each when shown. A width of 40 puts the list at column 39, and 75 or more starts it
    // at column 0.
    for (int k = 0; k < count; ++k)
        width = std::max(width, static_cast<int>(std::strlen(entries[k].name)) + 3 + extra_width);
    width = std::max(width, 29);
    int col = width < 75 ? 79 - width : 0;
    int clear_from = std::max(col - 2, 0);

    for (int k = 0; k < count; ++k) {
        const list_entry &e = entries[k];
        int row = k + 1;
        // The row is blanked first because letter, label, name and weight are put separately and
        // leave gaps between them.
        prt("", row, clear_from);
        char tmp[16];
        format_into(tmp, sizeof(tmp), "%c) ", e.label);
        put_str(tmp, row, col);
        int name_col = col + 3;
        if (labels) {
            char where[32];
            // The padded label and its colon take 9 columns, which moves the name from col + 3 to
            // col + 12.
            format_into(where, sizeof(where), "%-7s: ", mention_use(e.slot));
            put_str(where, row, col + 3);
            name_col = col + 12;
        }
        c_put_str(tval_colour(e.o), e.name, row, name_col);
        if (weights) {
            char weight[32];
            weight_text(weight, sizeof(weight), e.o);
            put_str(weight, row, 70);
        }
    }
    // A blank row closes the list off from the screen below. With 22 entries it is row 23, the
    // last of a 24-row screen; an empty list draws nothing.
    if (count >= 1 && count <= 22) prt("", count + 1, clear_from);
}

// One sub-window row: the label when the object passes the filter, its name and its weight.
void display_row(int slot, int row, int weight_col) {
    const object_type *o = &pack_items[slot];
    char tmp[16] = "   ";
    // An object that fails the filter keeps its row and loses only its letter, so rows still match
    // slots.
    if (item_tester_okay(o)) format_into(tmp, sizeof(tmp), "%c) ", index_to_label(slot));
    Term_put_text_at(0, row, 3, TERM_WHITE, tmp);
    char name[160];
    object_desc(name, sizeof(name), o, true, 3);
    int n = static_cast<int>(std::strlen(name));
    Term_put_text_at(3, row, n, tval_colour(o), name);
    // Erases to the end of the row, so the weight, and the labels display_equip adds, must be
    // written after it.
    Term_erase_span(3 + n, row, 255);
    if (op_ptr->opt[OPT_show_weights] && o->weight) {
        char weight[32];
        weight_text(weight, sizeof(weight), o);
        Term_put_text_at(weight_col, row, -1, TERM_WHITE, weight);
    }
}

void clear_rows_from(int row) {
    int w = 80, h = 24;
    Term_get_size(&w, &h);
    for (; row < h; ++row) Term_erase_span(0, row, 255);
}

// Looks through the whole pack, so a gap does not end the list early. An empty pack gives -1,
// which makes the callers' loops run zero times.
int last_pack_slot() {
    int last = -1;
    for (int i = 0; i < PACK_SIZE; ++i)
        if (pack_items[i].k_idx) last = i;
    return last;
}

}  // namespace

int scan_floor(int16_t *items, int size, int y, int x, int mode) {
    if (!in_bounds(y, x)) return 0;
    int count = 0;
    // Index 0 ends the chain. Mode bits combine, so mode 3 wants objects that are both accepted
    // and noticed, and a pile with more matches than size is cut to the first ones.
    for (int this_o = grid_object[y][x]; this_o && count < size; this_o = o_list[this_o].next_o_idx) {
        const object_type *o = &o_list[this_o];
        if ((mode & 1) && !item_tester_okay(o)) continue;
        if ((mode & 2) && !o->marked) continue;
        items[count++] = static_cast<int16_t>(this_o);
    }
    return count;
}

void display_inven() {
    int last = last_pack_slot();
    for (int i = 0; i <= last; ++i) display_row(i, i, 71);
    clear_rows_from(last + 1);
}

void display_equip() {
    bool labels = op_ptr->opt[OPT_show_labels];
    for (int i = SLOT_WEAPON; i < PACK_SLOTS; ++i) {
        int row = i - SLOT_WEAPON;
        // With labels on, the weight moves left: its 9 characters fill columns 52 to 60 and end
        // just before the arrow at 61.
        display_row(i, row, labels ? 52 : 71);
        if (labels) {
            Term_put_text_at(61, row, 3, TERM_WHITE, "<--");
            Term_put_text_at(65, row, -1, TERM_WHITE, mention_use(i));
        }
    }
    clear_rows_from(PACK_SLOTS - SLOT_WEAPON);
}

void show_inven() {
    // A name of 66 bytes makes the width 78, so the list starts at column 0 and the name fills
    // columns 3 to 68, clear of the weight at 70. Without weights, 76 bytes run to column 78.
    size_t limit = op_ptr->opt[OPT_show_weights] ? 66 : 76;
    list_entry entries[MAX_ROWS];
    int count = 0;
    int last = last_pack_slot();
    for (int i = 0; i <= last; ++i) {
        if (!item_tester_okay(&pack_items[i])) continue;
        list_entry &e = entries[count++];
        // The letter belongs to the slot, not the row, so letters skip over filtered objects and
        // still lead get_item to the right slot.
        e.label = index_to_label(i);
        e.slot = i;
        e.o = &pack_items[i];
        name_entry(&e, limit);
    }
    show_entries(entries, count, op_ptr->opt[OPT_show_weights] ? 9 : 0, false);
}

void show_equip() {
    bool labels = op_ptr->opt[OPT_show_labels], weights = op_ptr->opt[OPT_show_weights];
    // The longest name ends right before the weight: 49 + 3 + 18 makes width 70 and column 9, so a
    // labelled name fills columns 21 to 69. The unlabelled 58 ends at 69 too, and both limits
    // without weights end at 78.
    size_t limit = labels ? (weights ? 49 : 59) : (weights ? 58 : 68);
    list_entry entries[MAX_ROWS];
    int count = 0;
    for (int i = SLOT_WEAPON; i < PACK_SLOTS; ++i) {
        if (!item_tester_okay(&pack_items[i])) continue;
        list_entry &e = entries[count++];
        e.label = index_to_label(i);
        e.slot = i;
        e.o = &pack_items[i];
        name_entry(&e, limit);
    }
    show_entries(entries, count, (labels ? 9 : 0) + (weights ? 9 : 0), labels);
}

void show_floor(const int16_t *floor_list, int floor_num) {
    size_t limit = op_ptr->opt[OPT_show_weights] ? 66 : 76;
    list_entry entries[MAX_ROWS];
    int count = 0;
    for (int i = 0; i < floor_num && count < MAX_ROWS; ++i) {
        const object_type *o = &o_list[floor_list[i]];
        if (!item_tester_okay(o)) continue;
        list_entry &e = entries[count++];
        // Lettered by i and not by count, because get_item turns the letter back into a place in
        // the same floor_list.
        e.label = static_cast<char>('a' + i);
        e.slot = -1;
        e.o = o;
        name_entry(&e, limit);
    }
    show_entries(entries, count, op_ptr->opt[OPT_show_weights] ? 9 : 0, false);
}

void toggle_inven_equip() {
    // Starts at 1 to leave the main screen alone.
    for (int j = 1; j < TERM_COUNT; ++j) {
        if (!term_list[j]) continue;
        uint32_t &flags = op_ptr->window_flag[j];
        // Only flags change here; the contents follow when the windows are next redrawn. A window
        // showing both lists takes this branch and is left with the equipment alone.
        if (flags & PW_INVEN) {
            flags = (flags & ~PW_INVEN) | PW_EQUIP;
            player.window |= PW_EQUIP;
        } else if (flags & PW_EQUIP) {
            flags = (flags & ~PW_EQUIP) | PW_INVEN;
            player.window |= PW_INVEN;
        }
    }
}
