// Traps of the level set off by the player, and the hit roll that darts and blows share.
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/disturb.h"
#include "effects/element_damage.h"
#include "effects/teleport.h"
#include "engine/move_commands.h"
#include "foundation/random.h"
#include "monster/place.h"
#include "player/attack.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/timed.h"
#include "term/message.h"

namespace {

// Works out what a trap does to the player once it goes off. hit_trap switches on the terrain of
// the grid, whose trap kinds these values mirror, and leaves pits, darts and the summoning rune to
// helpers. Each effect checks its own protection, such as feather fall for falls, an armour roll
// for darts and resistances for gases. Of the traps here only the summoning rune rewrites its own
// grid.
enum : uint8_t {
    TRAP_DOOR = 16,
    TRAP_PIT,
    TRAP_SPIKED_PIT,
    TRAP_POISON_PIT,
    TRAP_SUMMON_RUNE,
    TRAP_TELEPORT_RUNE,
    TRAP_FIRE,
    TRAP_ACID,
    TRAP_SLOW_DART,
    TRAP_STR_DART,
    TRAP_DEX_DART,
    TRAP_CON_DART,
    TRAP_BLIND_GAS,
    TRAP_CONFUSE_GAS,
    TRAP_POISON_GAS,
    TRAP_SLEEP_GAS,
};
// The values run from 16 to 31 in sequence. Checking the last one catches a missing or extra
// entry, but not two that are swapped.
static_assert(int{TRAP_SLEEP_GAS} == int{TERRAIN_TRAP_LAST});

bool trap_hit_check() { return test_hit_chance(125, player.ac + player.to_a, true); }

bool resists_poison() { return player.resist_pois || player.oppose_pois; }

void fall_into_pit(bool spiked, bool poisoned) {
    // Feather fall avoids the fall damage and the spikes together, and so the poison as well.
    if (player.ffall) {
        msg_print("落し穴の底に柔らかに着地した。");
        if (spiked) msg_print("敷かれていたスパイクに触らずに済んだ。");
        return;
    }
    int damage = damroll(2, 6);
    // Half of the falls miss the spikes. A base roll of 7 becomes 14 when they hit, with a cut of
    // up to 14, and 28 if the poison takes, with poisoning of up to 28. The damage itself is dealt
    // once, at the end.
    if (spiked && rand_int(100) < 50) {
        msg_print(poisoned ? "毒を塗られたスパイクが刺さった！" : "スパイクが刺さった！");
        damage *= 2;
        set_cut(player.cut + randint(damage));
        if (poisoned) {
            if (resists_poison()) {
                msg_print("しかし毒の影響はなかった！");
            } else {
                damage *= 2;
                set_poisoned(player.poisoned + randint(damage));
            }
        }
    }
    take_hit(damage, "トラップ");
}

// A dart that hits does its damage and then the given harm.
void dart(void (*harm)()) {
    // A miss skips both the damage and the harm. The harm is a plain function pointer, so the
    // lambdas handed in cannot capture anything and work on the global player.
    if (!trap_hit_check()) {
        msg_print("小さなダーツが飛んできた！が、運良く当たらなかった。");
        return;
    }
    msg_print("小さなダーツが飛んできて刺さった！");
    take_hit(damroll(1, 4), "トラップ");
    harm();
}

void summon_rune(int y, int x) {
    message(MSG_SUM_MONSTER, 0, "突如吹き出した煙に包まれた！");
    // The rune is gone before the monsters are called.
    grid_flags[y][x] &= ~GRID_MEMO;
    set_terrain(y, x, TERRAIN_FLOOR);
    // Makes 3 to 5 attempts; the results are not looked at, so fewer monsters may appear.
    summon_near_trap(y, x, 3 + rand_int(3));
}

}  // namespace

void summon_near_trap(int y, int x, int count) {
    for (int i = 0; i < count; ++i) summon_specific(y, x, player.depth, 0);
}


void hit_trap(int y, int x) {
    disturb_player(false);
    // Read at this moment, so a hidden trap has to be given its real kind by pick_trap first, as
    // move_player does. Terrain outside the trap values does nothing.
    switch (grid_terrain[y][x]) {
        case TRAP_DOOR:
            msg_print("床が抜けて下の階に落ちてしまった！");
            // Feather fall spares the damage only; the player still drops a level.
            if (player.ffall) {
                msg_print("下の階に柔らかに着地した。");
            } else {
                take_hit(damroll(2, 8), "トラップ");
            }
            player.depth++;
            // The depth changes at once, while leaving the level is only flagged here.
            player.leaving = true;
            break;
        case TRAP_PIT:
            msg_print("落し穴に落ちてしまった！");
            fall_into_pit(false, false);
            break;
        case TRAP_SPIKED_PIT:
            msg_print("スパイクが敷かれた落し穴に落ちてしまった！");
            fall_into_pit(true, false);
            break;
        case TRAP_POISON_PIT:
            msg_print("スパイクが敷かれた落し穴に落ちてしまった！");
            fall_into_pit(true, true);
            break;
        case TRAP_SUMMON_RUNE:
            summon_rune(y, x);
            break;
        case TRAP_TELEPORT_RUNE:
            msg_print("テレポート・トラップにひっかかった！");
            teleport_player(100);
            break;
        case TRAP_FIRE:
            msg_print("炎に包まれた！");
            fire_dam(damroll(4, 6), "炎のトラップ");
            break;
        case TRAP_ACID:
            msg_print("酸が吹きかけられた！");
            acid_dam(damroll(4, 6), "酸のトラップ");
            break;
        case TRAP_SLOW_DART:
            // Timed effects are added to what is left of the old one: 5 turns of slowness become
            // 25 to 44.
            dart([] { set_slow(player.slow + 20 + rand_int(20)); });
            break;
        case TRAP_STR_DART:
            dart([] { do_dec_stat(A_STR); });
            break;
        case TRAP_DEX_DART:
            dart([] { do_dec_stat(A_DEX); });
            break;
        case TRAP_CON_DART:
            dart([] { do_dec_stat(A_CON); });
            break;
        case TRAP_BLIND_GAS:
            msg_print("黒いガスに包み込まれた！");
            // The protection is checked after the message, so the gas is announced even when it
            // has no effect.
            if (!player.resist_blind) set_blind(player.blind + 25 + rand_int(50));
            break;
        case TRAP_CONFUSE_GAS:
            msg_print("きらめくガスに包み込まれた！");
            if (!player.resist_confu) set_confused(player.confused + 10 + rand_int(20));
            break;
        case TRAP_POISON_GAS:
            msg_print("刺激的な緑色のガスに包み込まれた！");
            if (!resists_poison()) set_poisoned(player.poisoned + 10 + rand_int(20));
            break;
        case TRAP_SLEEP_GAS:
            msg_print("奇妙な白い霧に包まれた！");
            if (!player.free_act) set_paralyzed(player.paralyzed + 5 + rand_int(10));
            break;
        default:
            break;
    }
}
