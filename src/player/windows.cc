// Sub-window contents: what each window flag draws into the current terminal.
#include "player/windows.h"

#include "dungeon/map_display.h"
#include "monster/lore.h"
#include "monster/monster_window.h"
#include "monster/recall.h"
#include "object/item_lists.h"
#include "object/make.h"
#include "object/object_info.h"
#include "player/player.h"
#include "player/sidebar.h"
#include "player/spell_commands.h"
#include "term/game_hooks.h"
#include "term/message.h"
#include "term/term.h"

void window_inven() { display_inven(); }
void window_monlist() { display_monster_list(); }

void window_status() { status_line(0); }

void window_equip() { display_equip(); }
// The two pages of the character sheet, which the interface above draws.
void window_player_0() { game_hooks.character_sheet(0); }
void window_player_1() { game_hooks.character_sheet(1); }

void window_player_2() { compact_sidebar(); }

void window_map() {}  // the map code draws the cells itself; the refresh after is all it needs

void window_message() {
    int w = 80, h = 24;
    Term_get_size(&w, &h);
    for (int i = 0; i < h; ++i) {
        int row = h - 1 - i;
        const char *text = message_text(i);
        Term_erase_span(0, row, 255);
        Term_put_text_at(0, row, -1, message_colour_of(message_kind(i)), text);
    }
}

void window_overhead() {
    int row, col;
    draw_reduced_map(&row, &col);
}

namespace {
// What the recall window showed last: the race, and what was known of it then.
int16_t recall_shown_race;
monster_lore recall_shown_lore;
}  // namespace

void window_monster() {
    recall_shown_race = player.monster_race_idx;
    if (!recall_shown_race) return;
    recall_shown_lore = lore_list[recall_shown_race];
    display_roff(recall_shown_race);
}

void recall_window_forget() {
    recall_shown_race = 0;
    recall_shown_lore = monster_lore{};
}

bool recall_window_outdated() {
    int r_idx = player.monster_race_idx;
    if (!r_idx || !lore_list) return false;
    return r_idx != recall_shown_race || !(lore_list[r_idx] == recall_shown_lore);
}

// The recalled kind as the information screen shows an object of it: what the player knows of the kind;
// for one of the class's own books, the spells it holds.
void window_object() {
    if (!player.object_kind_idx) return;
    if (cp_ptr->spell_book && k_info[player.object_kind_idx].tval == cp_ptr->spell_book) {
        show_book_spells(player.object_kind_idx);
        return;
    }
    object_type o;
    object_prep(&o, player.object_kind_idx);
    object_info_show(&o);
}
