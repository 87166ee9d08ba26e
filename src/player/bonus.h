// Derived bonuses: the stat tables, the bonuses of race, class, equipment and conditions, and the light radius.
#pragma once

#include <cstdint>
#include <iterator>

#include "player/stats.h"

// Every stat table is indexed by stat_index of the value in use.
inline constexpr int16_t tab_int_device[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4,
                                             5, 5, 6, 6, 7, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// Indexes 0 to 4 give nothing, so low wisdom withholds the bonus but never turns it into a
// penalty.
inline constexpr int16_t tab_wis_save[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3,
                                           3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
// Starts later and ends lower than tab_int_disarm: the first gain comes at index 10 and the top is
// 10, against 19 for intelligence.
inline constexpr int16_t tab_dex_disarm[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 4, 4, 4, 4,
                                             5, 5, 5, 6, 6, 7, 8, 8, 8, 8, 8, 9, 9, 9, 9, 9, 10, 10, 10};
inline constexpr int16_t tab_int_disarm[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4,
                                             4, 5, 6, 7, 8, 9, 10, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 19, 19};
// The first four entries are penalties, so whatever holds a value from this table must be signed.
// Indexes 4 to 11 are neutral.
inline constexpr int16_t tab_dex_armour[] = {-4, -3, -2, -1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2,
                                             2, 3, 3, 3, 4, 5, 6, 7, 8, 9, 9, 10, 11, 12, 13, 14, 15, 15, 15};
// Indexes 4 to 12 are neutral, with penalties below and bonuses above. The last two steps add 2
// each instead of 1.
inline constexpr int16_t tab_str_damage[] = {-2, -2, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 2, 3, 3,
                                             3, 3, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20};
inline constexpr int16_t tab_dex_hit[] = {-3, -2, -2, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3,
                                          3, 4, 4, 4, 4, 5, 6, 7, 8, 9, 9, 10, 11, 12, 13, 14, 15, 15, 15};
// Neutral from index 4 to 14, a wider band than the 5 to 12 of tab_dex_hit, though both run from
// -3 to 15.
inline constexpr int16_t tab_str_hit[] = {-3, -2, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1,
                                          1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 15};
// Flat at 30 from index 20 upwards, so strength beyond that point gains nothing from this table.
inline constexpr int16_t tab_str_weight[] = {5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                             18, 19, 20, 22, 24, 26, 28, 30, 30, 30, 30, 30, 30,
                                             30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
inline constexpr int16_t tab_str_hold[] = {4,  5,  6,  7,  8,  10, 12, 14, 16, 18, 20, 22, 24,
                                           26, 28, 30, 30, 35, 40, 45, 50, 55, 60, 65, 70, 80,
                                           80, 80, 80, 80, 90, 90, 90, 90, 90, 100, 100, 100};
inline constexpr int16_t tab_str_dig[] = {0,  0,  1,  2,  3,  4,  4,  5,  5,  6,  6,  7,  7,
                                          8,  8,  9,  10, 12, 15, 20, 25, 30, 35, 40, 45, 50,
                                          55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 100, 100};
// Not for blows alone: throw_command adds 20 to this value to work out how far an item flies, so a
// change here also moves throwing ranges. Index 17 gives 40, which lets an item of weight 100 fly
// (40 + 20) * 10 / 100 = 6 grids.
inline constexpr int16_t tab_str_blow[] = {3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,
                                           16,  17,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110, 120,
                                           130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240};
inline constexpr int16_t tab_dex_blow[] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1,  1,  1,  1,  1,  1,  2,  2,  2,
                                           2, 3, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 20, 20};
// Hundredths of a hit point per player level, so fractions add up over levels. Index 15 holds 150,
// which at level 30 is 150 * 30 / 100 = 45 extra points in compute_hitpoints. Index 8 is neutral
// and lower ones take points away.
inline constexpr int16_t tab_con_hp[] = {-250, -150, -100, -75, -50, -25, -10, -5,  0,   5,   10,  25,  50,
                                         75,   100,  150,  175, 200, 225, 250, 275, 300, 350, 400, 450, 500,
                                         550,  600,  650,  700, 750, 800, 900, 1000, 1100, 1250, 1250, 1250};
// Hundredths of a spell per casting level, rounded to nearest in compute_spells. Index 5 holds 40,
// so three casting levels allow (120 + 50) / 100 = 1 spell and four allow (160 + 50) / 100 = 2.
inline constexpr int16_t tab_spell_study[] = {0,   0,   10,  20,  30,  40,  50,  60,  70,  80,  85,  90,  95,
                                              100, 105, 110, 115, 120, 130, 140, 150, 160, 170, 180, 190, 200,
                                              210, 220, 230, 240, 250, 250, 250, 250, 250, 250, 250, 250};
// Hundredths of a mana point per casting level, before the extra point and the cuts for gloves and
// armour. Index 20 holds 200, so 30 casting levels give 60.
inline constexpr int16_t tab_spell_mana[] = {0,   10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110, 120,
                                             130, 140, 150, 160, 170, 180, 190, 200, 225, 250, 300, 350, 400,
                                             450, 500, 550, 600, 650, 700, 750, 800, 800, 800, 800, 800};
// The arrays take their length from their initialisers, so a lost or extra entry would shift the
// later values and could let a clamped index read past the end. These checks stop the build on a
// wrong count, but two entries swapped by mistake still pass.
static_assert(std::size(tab_int_device) == STAT_TABLE_SIZE && std::size(tab_wis_save) == STAT_TABLE_SIZE);
static_assert(std::size(tab_dex_disarm) == STAT_TABLE_SIZE && std::size(tab_int_disarm) == STAT_TABLE_SIZE);
static_assert(std::size(tab_dex_armour) == STAT_TABLE_SIZE && std::size(tab_str_damage) == STAT_TABLE_SIZE);
static_assert(std::size(tab_dex_hit) == STAT_TABLE_SIZE && std::size(tab_str_hit) == STAT_TABLE_SIZE);
static_assert(std::size(tab_str_weight) == STAT_TABLE_SIZE && std::size(tab_str_hold) == STAT_TABLE_SIZE);
static_assert(std::size(tab_str_dig) == STAT_TABLE_SIZE && std::size(tab_str_blow) == STAT_TABLE_SIZE);
static_assert(std::size(tab_dex_blow) == STAT_TABLE_SIZE && std::size(tab_con_hp) == STAT_TABLE_SIZE);
static_assert(std::size(tab_spell_study) == STAT_TABLE_SIZE && std::size(tab_spell_mana) == STAT_TABLE_SIZE);

// Both indexes must lie in 0 to 11. The entries of tab_str_blow reach 240 and those of
// tab_dex_blow reach 20, so neither can serve as an index without being limited first.
constexpr int BLOW_INDEX_SIZE = 12;
// Blows by [strength index][dexterity index].
inline constexpr uint8_t blows_table[BLOW_INDEX_SIZE][BLOW_INDEX_SIZE] = {
    {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}, {1, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4}, {1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5},
    {1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5, 5}, {1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 5}, {2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 5, 6},
    {2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 5, 6}, {2, 3, 3, 4, 4, 4, 5, 5, 5, 5, 5, 6}, {3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6},
    {3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6}, {3, 3, 4, 4, 4, 4, 5, 5, 5, 6, 6, 6}, {3, 3, 4, 4, 4, 4, 5, 5, 6, 6, 6, 6},
};

// The weight limit in tenths of a pound: carrying more than half of it slows the player.
int weight_limit();
// The race's flags, with the fearlessness some classes earn at level 30.
void innate_flags(uint32_t *f1, uint32_t *f2, uint32_t *f3);

void compute_bonuses();
void compute_light();
// Reads player.stat_ind, player.lev and player.player_hp, so these must be up to date before the
// call.
void compute_hitpoints();
// Depends on the worn armour and gloves as well as on level and stat, so a change of equipment
// calls for it too.
void compute_mana();
// May change which spells are learned, not just the count still open for study.
void compute_spells();
