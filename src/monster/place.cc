// Choosing a monster race for a depth, and putting monsters and the player on the level.
#include "monster/place.h"

#include <algorithm>
#include <initializer_list>

#include "data/alloc.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "engine/game.h"
#include "foundation/random.h"
#include "monster/race_flags.h"
#include "player/player.h"

race_filter race_filter_hook;

namespace {
constexpr int OUT_OF_DEPTH_ODDS = 50;

// Index of a weighted draw over the prob3 weights of the first count entries.
int weighted_entry(int count, int32_t total) {
    int32_t value = rand_int(total);
    int i = 0;
    for (; i < count; ++i) {
        if (value < race_alloc[i].prob3) break;
        value -= race_alloc[i].prob3;
    }
    return i;
}
}  // namespace

int get_mon_num_prep() {
    for (int i = 0; i < race_alloc_count; ++i) {
        alloc_table_entry &e = race_alloc[i];
        e.prob2 = (!race_filter_hook || race_filter_hook(e.index)) ? e.prob1 : 0;
    }
    return 0;
}

int16_t get_mon_num(int level) {
    if (level > 0) {
        for (int n = 0; n < 2; ++n) {
            if (rand_int(OUT_OF_DEPTH_ODDS) == 0) level += std::min(level / 4 + 2, 5);
        }
    }
    int32_t total = 0;
    int count = 0;
    for (; count < race_alloc_count; ++count) {
        alloc_table_entry &e = race_alloc[count];
        if (e.level > level) break;
        e.prob3 = 0;
        if (level > 0 && e.level == 0) continue;
        const monster_race &race = mr_info[e.index];
        if ((race.flags1 & RF1_UNIQUE) && race.cur_num >= race.max_num) continue;
        if ((race.flags1 & RF1_FORCE_DEPTH) && race.level > player.depth) continue;
        e.prob3 = e.prob2;
        total += e.prob3;
    }
    if (total <= 0) return 0;

    int chosen = weighted_entry(count, total);
    int32_t p = rand_int(100);
    for (int32_t odds : {60, 10}) {
        if (p >= odds) break;
        int other = weighted_entry(count, total);
        if (race_alloc[other].level >= race_alloc[chosen].level) chosen = other;
    }
    return race_alloc[chosen].index;
}

bool player_place(int y, int x) {
    if (grid_monster[y][x] != 0) return false;
    player.py = static_cast<int16_t>(y);
    player.px = static_cast<int16_t>(x);
    grid_monster[y][x] = -1;
    return true;
}

// Places nothing yet: the monster records and their placement come with the monster lifecycle.
bool place_monster_aux(int y, int x, int r_idx, bool sleep, bool group) { return false; }

bool place_monster(int y, int x, bool sleep, bool group) {
    int r_idx = get_mon_num(monster_alloc_level);
    if (!r_idx) return false;
    return place_monster_aux(y, x, r_idx, sleep, group);
}

// Places nothing yet: the search for a grid comes with the monster lifecycle.
bool alloc_monster(int distance, bool sleep) { return false; }
