// The grid test level with room for more races and monsters: races made to order with their names,
// an allocation table built from them, the lore, and a recording main terminal for names and messages.
#include "monster/monster_fixture.h"

#include <algorithm>
#include <cstring>

#include "data/game_state.h"
#include "dungeon/cave.h"
#include "dungeon/generate.h"
#include "engine/game_turn.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "term/message.h"
#include "term/options.h"

// Points the game's global monster tables at arrays inside the fixture, so that tests can fill
// them freely, and sets them back afterwards. SetUp runs the base fixture first, then installs
// empty tables, a recording terminal and a fixed random seed. Tests add races with add_race and,
// where races are to be drawn by level, call build_alloc after the last one, since it lists only
// the races known by then.
void monster_test::SetUp() {
    cave_test::SetUp();
    screen = new recording_term();
    saved_main = term_list[0];
    term_list[0] = &screen->t;
    term_list[0]->map_row_offset = term_list[0]->map_col_offset = 0;
    // Keeps a full message line from waiting for a key press.
    op_ptr->opt[OPT_auto_more] = true;
    saved_generated = game_generated;
    game_generated = true;  // messages are logged

    race_table[0] = races[0];
    mr_info = race_table;
    mr_name = name_heap;
    test_limits.max_monster_races = MAX_RACES;
    test_limits.max_monsters = MAX_MONSTERS;
    mon_list = mon_table;
    lore_list = lore_table;
    saved_alloc = race_alloc;
    saved_alloc_count = race_alloc_count;
    race_alloc = alloc_table;
    race_alloc_count = 0;
    race_filter_hook = nullptr;
    // Slot 0 is never a monster, so an empty list has mon_max 1.
    mon_max = 1;
    mon_cnt = breeder_count = 0;
    level_rating = 0;
    monster_alloc_level = 1;
    shimmer_pending = repair_nice_pending = false;
    saved_quick = Rand_quick;
    state_index = 0;
    Rand_start_normal(1234);
}

void monster_test::TearDown() {
    Rand_quick = saved_quick;
    race_alloc = saved_alloc;
    race_alloc_count = saved_alloc_count;
    race_filter_hook = nullptr;
    lore_list = nullptr;
    mon_cnt = breeder_count = 0;
    level_rating = 0;
    message_mark_read();
    game_generated = saved_generated;
    // The old terminal goes back before the recording one is deleted, so term_list never points at
    // freed memory.
    term_list[0] = saved_main;
    delete screen;
    cave_test::TearDown();
}

int monster_test::add_race(const char *jp_name, char symbol, int level, uint32_t flags1, uint32_t flags2,
                           uint32_t flags3) {
    int r = race_count++;
    monster_race &race = race_table[r];
    // Both names share one offset into name_heap, and name_end moves past the end mark.
    race.name = race.jp_name = static_cast<uint32_t>(name_end);
    std::strcpy(name_heap + name_end, jp_name);
    name_end += static_cast<int>(std::strlen(jp_name)) + 1;
    race.d_char = race.x_char = symbol;
    race.d_attr = race.x_attr = TERM_GREEN;
    race.level = static_cast<uint8_t>(level);
    race.rarity = 1;
    race.hdice = 2;
    race.hside = 4;
    race.speed = 110;
    race.flags1 = flags1;
    race.flags2 = flags2;
    race.flags3 = flags3;
    race.max_num = (flags1 & RF1_UNIQUE) ? 1 : 100;
    return r;
}

void monster_test::build_alloc() {
    race_alloc_count = 0;
    for (int r = 1; r < race_count; ++r) {
        if (!race_table[r].rarity) continue;
        alloc_table_entry &e = alloc_table[race_alloc_count++];
        e.index = static_cast<int16_t>(r);
        e.level = race_table[r].level;
        // The rarer the race, the smaller its share: rarity 1 gives 100, rarity 3 gives 33. Rarity
        // 0 was skipped above, which also avoids dividing by zero.
        e.prob1 = e.prob2 = e.prob3 = static_cast<uint8_t>(100 / race_table[r].rarity);
        e.limited = race_table[r].flags1 & (RF1_UNIQUE | RF1_FORCE_DEPTH);
    }
    // Must be stable: entries were added by index, and races of equal level keep that order.
    std::stable_sort(alloc_table, alloc_table + race_alloc_count,
                     [](const alloc_table_entry &a, const alloc_table_entry &b) { return a.level < b.level; });
}

int monster_test::count_on_grid(int r_idx) {
    int n = 0;
    for (int y = 0; y < DUNGEON_ROWS; ++y) {
        for (int x = 0; x < DUNGEON_COLS; ++x) {
            int m = grid_monster[y][x];
            // Leaves out empty grids, 0, and the player's, -1.
            if (m > 0 && mon_list[m].r_idx == r_idx) ++n;
        }
    }
    return n;
}

std::string monster_test::last_message() { return messages_count() ? message_text(0) : ""; }
