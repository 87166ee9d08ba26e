// The game's one random number generator: a lagged additive table for play and a
// linear congruential value for replaying seeded sequences.
#include "foundation/random.h"

#include "foundation/clock.h"

// Draws random numbers from one of two generators, chosen by Rand_quick: a congruential step on
// quick_value or an additive walk round state_table. Rand_div turns their raw output into an
// unbiased number below m, and the range, dice and normal functions build on the same draws. The
// state is global and each raw draw advances it, so adding, dropping or reordering draws changes a
// replayed sequence. The table starts as zeros and would yield only zeros, so it must be seeded
// before quick mode is left.
bool Rand_quick = true;
uint32_t quick_value = 0;
uint32_t state_table[STATE_WORDS];
uint16_t state_index = 0;
uint32_t simple_seed = 0;
bool simple_seeded = false;

const int16_t normal_table[NORMAL_TABLE_SIZE] = {
    204, 613, 1021, 1429, 1837, 2244, 2651, 3057, 3462, 3867, 4270, 4673,
    5074, 5474, 5873, 6271, 6667, 7061, 7454, 7845, 8234, 8621, 9006, 9389,
    9769, 10148, 10524, 10898, 11269, 11638, 12004, 12367, 12728, 13085, 13440, 13792,
    14141, 14486, 14829, 15168, 15504, 15837, 16166, 16492, 16815, 17134, 17449, 17761,
    18069, 18374, 18675, 18973, 19266, 19556, 19842, 20125, 20403, 20678, 20949, 21216,
    21479, 21739, 21994, 22246, 22494, 22738, 22978, 23214, 23446, 23675, 23899, 24120,
    24337, 24550, 24760, 24965, 25167, 25365, 25559, 25750, 25937, 26121, 26300, 26477,
    26649, 26818, 26984, 27146, 27305, 27460, 27612, 27761, 27906, 28048, 28187, 28323,
    28456, 28585, 28712, 28835, 28956, 29073, 29188, 29300, 29409, 29515, 29619, 29720,
    29818, 29914, 30007, 30098, 30187, 30273, 30356, 30437, 30516, 30593, 30668, 30740,
    30811, 30879, 30946, 31010, 31073, 31133, 31192, 31249, 31304, 31358, 31410, 31460,
    31509, 31556, 31602, 31646, 31689, 31730, 31770, 31809, 31846, 31882, 31917, 31950,
    31983, 32014, 32045, 32074, 32102, 32129, 32155, 32181, 32205, 32228, 32251, 32273,
    32294, 32314, 32333, 32352, 32370, 32387, 32404, 32420, 32435, 32450, 32464, 32477,
    32491, 32503, 32515, 32527, 32538, 32548, 32558, 32568, 32577, 32586, 32595, 32603,
    32611, 32618, 32625, 32632, 32639, 32645, 32651, 32657, 32662, 32667, 32672, 32677,
    32682, 32686, 32690, 32694, 32698, 32702, 32705, 32708, 32711, 32714, 32717, 32720,
    32722, 32725, 32727, 32729, 32731, 32733, 32735, 32737, 32739, 32740, 32742, 32743,
    32744, 32746, 32747, 32748, 32749, 32750, 32751, 32752, 32753, 32754, 32755, 32756,
    32756, 32757, 32758, 32758, 32759, 32759, 32760, 32760, 32761, 32761, 32762, 32762,
    32762, 32763, 32763, 32763, 32764, 32764, 32764, 32764, 32765, 32765, 32765, 32765,
    32765, 32766, 32766, 32766,
};
static_assert(sizeof(normal_table) / sizeof(normal_table[0]) == NORMAL_TABLE_SIZE);

namespace {

constexpr uint32_t LCG_MULTIPLIER = 1103515245;
constexpr uint32_t LCG_INCREMENT = 12345;

// Adds the current word to the next one, wrapping from index 62 to 0, and returns the sum modulo
// 2^32.
uint32_t table_step() {
    uint16_t j = (state_index + 1 == STATE_WORDS) ? 0 : state_index + 1;
    state_table[j] += state_table[state_index];
    state_index = j;
    return state_table[j];
}

uint32_t next_value() {
    if (Rand_quick) {
        quick_value = quick_value * LCG_MULTIPLIER + LCG_INCREMENT;
        return quick_value;
    }
    return table_step();
}

// The shift drops the weak low bits and leaves a 28-bit value, which is split into m buckets of d
// values. For m = 6, d is 44739242 and the last 4 values fall in a seventh bucket, so they are
// drawn again.
uint32_t draw_below(uint32_t m) {  // m in 2..RAND_DIV_MAX
    uint32_t d = RAND_DIV_MAX / m;
    uint32_t r;
    do {
        r = (next_value() >> 4) / d;
    } while (r >= m);
    return r;
}

// Two 16-bit draws, high half first, make one uniform 32-bit value.
uint32_t draw_32() {
    // The high half needs its own statement: the operands of | have no fixed order of evaluation,
    // and replays depend on it.
    uint32_t high = draw_below(0x10000);
    return high << 16 | draw_below(0x10000);
}

// Rejection below the largest multiple of m keeps the result unbiased.
uint32_t draw_wide(uint32_t m) {
    // For m = 2^31 the limit is 2^32 itself, which needs 64 bits.
    uint64_t limit = (uint64_t{1} << 32) / m * m;
    uint32_t r;
    do {
        r = draw_32();
    } while (r >= limit);
    return r % m;
}

// Widths are taken in 64 bits so that no range of 32-bit bounds overflows.
int64_t draw_width(int64_t width) {
    if (width <= 1) return 0;
    if (width > UINT32_MAX) return draw_32();  // a..b spanning the whole 32-bit range
    return Rand_div(static_cast<uint32_t>(width));
}

}  // namespace

void Rand_state_init(uint32_t seed) {
    state_table[0] = seed;
    for (int i = 1; i < STATE_WORDS; ++i) state_table[i] = state_table[i - 1] * LCG_MULTIPLIER + LCG_INCREMENT;
    // Ten full rounds mix the seed through the table and bring state_index back to where it was,
    // so the sequence depends on that index as well as on the seed.
    for (int i = 0; i < STATE_WORDS * 10; ++i) table_step();
}

void Rand_start_normal(uint32_t seed) {
    Rand_quick = false;
    Rand_state_init(seed);
}

uint32_t Rand_div(uint32_t m) {
    if (m <= 1) return 0;
    // draw_below has only 28 bits to share out, so a larger m needs the 32-bit draw.
    if (m > RAND_DIV_MAX) return draw_wide(m);
    return draw_below(m);
}

int32_t rand_int(int32_t m) { return static_cast<int32_t>(draw_width(m)); }

int32_t randint(int32_t m) { return static_cast<int32_t>(draw_width(m) + 1); }

int32_t rand_die(int32_t m) { return randint(m); }

// Both ends are included. When b is below a the width is not positive, and a comes back without a
// draw.
int32_t rand_range(int32_t a, int32_t b) {
    return static_cast<int32_t>(a + draw_width(int64_t{b} - a + 1));
}

// Uniform from a - d to a + d: for 10 and 3 the width is 7, giving 7 to 13.
int32_t rand_spread(int32_t a, int32_t d) {
    return static_cast<int32_t>(a + draw_width(2 * int64_t{d} + 1) - d);
}

int32_t damroll(int32_t n, int32_t s) {
    if (s <= 0) return 0;
    int32_t sum = 0;
    // Each die is drawn on its own, so 3 dice of 6 sides give 3 to 18 with the middle sums
    // likelier.
    for (int32_t i = 0; i < n; ++i) sum += static_cast<int32_t>(Rand_div(static_cast<uint32_t>(s)) + 1);
    return sum;
}

int32_t maxroll(int32_t n, int32_t s) { return n * s; }

// The search finds the first entry not below t, and its index is the distance from the mean in
// 64ths of spread. With mean 100, spread 10 and t = 20000, l is 55 and the offset 550 / 64 = 8,
// giving 92 or 108. A t of 32767 passes the whole table, so l is 256 and the offset is four
// spreads, the largest possible.
int16_t Rand_normal(int32_t mean, int32_t spread) {
    if (spread < 1) return static_cast<int16_t>(mean);
    int32_t t = rand_int(32768);
    int l = 0, h = NORMAL_TABLE_SIZE;
    while (l < h) {
        int m = (l + h) / 2;
        if (normal_table[m] < t) l = m + 1;
        else h = m;
    }
    int32_t offset = static_cast<int32_t>(int64_t{spread} * l / 64);
    if (rand_int(100) < 50) return static_cast<int16_t>(mean - offset);
    return static_cast<int16_t>(mean + offset);
}

// Borrows quick mode, whose only state is quick_value, and puts both globals back afterwards. The
// private stream starts from the clock and then continues from simple_seed.
uint32_t Rand_simple(uint32_t m) {
    bool saved_quick = Rand_quick;
    uint32_t saved_value = quick_value;
    Rand_quick = true;
    if (simple_seeded) {
        quick_value = simple_seed;
    } else {
        quick_value = static_cast<uint32_t>(clock_now());
        simple_seeded = true;
    }
    uint32_t result = Rand_div(m);
    simple_seed = quick_value;
    Rand_quick = saved_quick;
    quick_value = saved_value;
    return result;
}
