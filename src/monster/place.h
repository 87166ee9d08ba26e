// Choosing a monster race for a depth, and putting monsters and the player on the level:
// single monsters, groups, escorts, new arrivals, summons and offspring.
#pragma once

#include <cstdint>

struct monster_type;

constexpr int GROUP_SIZE_MAX = 32;

// Accepts or refuses a race for the next draws; nullptr accepts every race.
using race_filter = bool (*)(int r_idx);
extern race_filter race_filter_hook;

// What the race filters of escorts and summons compare with.
extern int16_t escort_leader_race;
extern int summon_kind;
extern char summon_kin_char;  // the caster's symbol, for SUMMON_KIN

// Kinds of summons; 0 accepts every race.
enum : int {
    SUMMON_ANIMAL = 11,
    SUMMON_SPIDER = 12,
    SUMMON_HOUND = 13,
    SUMMON_HYDRA = 14,
    SUMMON_ANGEL = 15,
    SUMMON_DEMON = 16,
    SUMMON_UNDEAD = 17,
    SUMMON_DRAGON = 18,
    SUMMON_HI_DEMON = 26,
    SUMMON_HI_UNDEAD = 27,
    SUMMON_HI_DRAGON = 28,
    SUMMON_WRAITH = 31,
    SUMMON_UNIQUE = 32,
    SUMMON_KIN = 33,
};

// Applies race_filter_hook to the allocation table; always 0.
int get_mon_num_prep();
// A race for the level, or 0 when none may be drawn.
int16_t get_mon_num(int level);

// Puts a prepared record on the map; its slot, or 0.
int monster_place(int y, int x, const monster_type *n);
// Puts the player on an empty grid.
bool player_place(int y, int x);
// One monster of the race, and with group its friends and escorts; true when the first one was placed.
bool place_monster_aux(int y, int x, int r_idx, bool sleep, bool group);
// A race drawn at monster_alloc_level, placed with place_monster_aux.
bool place_monster(int y, int x, bool sleep, bool group);
// A random race on a random empty floor grid farther than distance from the player.
bool alloc_monster(int distance, bool sleep);
// A monster of the summon kind near (y, x), chosen for the level and the player's depth.
bool summon_specific(int y, int x, int level, int kind);
// An offspring of the monster on a grid next to it.
bool multiply_monster(int m_idx);
