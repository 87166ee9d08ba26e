// The store screen: its heading, the gold line and the page of stock.
#include "object/store_screen.h"

#include "data/visuals.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "object/object_constants.h"
#include "object/object_name.h"
#include "object/store.h"
#include "player/player.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"

// Draws the screen of current_store from the shared state and changes none of it.
// show_store_screen paints the heading, then the gold line and the page; show_stock_page draws the
// entries from page_top on through show_stock_entry, which the store commands also call alone when
// one entry has changed. Rows 6 to 17 hold the twelve entries, so the row of an entry follows from
// its index alone.
static bool option_on(int index) { return op_ptr->opt[index]; }

void show_store_gold() {
    put_str("手持ちのお金: ", 19, 53);
    char text[32];
    format_into(text, sizeof(text), "%9ld", player.au);
    prt(text, 19, 68);
}

void show_stock_entry(int index) {
    const store_record &st = store_list[current_store];
    const object_type *o = &st.stock[index];
    // Index 14 gives 14 % 12 = 2, so label c on row 8.
    int row = index % STORE_PAGE + 6;
    bool home = current_store == STORE_HOME;
    bool weights = option_on(OPT_show_weights);

    char text[160];
    format_into(text, sizeof(text), "%c) ", static_cast<char>('a' + index % STORE_PAGE));
    prt(text, row, 0);

    size_t width = home ? (weights ? 57 : 67) : (weights ? 50 : 57);
    char name[160];
    object_desc(name, sizeof(name), o, true, 3);
    char cut[160] = "";
    size_t end = 0;
    append_chars(cut, sizeof(cut), &end, name, width);
    c_put_str(tval_to_attr[o->tval & 0x7F], cut, row, 3);

    if (weights) {
        // Weight times 5 gives hundredths of a kilogram: 25 becomes 125 and prints as 1.25.
        int shown = o->weight * 5;
        format_into(text, sizeof(text), home ? "%3d.%02d kg" : "%3d.%02d", shown / 100, shown % 100);
        put_str(text, row, home ? 67 : 60);
    }
    if (home) return;
    int32_t price = store_price(o, store_owner_of(current_store).greed, false);
    // A stack whose charges do not divide evenly has its price marked avg: 10 charges on three
    // wands leave 1 over.
    bool uneven = (o->tval == TV_WAND || o->tval == TV_STAFF) && o->number > 1 && o->pval % o->number != 0;
    format_into(text, sizeof(text), uneven ? "%9ld avg" : "%9ld  ", price);
    put_str(text, row, 68);
}

void show_stock_page() {
    const store_record &st = store_list[current_store];
    int shown = 0;
    for (; shown < STORE_PAGE && page_top + shown < st.stock_count; ++shown) show_stock_entry(page_top + shown);
    // Clears what a longer page may have left, down to row 18, where the continuation mark of a
    // full page stands.
    for (int row = 6 + shown; row <= 18; ++row) prt("", row, 0);
    put_str("          ", 5, 20);
    if (st.stock_count > STORE_PAGE) {
        put_str("-続く-", 6 + shown, 3);
        char text[32];
        format_into(text, sizeof(text), "(%dページ)", page_top / STORE_PAGE + 1);
        put_str(text, 5, 20);
    }
}

void show_store_screen() {
    Term_clear();
    bool weights = option_on(OPT_show_weights);
    if (current_store == STORE_HOME) {
        put_str("我が家", 3, 31);
        put_str("アイテムの一覧", 5, 4);
        if (weights) put_str("重さ", 5, 72);
    } else {
        bool english = option_on(OPT_english_others);
        const store_owner &owner = store_owner_of(current_store);
        const player_race &race = pr_info[owner.race];
        char text[200];
        // The records hold offsets into the shared text blocks owner_name and pr_name, not strings
        // of their own.
        format_into(text, sizeof(text), "%s (%s)", owner_name + (english ? owner.name : owner.jp_name),
                    pr_name + (english ? race.name : race.jp_name));
        put_str(text, 3, 10);
        format_into(text, sizeof(text), "%s (%ld)", store_name(current_store), owner.purse);
        prt(text, 3, 50);
        put_str("商品の一覧", 5, 7);
        if (weights) put_str("重さ", 5, 62);
        put_str("価格", 5, 73);
    }
    show_store_gold();
    show_stock_page();
}
