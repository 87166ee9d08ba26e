// Spells over the level's monsters at once: waking and hasting them, banishing them, probing them.
#include "effects/mass_monsters.h"

#include "data/records.h"
#include "dungeon/cave.h"
#include "foundation/random.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "player/player.h"
#include "player/timed.h"
#include "term/inkey.h"
#include "term/message.h"

// The two limits are compared differently: waking stops short of 40, so 39 is the farthest, while
// mass banishment still takes a monster at exactly 20.
constexpr int AGGRAVATE_WAKE_DISTANCE = 40;
constexpr int MASS_BANISH_DISTANCE = 20;

// who is the monster index to pass over. The loop starts at 1, so 0 passes over nobody.
void aggravate_monsters(int who) {
    bool woken = false, hasted = false;
    for (int i = 1; i < mon_max; ++i) {
        monster_type &m = mon_list[i];
        if (!m.r_idx || i == who) continue;
        if (m.cdis < AGGRAVATE_WAKE_DISTANCE && m.csleep) {
            m.csleep = 0;
            woken = true;
        }
        // The target comes from the race's speed and not the monster's own, so repeated calls do
        // not add up: a race of speed 110 is raised to 120 and stays there.
        int fast = mr_info[m.r_idx].speed + 10;
        if ((grid_flags[m.fy][m.fx] & GRID_VIEW) && m.mspeed < fast) {
            m.mspeed = static_cast<uint8_t>(fast);
            hasted = true;
        }
    }
    // Haste takes precedence, so one message appears even when some monsters woke and others sped
    // up.
    if (hasted)
        msg_print("付近で何かが突如興奮したような感じを受けた！");
    else if (woken)
        msg_print("何かが突如興奮したような騒々しい音が遠くに聞こえた！");
}

// False only when the prompt is left; with no matching monster it is still true.
bool banishment() {
    char symbol;
    if (!ask_key("どの種類(文字)のモンスターを追放しますか: ", &symbol)) return false;
    for (int i = 1; i < mon_max; ++i) {
        const monster_type &m = mon_list[i];
        if (!m.r_idx) continue;
        const monster_race &race = mr_info[m.r_idx];
        if ((race.flags1 & RF1_UNIQUE) || race.d_char != symbol) continue;
        delete_monster_idx(i);
        // The caster pays 1 to 4 points for each monster removed, so a common symbol can cost a
        // great deal of health.
        take_hit(1 + rand_int(4), "追放の呪文を唱えた疲労");
    }
    player.window |= PW_MONLIST;
    return true;
}

// Unlike banishment, it returns false when nothing was removed. Uniques are spared here too.
bool mass_banishment() {
    bool removed = false;
    for (int i = 1; i < mon_max; ++i) {
        const monster_type &m = mon_list[i];
        if (!m.r_idx || (mr_info[m.r_idx].flags1 & RF1_UNIQUE) || m.cdis > MASS_BANISH_DISTANCE) continue;
        delete_monster_idx(i);
        take_hit(1 + rand_int(3), "周辺追放の呪文を唱えた疲労");
        removed = true;
    }
    if (removed) player.window |= PW_MONLIST;
    return removed;
}

bool probing() {
    bool probed = false;
    for (int i = 1; i < mon_max; ++i) {
        const monster_type &m = mon_list[i];
        // The monster must be both visible to the player and on a grid in view; one seen by other
        // means is passed over.
        if (!m.r_idx || !m.ml || !(grid_flags[m.fy][m.fx] & GRID_VIEW)) continue;
        // The heading waits for the first monster that qualifies, so an empty probe prints
        // nothing.
        if (!probed) msg_print("調査中...");
        char name[80];
        monster_desc(name, sizeof(name), &m, MDESC_IND1);
        msg_print_fmt("%^sは HP が %d ある。", name, static_cast<int>(m.hp));
        lore_do_probe(i);
        probed = true;
    }
    if (probed) msg_print("これで全部です。");
    return probed;
}
