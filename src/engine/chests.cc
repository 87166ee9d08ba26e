// Chests on the floor: finding them, their traps, opening, disarming and spilling their contents.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "data/game_state.h"
#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "dungeon/disturb.h"
#include "engine/move_commands.h"
#include "foundation/random.h"
#include "object/make.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "player/experience.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/timed.h"
#include "term/inkey.h"
#include "term/message.h"

namespace {

// Handles chests through the sign of their pval. A positive value is the trap level and also the
// difficulty of the lock; a negative one marks a disarmed chest, whose size still sets the level
// of the contents; zero marks an empty one. Searching makes a trapped chest known, which disarming
// requires, and opening sets off the remaining traps before spilling the contents. Opening and
// disarming return true only when the try failed and left the chest as it was.
constexpr uint8_t CHEST_LOSE_STR = 1, CHEST_LOSE_CON = 2, CHEST_POISON = 4, CHEST_PARALYZE = 8, CHEST_EXPLODE = 16,
                  CHEST_SUMMON = 32;

constexpr uint8_t STR = CHEST_LOSE_STR, CON = CHEST_LOSE_CON, POI = CHEST_POISON, PAR = CHEST_PARALYZE,
                  EXP = CHEST_EXPLODE, SUM = CHEST_SUMMON;

// The traps of a chest by its trap level.
constexpr std::array<uint8_t, 64> CHEST_TRAP_TABLE = {
    0,         POI,       STR,       CON,       STR,       CON,             0,         POI,        // 0-7
    POI,       STR,       CON,       POI,       STR | CON, STR | CON,       STR | CON, SUM,        // 8-15
    0,         STR,       CON,       PAR,       STR | CON, SUM,             PAR,       STR,        // 16-23
    CON,       EXP,       0,         STR | POI, CON | POI, STR | CON,       EXP | SUM, PAR,        // 24-31
    POI | SUM, SUM,       EXP,       EXP | SUM, 0,         SUM,             EXP,       EXP | SUM,  // 32-39
    EXP | SUM, POI | PAR, EXP,       EXP | SUM, EXP | SUM, POI | PAR,       0,         STR | CON,  // 40-47
    STR | CON, STR | POI | PAR, CON | POI | PAR, STR | CON | POI, STR | CON | POI, STR | CON | POI | PAR,
    POI | PAR, POI | PAR,                                                                         // 48-55
    EXP | SUM, EXP | SUM, EXP | SUM, EXP | SUM, EXP | SUM, EXP | SUM,       EXP | SUM, EXP | SUM,  // 56-63
};

// Trap levels past the table are as bad as its last entry.
uint8_t chest_traps(int pval) {
    // Disarmed and empty chests have no traps, and this test also keeps a negative value from
    // indexing the table.
    if (pval < 1) return 0;
    return CHEST_TRAP_TABLE[pval < 64 ? pval : 63];
}

bool traps_known_and_set(const object_type &o) {
    return object_known_p(&o) && o.pval > 0 && chest_traps(o.pval);
}

}  // namespace

int chest_at(int y, int x) {
    for (int o = grid_object[y][x]; o; o = o_list[o].next_o_idx) {
        if (o_list[o].tval == TV_CHEST) return o;
    }
    return 0;
}

// Looks at the eight neighbours and the player's own grid, taking the first chest of each pile.
// The coordinates receive the last match and are left untouched when the count is 0, so callers
// must check the count first.
int count_adjacent_chests(int *y, int *x, bool trapped_only) {
    int count = 0;
    for (int d = 1; d <= 9; ++d) {
        int yy = player.py + dir_row_step[d];
        int xx = player.px + dir_col_step[d];
        if (!in_bounds(yy, xx)) continue;
        int chest = chest_at(yy, xx);
        if (!chest) continue;
        const object_type &o = o_list[chest];
        // Either only chests known to be trapped count, or every chest that has not been emptied,
        // disarmed ones included.
        if (trapped_only ? !traps_known_and_set(o) : o.pval == 0) continue;
        ++count;
        *y = yy;
        *x = xx;
    }
    return count;
}

// Chests without a trap are passed over silently and stay unknown, so finding nothing tells the
// player nothing about them.
void search_chests_at(int y, int x) {
    for (int i = grid_object[y][x]; i; i = o_list[i].next_o_idx) {
        object_type &o = o_list[i];
        if (o.tval != TV_CHEST || o.pval <= 0 || !chest_traps(o.pval) || object_known_p(&o)) continue;
        object_known(&o);
        msg_print("箱に仕掛けられたトラップを発見した！");
        disturb_player(false);
    }
}

// Several traps can go off in one call, since each bit is tested separately. The set is read once
// at the start, so clearing pval in the explosion does not affect it.
void chest_trap_effects(int y, int x, int chest) {
    object_type &o = o_list[chest];
    uint8_t traps = chest_traps(o.pval);
    if (traps & CHEST_LOSE_STR) {
        msg_print("仕掛けられていた小さな針に刺されてしまった！");
        take_hit(damroll(1, 4), "毒針");
        do_dec_stat(A_STR);
    }
    if (traps & CHEST_LOSE_CON) {
        msg_print("仕掛けられていた小さな針に刺されてしまった！");
        take_hit(damroll(1, 4), "毒針");
        do_dec_stat(A_CON);
    }
    if (traps & CHEST_POISON) {
        msg_print("突如吹き出した緑色のガスに包み込まれた！");
        // Either form of resistance prevents the poison altogether. Otherwise it adds to what is
        // there: 5 turns become 16 to 35.
        if (!player.resist_pois && !player.oppose_pois) set_poisoned(player.poisoned + 10 + randint(20));
    }
    if (traps & CHEST_PARALYZE) {
        msg_print("突如吹き出した黄色いガスに包み込まれた！");
        if (!player.free_act) set_paralyzed(player.paralyzed + 10 + randint(20));
    }
    if (traps & CHEST_SUMMON) {
        message(MSG_SUM_MONSTER, 0, "突如吹き出した煙に包み込まれた！");
        summon_near_trap(y, x, 3 + rand_int(3));
    }
    if (traps & CHEST_EXPLODE) {
        msg_print("突然、箱が爆発した！");
        msg_print("箱の中の物はすべて粉々に砕け散った！");
        // With pval 0 the chest_spill that follows in open_chest produces no items.
        o_list[chest].pval = 0;
        take_hit(damroll(5, 8), "爆発する箱");
    }
}

void chest_spill(int y, int x, int chest) {
    object_type &o = o_list[chest];
    bool small = o.sval < SV_CHEST_MIN_LARGE;
    // The low two bits of sval set the amount: 3 gives six items, 0 gives none.
    int number = o.pval ? 2 * (o.sval & 3) : 0;
    making_chest_items = true;
    // The absolute value lets a disarmed chest keep its quality: -20 and 20 both give level 30.
    object_alloc_level = static_cast<int16_t>(std::abs(o.pval) + 10);
    for (; number > 0; --number) {
        object_type made;
        object_wipe(&made);
        // Small chests hold gold three times in four, large ones only objects.
        bool ok = (small && rand_int(100) < 75) ? make_gold(&made) : make_object(&made, false, false);
        if (ok) drop_near(&made, -1, y, x);
    }
    // Both globals must be restored, or later object creation would still run with the chest's
    // settings.
    object_alloc_level = player.depth;
    making_chest_items = false;
    o.pval = 0;
    object_known(&o);
}

bool open_chest(int y, int x, int chest) {
    object_type &o = o_list[chest];
    if (o.pval > 0) {
        if (!pick_lock(o.pval)) return true;
        gain_exp(1);
    }
    // A disarmed chest skips the lock above and passes through here without harm, as its negative
    // pval yields no traps.
    chest_trap_effects(y, x, chest);
    chest_spill(y, x, chest);
    return false;
}

bool disarm_chest(int y, int x, int chest) {
    object_type &o = o_list[chest];
    int skill = adjusted_skill(player.skill_dis);
    int chance = skill - o.pval;
    if (!object_known_p(&o)) {
        msg_print("トラップが見あたらない。");
        return false;
    }
    if (o.pval <= 0 || !chest_traps(o.pval)) {
        msg_print("箱にはトラップが仕掛けられていない。");
        return false;
    }
    // Skill 40 against trap level 30 succeeds 10 times in 100; the chance does not fall below 2.
    if (rand_int(100) < (chance < 2 ? 2 : chance)) {
        message(MSG_DISARM, 0, "箱に仕掛けられていたトラップを解除した。");
        // The experience is granted before the sign changes, as afterwards the amount would be
        // negative.
        gain_exp(o.pval);
        o.pval = static_cast<int16_t>(-o.pval);
        return false;
    }
    // Decides whether a failure is harmless. With skill 40, 35 rolls of 40 are; with skill 5 or
    // less the trap goes off every time.
    if (skill > 5 && randint(skill) > 5) {
        flush_fail();
        msg_print("箱のトラップ解除に失敗した。");
        return true;
    }
    msg_print("トラップを作動させてしまった！");
    chest_trap_effects(y, x, chest);
    return false;
}
