// The game's one random number generator: a lagged additive table for play and a
// linear congruential value for replaying seeded sequences.
#pragma once

#include <cstdint>

constexpr int STATE_WORDS = 63;
constexpr int NORMAL_TABLE_SIZE = 256;
constexpr uint32_t RAND_DIV_MAX = 0x10000000;

extern bool Rand_quick;
extern uint32_t quick_value;
extern uint32_t state_table[STATE_WORDS];
extern uint16_t state_index;
extern uint32_t simple_seed;
extern bool simple_seeded;

// Entry i is 32768 * P(|Z| < (i + 1/2) / 64) for a standard normal Z, rounded.
extern const int16_t normal_table[NORMAL_TABLE_SIZE];

void Rand_state_init(uint32_t seed);
// Leaves quick mode and seeds the table: the start of a game's own sequence.
void Rand_start_normal(uint32_t seed);

// Uniform in 0..m-1; 0 when m <= 1. Any 32-bit m is allowed.
uint32_t Rand_div(uint32_t m);

int32_t rand_int(int32_t m);
int32_t randint(int32_t m);
int32_t rand_die(int32_t m);
int32_t rand_range(int32_t a, int32_t b);
int32_t rand_spread(int32_t a, int32_t d);
int32_t damroll(int32_t n, int32_t s);
int32_t maxroll(int32_t n, int32_t s);
int16_t Rand_normal(int32_t mean, int32_t spread);

// Draws from a private stream that leaves the game's sequence untouched.
uint32_t Rand_simple(uint32_t m);
