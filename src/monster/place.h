// Choosing a monster race for a depth, and putting monsters and the player on the level.
#pragma once

#include <cstdint>

// Accepts or refuses a race for the next draws; nullptr accepts every race.
using race_filter = bool (*)(int r_idx);
extern race_filter race_filter_hook;

// Applies race_filter_hook to the allocation table; always 0.
int get_mon_num_prep();
// A race for the level, or 0 when none may be drawn.
int16_t get_mon_num(int level);

// Puts the player on an empty grid.
bool player_place(int y, int x);
bool place_monster_aux(int y, int x, int r_idx, bool sleep, bool group);
// A race drawn at monster_alloc_level, placed with place_monster_aux.
bool place_monster(int y, int x, bool sleep, bool group);
// A random race on a random empty floor grid farther than distance from the player.
bool alloc_monster(int distance, bool sleep);
