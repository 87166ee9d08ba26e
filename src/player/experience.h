// Experience and levels: the level table, gaining, losing and restoring experience.
#pragma once

#include <cstdint>
#include <iterator>

#include "player/player.h"

constexpr int32_t PY_MAX_EXP = 99999999;

// Base experience to reach level k + 2; scaled by the player's experience factor.
inline constexpr int32_t player_exp[] = {
    10,      25,      45,      70,      100,     140,     200,     280,     380,     500,
    650,     850,     1100,    1400,    1800,    2300,    2900,    3600,    4400,    5400,
    6800,    8400,    10200,   12500,   17500,   25000,   35000,   50000,   75000,   100000,
    150000,  200000,  275000,  350000,  450000,  550000,  700000,  850000,  1000000, 1250000,
    1500000, 1800000, 2100000, 2400000, 2700000, 3000000, 3500000, 4000000, 4500000, 5000000,
};
static_assert(std::size(player_exp) == PY_MAX_LEVEL);

// Experience needed to reach level lev + 1.
int32_t exp_for_level(int lev);
void check_experience();
void gain_exp(int32_t amount);
void lose_exp(int32_t amount);
bool restore_level();
