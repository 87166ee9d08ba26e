// Choosing a monster race for a depth, and putting monsters and the player on the level:
// single monsters, groups, escorts, new arrivals, summons and offspring.
#include "monster/place.h"

#include <algorithm>
#include <initializer_list>

#include "data/alloc.h"
#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/generate.h"
#include "dungeon/panel.h"
#include "dungeon/sight.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "player/energy.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"

// Draws monster races from a weighted table and turns them into monsters on the map. A request
// picks a race with get_mon_num, passes through place_monster_aux for the first monster and its
// company, is vetted and rolled up in place_one_monster, and ends in monster_place, which claims a
// slot and marks the grid. Escorts and summons narrow the draw through the shared race_filter_hook
// and the prob2 column. After any change to the hook, get_mon_num_prep must run before the next
// get_mon_num, or the draw still uses the old weights.
race_filter race_filter_hook;
int16_t escort_leader_race;
int summon_kind;
char summon_kin_char;

namespace {
constexpr int OUT_OF_DEPTH_ODDS = 50;
constexpr int ESCORT_TRIES = 50;
constexpr int ALLOC_TRIES = 9999;
constexpr int SUMMON_TRIES = 20;
constexpr int SUMMON_NEAR_TRIES = 15;  // at distance 1; the rest at distance 2
constexpr int BREED_TRIES = 18;

// Index of a weighted draw over the prob3 weights of the first count entries.
int weighted_entry(int count, int32_t total) {
    // Walks the table, taking each weight off the value until it falls inside one. With weights 5,
    // 0, 3 and a value of 6, the first leaves 1, the zero weight cannot match, and index 2 is
    // returned. The total must be positive and equal the sum of these prob3 weights, or the walk
    // can run to count, which is no valid entry.
    int32_t value = rand_int(total);
    int i = 0;
    for (; i < count; ++i) {
        if (value < race_alloc[i].prob3) break;
        value -= race_alloc[i].prob3;
    }
    return i;
}

// Neither a wall nor holding a monster or the player.
bool grid_empty(int y, int x) { return in_bounds(y, x) && !(grid_flags[y][x] & GRID_WALL) && !grid_monster[y][x]; }

// Plain floor with nothing on it.
bool grid_naked(int y, int x) {
    return grid_terrain[y][x] == TERRAIN_FLOOR && !grid_object[y][x] && !grid_monster[y][x];
}

const char *race_name(const monster_race &race) {
    return mr_name + (op_ptr->opt[OPT_english_monster] ? race.name : race.jp_name);
}

// A race drawn for the level with the filter in force, the table restored afterwards.
int16_t draw_filtered(race_filter filter, int level) {
    // The filter only acts through prob2, so the table is rebuilt before the draw and again once
    // the hook is cleared. Without the second rebuild, later ordinary draws would still be limited
    // to this filter's races.
    race_filter_hook = filter;
    get_mon_num_prep();
    int16_t r_idx = get_mon_num(level);
    race_filter_hook = nullptr;
    get_mon_num_prep();
    return r_idx;
}

bool place_one_monster(int y, int x, int r_idx, bool sleep) {
    if (!in_bounds(y, x)) return false;
    if (!grid_empty(y, x)) return false;
    if (grid_terrain[y][x] == TERRAIN_GLYPH) return false;
    // Race 0 stands for "no race", the value get_mon_num returns when nothing can be drawn, so it
    // is refused along with indexes past the table.
    if (r_idx <= 0 || r_idx >= limits->max_monster_races) return false;
    const monster_race &race = mr_info[r_idx];
    if (!race.name) return false;
    bool unique = race.flags1 & RF1_UNIQUE;
    // Stops a second copy of a unique already on the level, and with max_num at 0 it refuses the
    // race even when none is present.
    if (unique && race.cur_num >= race.max_num) return false;
    if ((race.flags1 & RF1_FORCE_DEPTH) && race.level > player.depth) return false;

    bool hear = op_ptr->opt[OPT_cheat_hear];
    // Each level beyond the player's depth raises the level rating by one, or by two for a unique:
    // a level 30 race at depth 20 adds 10, or 20 if unique.
    if (race.level > player.depth) {
        int beyond = race.level - player.depth;
        level_rating = static_cast<int16_t>(level_rating + (unique ? 2 * beyond : beyond));
        if (hear)
            msg_print(format_shared(unique ? "深層のユニーク・モンスター (%s)。" : "深層のモンスター (%s)。",
                                    race_name(race)));
    } else if (unique && hear) {
        msg_print(format_shared("ユニーク・モンスター (%s)。", race_name(race)));
    }

    monster_type n{};
    n.r_idx = static_cast<int16_t>(r_idx);
    // A sleep value of 10 gives a counter from 21 to 120. A race with sleep 0 starts awake even
    // when the caller asks for sleepers.
    if (sleep && race.sleep) {
        int s = race.sleep;
        n.csleep = static_cast<int16_t>(std::min(2 * s + randint(10 * s), 32767));
    }
    int32_t hp = (race.flags1 & RF1_FORCE_MAXHP) ? maxroll(race.hdice, race.hside) : damroll(race.hdice, race.hside);
    n.maxhp = n.hp = static_cast<int16_t>(std::min<int32_t>(hp, 32767));  // 255d255 would overflow
    int speed = race.speed;
    // Uniques keep their exact speed; others vary around it by a tenth of the energy that speed
    // yields. The clamp keeps the result within the unsigned byte it is stored in.
    if (!unique) {
        int e = energy_for_speed(speed) / 10;
        if (e) speed = std::clamp<int32_t>(rand_spread(speed, e), 0, 255);
    }
    n.mspeed = static_cast<uint8_t>(speed);
    n.energy = static_cast<uint8_t>(rand_int(100));
    if (race.flags1 & RF1_FORCE_SLEEP) {
        n.mflag |= MFLAG_NICE;
        repair_nice_pending = true;
    }
    return monster_place(y, x, &n) != 0;
}

// Friends of the race around the first one, breadth first from its grid.
void place_friends_group(int y, int x, int r_idx, bool sleep) {
    const monster_race &race = mr_info[r_idx];
    // The size is 1 to 13, plus a bonus when the race is shallower than the player's depth or
    // minus a penalty when it is deeper. A level 5 race at depth 20 gains 1 to 15, capped at 12,
    // so at most 25 stand together. The lower clamp matters for deep races, whose sum can fall
    // below 1; a total of 1 means the first monster stays alone.
    int total = randint(13);
    int extra = 0;
    if (race.level > player.depth) extra = -randint(race.level - player.depth);
    else if (race.level < player.depth) extra = randint(player.depth - race.level);
    total += std::min(extra, 12);
    total = std::clamp(total, 1, GROUP_SIZE_MAX);

    // place_one_monster raises the rating for each out-of-depth monster it places. Restoring the
    // old value keeps the companions from adding to it, so only the first monster counts.
    int16_t old_rating = level_rating;
    static constexpr int steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    int ys[GROUP_SIZE_MAX], xs[GROUP_SIZE_MAX];
    int count = 1;
    ys[0] = y;
    xs[0] = x;
    // The coordinate arrays act as a queue: n reads grids whose neighbours are still to be tried,
    // count appends each new monster. The group spreads outward from the start and stops at its
    // total or when no reached grid has room. Since total never exceeds GROUP_SIZE_MAX, the arrays
    // cannot overflow.
    for (int n = 0; n < count && count < total; ++n) {
        for (int i = 0; i < 8 && count < total; ++i) {
            int ny = ys[n] + steps[i][0], nx = xs[n] + steps[i][1];
            if (!grid_empty(ny, nx)) continue;
            if (!place_one_monster(ny, nx, r_idx, sleep)) continue;
            ys[count] = ny;
            xs[count] = nx;
            ++count;
        }
    }
    level_rating = old_rating;
}

// A filter receives only a race index, so the leader comes from escort_leader_race, which must be
// set before the draw.
bool escort_race_okay(int r_idx) {
    const monster_race &leader = mr_info[escort_leader_race];
    const monster_race &race = mr_info[r_idx];
    return race.d_char == leader.d_char && race.level <= leader.level && !(race.flags1 & RF1_UNIQUE) &&
           r_idx != escort_leader_race;
}

bool symbol_in(char c, const char *symbols) {
    for (; *symbols; ++symbols) {
        if (*symbols == c) return true;
    }
    return false;
}

bool summon_race_okay(int r_idx) {
    const monster_race &race = mr_info[r_idx];
    char c = race.d_char;
    bool unique = race.flags1 & RF1_UNIQUE;
    // Most kinds leave uniques out, but the three HI kinds admit them, and SUMMON_WRAITH and
    // SUMMON_UNIQUE demand them. An unknown kind refuses every race, so the draw yields 0 and the
    // summons fails.
    switch (summon_kind) {
    case 0: return true;
    case SUMMON_ANIMAL: return (race.flags3 & RF3_ANIMAL) && !unique;
    case SUMMON_SPIDER: return c == 'S' && !unique;
    case SUMMON_HOUND: return symbol_in(c, "CZ") && !unique;
    case SUMMON_HYDRA: return c == 'M' && !unique;
    case SUMMON_ANGEL: return c == 'A' && !unique;
    case SUMMON_DEMON: return (race.flags3 & RF3_DEMON) && !unique;
    case SUMMON_UNDEAD: return (race.flags3 & RF3_UNDEAD) && !unique;
    case SUMMON_DRAGON: return (race.flags3 & RF3_DRAGON) && !unique;
    case SUMMON_HI_DEMON: return c == 'U';
    case SUMMON_HI_UNDEAD: return symbol_in(c, "LVW");
    case SUMMON_HI_DRAGON: return c == 'D';
    case SUMMON_WRAITH: return c == 'W' && unique;
    case SUMMON_UNIQUE: return unique;
    case SUMMON_KIN: return c == summon_kin_char && !unique;
    default: return false;
    }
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
    // Two rolls, each one in 50, can deepen the draw, the second working from the level the first
    // left. Level 12 becomes 17 and level 4 becomes 7. Level 0 is never raised.
    if (level > 0) {
        for (int n = 0; n < 2; ++n) {
            if (rand_int(OUT_OF_DEPTH_ODDS) == 0) level += std::min(level / 4 + 2, 5);
        }
    }
    int32_t total = 0;
    int count = 0;
    for (; count < race_alloc_count; ++count) {
        alloc_table_entry &e = race_alloc[count];
        // Stopping at the first deeper entry relies on the table being sorted by ascending level.
        // count then bounds the draws below to the entries whose prob3 was refreshed here.
        if (e.level > level) break;
        // Zeroed before the checks that skip an entry, since weighted_entry reads every prob3
        // below count and would otherwise use a weight left by an earlier draw.
        e.prob3 = 0;
        // Races of level 0 are drawn only for level 0.
        if (level > 0 && e.level == 0) continue;
        if (e.limited) {
            const monster_race &race = mr_info[e.index];
            if ((race.flags1 & RF1_UNIQUE) && race.cur_num >= race.max_num) continue;
            if ((race.flags1 & RF1_FORCE_DEPTH) && race.level > player.depth) continue;
        }
        e.prob3 = e.prob2;
        total += e.prob3;
    }
    if (total <= 0) return 0;

    int chosen = weighted_entry(count, total);
    // One percentile roll decides on extra draws, and the deeper race is kept. A roll of 80 leaves
    // the first choice, 35 adds one draw and 7 adds two, so the result leans towards harder
    // monsters.
    int32_t p = rand_int(100);
    for (int32_t odds : {60, 10}) {
        if (p >= odds) break;
        int other = weighted_entry(count, total);
        if (race_alloc[other].level >= race_alloc[chosen].level) chosen = other;
    }
    return race_alloc[chosen].index;
}

int monster_place(int y, int x, const monster_type *n) {
    if (grid_monster[y][x] != 0) return 0;
    int m_idx = mon_pop();
    if (!m_idx) return 0;
    grid_monster[y][x] = static_cast<int16_t>(m_idx);
    monster_type &m = mon_list[m_idx];
    // The whole record is copied first, because the copy would overwrite coordinates set earlier.
    // update_mon follows once the position is right.
    m = *n;
    m.fy = static_cast<uint8_t>(y);
    m.fx = static_cast<uint8_t>(x);
    update_mon(m_idx, true);

    monster_race &race = mr_info[m.r_idx];
    if (race.flags1 & RF1_ATTR_MULTI) shimmer_pending = true;
    if (race.flags2 & RF2_MULTIPLY) ++breeder_count;
    if (race.cur_num < 255) ++race.cur_num;
    return m_idx;
}

bool player_place(int y, int x) {
    if (grid_monster[y][x] != 0) return false;
    player.py = static_cast<int16_t>(y);
    player.px = static_cast<int16_t>(x);
    // The player is marked with -1, so the tests for a nonzero grid_monster treat this grid as
    // occupied too.
    grid_monster[y][x] = -1;
    return true;
}

bool place_monster_aux(int y, int x, int r_idx, bool sleep, bool group) {
    if (!place_one_monster(y, x, r_idx, sleep)) return false;
    if (!group) return true;

    const monster_race &race = mr_info[r_idx];
    if (race.flags1 & RF1_FRIENDS) place_friends_group(y, x, r_idx, sleep);
    if (race.flags1 & RF1_ESCORT) {
        // Escorts are placed directly, not through place_monster_aux, so an escort never brings
        // escorts of its own. The loop ends early when no race passes the filter, as further draws
        // would find none either.
        for (int i = 0; i < ESCORT_TRIES; ++i) {
            int ny, nx;
            scatter_grid(&ny, &nx, y, x, 3);
            if (!grid_empty(ny, nx)) continue;
            escort_leader_race = static_cast<int16_t>(r_idx);
            int16_t escort = draw_filtered(escort_race_okay, race.level);
            if (!escort) break;
            place_one_monster(ny, nx, escort, sleep);
            if ((mr_info[escort].flags1 & RF1_FRIENDS) || (race.flags1 & RF1_ESCORTS))
                place_friends_group(ny, nx, escort, sleep);
        }
    }
    return true;
}

bool place_monster(int y, int x, bool sleep, bool group) {
    int r_idx = get_mon_num(monster_alloc_level);
    if (!r_idx) return false;
    return place_monster_aux(y, x, r_idx, sleep, group);
}

bool alloc_monster(int distance, bool sleep) {
    int rows, cols;
    level_size(&rows, &cols);
    // The first suitable grid settles the outcome: if placing fails there, the failure is returned
    // and no other grid is tried.
    for (int tries = 0; tries < ALLOC_TRIES; ++tries) {
        int y = rand_int(rows), x = rand_int(cols);
        if (!grid_naked(y, x)) continue;
        if (grid_distance(y, x, player.py, player.px) <= distance) continue;
        return place_monster(y, x, sleep, true);
    }
    if (op_ptr->opt[OPT_cheat_xtra] || op_ptr->opt[OPT_cheat_hear]) msg_print("警告！新たなモンスターを配置できません。");
    return false;
}

bool summon_specific(int y1, int x1, int level, int kind) {
    int y = 0, x = 0;
    int i = 0;
    for (; i < SUMMON_TRIES; ++i) {
        // The first 15 tries look next to the point and the last 5 at distance 2. Glyphs are
        // skipped here so that another grid is tried, as place_one_monster would refuse one
        // outright.
        scatter_grid(&y, &x, y1, x1, i < SUMMON_NEAR_TRIES ? 1 : 2);
        if (!grid_empty(y, x)) continue;
        if (grid_terrain[y][x] == TERRAIN_GLYPH) continue;
        break;
    }
    if (i == SUMMON_TRIES) return false;

    summon_kind = kind;
    // The draw level is the mean of depth and given level, plus 5: depth 20 and level 30 give 30.
    // summon_kind must already be set, and for SUMMON_KIN the caller must have set
    // summon_kin_char.
    int16_t r_idx = draw_filtered(summon_race_okay, (player.depth + level) / 2 + 5);
    if (!r_idx) return false;
    return place_monster_aux(y, x, r_idx, false, true);
}

bool multiply_monster(int m_idx) {
    const monster_type &parent = mon_list[m_idx];
    for (int i = 0; i < BREED_TRIES; ++i) {
        int y, x;
        scatter_grid(&y, &x, parent.fy, parent.fx, 1);
        if (!grid_empty(y, x)) continue;
        // Offspring arrive awake and without a group, even if the race usually has friends.
        return place_monster_aux(y, x, parent.r_idx, false, false);
    }
    return false;
}
