// The six statistics: their scale, the table index, gain, loss and restoration with their messages.
#include "player/stats.h"

#include <iterator>

#include "foundation/format.h"
#include "foundation/random.h"
#include "player/player.h"
#include "term/message.h"

namespace {

// Keeps the six statistics on a scale where 3-18 are plain points and higher values are
// percentiles above 18. The lower functions change player.stat_cur and player.stat_max and ask for
// a bonus update when something changed; the do_ functions wrap them with messages and sustain
// checks. Gains and losses are random, and differ in kind on either side of 18. The current value
// is kept from rising above the maximum, so restoring is a plain copy. The word tables are indexed
// by statistic number.
constexpr const char *stat_names[] = {"腕力", "知能", "賢さ", "器用さ", "耐久力", "魅力"};
constexpr const char *gain_words[] = {"強く", "知的に", "賢く", "器用に", "健康に", "美しく"};
constexpr const char *loss_words[] = {"弱く", "無知に", "愚かに", "不器用に", "不健康に", "醜く"};
// Member pointers let do_dec_stat look up a sustain by number instead of switching over six
// fields; the order must match the other tables.
constexpr bool player_type::*sustains[] = {&player_type::sustain_str, &player_type::sustain_int,
                                           &player_type::sustain_wis, &player_type::sustain_dex,
                                           &player_type::sustain_con, &player_type::sustain_chr};
// These check the lengths only; the order of entries has to be kept by hand.
static_assert(std::size(stat_names) == A_MAX && std::size(gain_words) == A_MAX);
static_assert(std::size(loss_words) == A_MAX && std::size(sustains) == A_MAX);

// One drain of a stored value; the caller keeps values of 3 and below untouched.
int drained(int v, int amount) {
    if (v > 18) {
        // From 19 upwards this is at least 1, so randint has a valid range. At 118 it is 26: the
        // roll gives 27-52, and an amount of 10 scales that to 2-5, which the minimum of 5 lifts
        // to 5.
        int loss = v / 4 - 3;
        loss = amount * (randint(loss) + loss) / 100;
        if (loss < amount / 2) loss = amount / 2;
        v -= loss;
        // A drain that overshoots stops at 18, or at 17 when the amount is above 20.
        if (v < 18) v = amount <= 20 ? 18 : 17;
    } else {
        // Plain points go by thresholds: an amount of 10 takes 1, 25 takes 2, 60 takes 3 and 95
        // takes 4.
        v -= 1 + (amount > 20) + (amount > 50) + (amount > 90);
    }
    return v < 3 ? 3 : v;
}

bool valid(int stat) { return stat >= 0 && stat < A_MAX; }

}  // namespace

// One index per point up to 18, then one per ten percentiles: 18 to 27 give 15, 28 gives 16, 118
// gives 25, and 238 or more gives 37.
int stat_index(int value) {
    if (value < 3) return 0;
    if (value <= 18) return value - 3;
    if (value <= 237) return (value - 18) / 10 + 15;
    return 37;
}

// The sign of steps decides which loop runs. Going up, 17 by three steps becomes 18, 28, 38. Going
// down, 19-27 snap to 18 first, so 23 by two steps becomes 17, and 3 is the floor.
int modify_stat(int value, int steps) {
    for (int i = 0; i < steps; ++i) value += value >= 18 ? 10 : 1;
    for (int i = 0; i > steps; --i) {
        if (value >= 28) {
            value -= 10;
        } else if (value > 18) {
            value = 18;
        } else if (value > 3) {
            value -= 1;
        }
    }
    return value;
}

void format_stat(char *buffer, int size, int value) {
    // The percentile part, meaningful only above 18. The branches keep the width at six: 117
    // prints as 18/99, 118 as 18/100, and 1018 or more as stars.
    int b = value - 18;
    if (value <= 18) {
        format_into(buffer, size, "    %2d", value);
    } else if (b < 100) {
        format_into(buffer, size, " 18/%02d", b);
    } else if (b < 1000) {
        format_into(buffer, size, "18/%03d", b);
    } else {
        format_into(buffer, size, "18/%3s", "***");
    }
}

bool inc_stat(int stat) {
    if (!valid(stat)) return false;
    int old = player.stat_cur[stat], v = old;
    if (v >= STAT_GAIN_LIMIT) return false;
    if (v < 18) {
        // Rolls of 75-99, a quarter of them, give two points, so 17 can jump to 19, which is
        // 18/01.
        v += rand_int(100) > 74 ? 2 : 1;
    } else if (v < 116) {
        // The gain shrinks near the limit: from 18 g is 26 and the gain 14-39, from 108 g is 4 and
        // the gain 3-6. The cap of 117 leaves the last point to the branch below.
        int g = ((STAT_GAIN_LIMIT - v) / 2 + 3) / 2;
        v += randint(g) + g / 2;
        if (v > 117) v = 117;
    } else {
        v += 1;
    }
    // Crossing from 17 past 18 mixes both scales, so it is reported as one point and the
    // percentile reached.
    if (old == 17 && v > 18) {
        msg_print_fmt("%sが 1/%02d 上がった！", stat_names[stat], v - 18);
    } else if (v <= 18) {
        msg_print_fmt("%sが %d 上がった！", stat_names[stat], v - old);
    } else {
        msg_print_fmt("%sが 0/%02d 上がった！", stat_names[stat], v - old);
    }
    player.stat_cur[stat] = static_cast<int16_t>(v);
    if (player.stat_max[stat] < v) player.stat_max[stat] = static_cast<int16_t>(v);
    player.update |= PU_BONUS;
    return true;
}

bool dec_stat(int stat, int amount, bool permanent) {
    if (!valid(stat)) return false;
    int cur = player.stat_cur[stat], max = player.stat_max[stat];
    // Noted before draining, because the two values get separate random rolls. An undamaged
    // statistic must stay undamaged after a permanent loss, so the maximum then takes the current
    // value.
    bool same = cur == max;
    if (cur > 3) cur = drained(cur, amount);
    if (permanent && max > 3) {
        max = drained(max, amount);
        if (same || max < cur) max = cur;
    }
    // False means nothing moved, as when both values already stand at 3; callers use it to stay
    // silent.
    if (cur == player.stat_cur[stat] && max == player.stat_max[stat]) return false;
    player.stat_cur[stat] = static_cast<int16_t>(cur);
    player.stat_max[stat] = static_cast<int16_t>(max);
    player.update |= PU_BONUS;
    return true;
}

bool res_stat(int stat) {
    if (!valid(stat) || player.stat_cur[stat] == player.stat_max[stat]) return false;
    player.stat_cur[stat] = player.stat_max[stat];
    player.update |= PU_BONUS;
    return true;
}

bool do_dec_stat(int stat) {
    if (!valid(stat)) return false;
    if (player.*sustains[stat]) {
        msg_print_fmt("一瞬とても%sなった気がしたが、気のせいだったようだ。", loss_words[stat]);
        // A sustained statistic loses nothing, but the player felt the attempt, so it counts as
        // noticed.
        return true;
    }
    if (!dec_stat(stat, 10, false)) return false;
    message_fmt(MSG_DRAIN_STAT, 0, "ひどく%sなった気がする。", loss_words[stat]);
    return true;
}

bool do_res_stat(int stat) {
    if (!res_stat(stat)) return false;
    msg_print_fmt("元通りに%sなった気がする。", gain_words[stat]);
    return true;
}

bool do_inc_stat(int stat) {
    // Restoring comes first so the gain builds on the full value. At the limit inc_stat refuses,
    // and the restoration alone is reported if there was one.
    bool restored = res_stat(stat);
    if (inc_stat(stat)) {
        msg_print_fmt("君はとても%sなった！", gain_words[stat]);
        return true;
    }
    if (!restored) return false;
    msg_print_fmt("元通りに%sなった気がする。", gain_words[stat]);
    return true;
}
