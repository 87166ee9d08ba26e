// The monster-list sub-window: the races of the monsters in sight, with their looks and numbers.
#include "monster/monster_window.h"

#include <vector>

#include "data/records.h"
#include "dungeon/map_display.h"
#include "foundation/format.h"
#include "monster/monster.h"
#include "player/player.h"
#include "term/options.h"
#include "term/term.h"

// Lists each race in sight once, with its number, in two passes over the monster list. The first
// counts visible monsters by race; the second prints a race at its first visible monster, so rows
// follow slot order. Races beyond the window's height are left out.
void display_monster_list() {
    int width, height;
    Term_get_size(&width, &height);

    std::vector<int> seen(limits->max_monster_races, 0);
    for (int i = 1; i < mon_max; ++i) {
        const monster_type &m = mon_list[i];
        if (m.r_idx && m.ml) ++seen[m.r_idx];
    }

    int row = 0;
    for (int i = 1; i < mon_max && row < height; ++i) {
        const monster_type &m = mon_list[i];
        if (!m.r_idx || !m.ml || !seen[m.r_idx]) continue;
        const monster_race &race = mr_info[m.r_idx];
        Term_erase_span(0, row, 255);
        Term_move_to(0, row);
        Term_add_text(-1, TERM_WHITE, mr_name + (op_ptr->opt[OPT_english_monster] ? race.name : race.jp_name));
        Term_add_text(-1, TERM_WHITE, " ('");
        Term_add_char(race.d_attr, race.d_char);
        Term_add_text(-1, TERM_WHITE, "')/('");
        Term_add_char(race.x_attr, race.x_char);
        if (use_bigtile) {
            if (race.x_attr & ATTR_PICTURE) Term_add_char(WIDE_FILLER, static_cast<char>(WIDE_FILLER));
            else Term_add_char(TERM_WHITE, ' ');
        }
        Term_add_text(-1, TERM_WHITE, "'):");
        Term_add_text(-1, TERM_WHITE, format_shared("[%d]", seen[m.r_idx]));
        // Zero marks the race as printed. With one race in slots 3 and 7 and another in 5, slot 3
        // prints [2], slot 5 prints [1] and slot 7 is skipped.
        seen[m.r_idx] = 0;
        ++row;
    }
    // Blanks rows left over from a longer list.
    for (; row < height; ++row) Term_erase_span(0, row, 255);
}
