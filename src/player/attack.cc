// Hand-to-hand fighting: the player's blows against a monster, with slays, brands and critical hits.
#include "player/attack.h"

#include <algorithm>
#include <array>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/disturb.h"
#include "dungeon/tracking.h"
#include "effects/catastrophe.h"
#include "foundation/random.h"
#include "monster/damage.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/race_flags.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "player/player.h"
#include "term/message.h"

namespace {

// Resolves a round of melee and supplies the damage helpers for slays and critical hits.
// attack_monster wakes the target and rolls every blow through test_hit_chance. A weapon's dice
// then pass through slay_multiplier and critical_melee before the flat damage bonuses are added,
// so those bonuses are not multiplied. The total goes to mon_take_hit, whose answer decides
// whether the round goes on. Two kinds of table drive the helpers, and what a visible monster
// reveals is recorded in lore_list.
struct slay_row {
    uint32_t object_flag;
    uint32_t race_flag;
    int mult;
    bool brand;  // works on races without the flag, which is their immunity
};

constexpr std::array<slay_row, 16> slay_table = {{
    {TR1_SLAY_ANIMAL, RF3_ANIMAL, 2, false},
    {TR1_SLAY_EVIL, RF3_EVIL, 2, false},
    {TR1_SLAY_UNDEAD, RF3_UNDEAD, 3, false},
    {TR1_SLAY_DEMON, RF3_DEMON, 3, false},
    {TR1_SLAY_ORC, RF3_ORC, 3, false},
    {TR1_SLAY_TROLL, RF3_TROLL, 3, false},
    {TR1_SLAY_GIANT, RF3_GIANT, 3, false},
    {TR1_SLAY_DRAGON, RF3_DRAGON, 3, false},
    {TR1_KILL_DRAGON, RF3_DRAGON, 5, false},
    {TR1_KILL_DEMON, RF3_DEMON, 5, false},
    {TR1_KILL_UNDEAD, RF3_UNDEAD, 5, false},
    {TR1_BRAND_ACID, RF3_IM_ACID, 3, true},
    {TR1_BRAND_ELEC, RF3_IM_ELEC, 3, true},
    {TR1_BRAND_FIRE, RF3_IM_FIRE, 3, true},
    {TR1_BRAND_COLD, RF3_IM_COLD, 3, true},
    {TR1_BRAND_POIS, RF3_IM_POIS, 3, true},
}};

struct critical_row {
    int below;  // k under this
    int sound;
    const char *text;
    // Halves let integers express 3.5x: 11 damage with 7 here gives 77 / 2 = 38, before add.
    int mult2;  // damage doubled-and-halved: 4 = 2x, 6 = 3x, 7 = 3.5x
    int add;
};

constexpr std::array<critical_row, 5> melee_criticals = {{
    {400, MSG_HIT_GOOD, "手ごたえがあった！", 4, 5},
    {700, MSG_HIT_GREAT, "かなりの手ごたえがあった！", 4, 10},
    {900, MSG_HIT_SUPERB, "会心の一撃だ！", 6, 15},
    {1300, MSG_HIT_HI_GREAT, "最高の会心の一撃だ！", 6, 20},
    {0x7FFFFFFF, MSG_HIT_HI_SUPERB, "比類なき最高の会心の一撃だ！", 7, 25},
}};

constexpr std::array<critical_row, 3> missile_criticals = {{
    {500, MSG_GENERIC, "手ごたえがあった！", 4, 5},
    {1000, MSG_GENERIC, "かなりの手ごたえがあった！", 4, 10},
    {0x7FFFFFFF, MSG_GENERIC, "会心の一撃だ！", 6, 15},
}};

// Takes the first row whose limit exceeds k, so the limits must rise down the table. A k of 400 is
// not below 400 and falls to the second melee row.
template <size_t N>
const critical_row &critical_for(const std::array<critical_row, N> &table, int k) {
    for (const critical_row &row : table)
        if (k < row.below) return row;
    return table.back();
}

// Slay and brand flags on any other kind of object leave the damage unchanged.
bool has_slays(int tval) {
    return tval_is_ammo(tval) || tval == TV_DIGGING || tval == TV_HAFTED || tval == TV_POLEARM || tval == TV_SWORD;
}

// Nothing is recorded for an unseen monster, so its flags stay unknown to the player.
void learn_race_flag(const monster_type *m, uint32_t flag3) {
    if (m->ml) lore_list[m->r_idx].flags3 |= flag3;
}

}  // namespace

int slay_multiplier(const object_type *o, int dam, const monster_type *m) {
    if (!has_slays(o->tval)) return dam;
    uint32_t f1 = 0, f2 = 0, f3 = 0;
    object_flags_all(o, &f1, &f2, &f3);
    const monster_race &race = mr_info[m->r_idx];
    int best = 1;
    // Multipliers do not stack; the largest wins. Against a dragon, flags for both 3x and 5x turn
    // 10 damage into 50, whatever the row order.
    for (const slay_row &row : slay_table) {
        if (!(f1 & row.object_flag)) continue;
        bool race_has = race.flags3 & row.race_flag;
        // Learned for brands too: a race that resists the brand reveals its immunity, although the
        // row adds nothing.
        if (race_has) learn_race_flag(m, row.race_flag);
        // A slay needs the race flag present, a brand needs it absent; comparing with brand covers
        // both.
        if (race_has != row.brand) best = std::max(best, row.mult);
    }
    return dam * best;
}

// Weight counts twice, in the chance and in the grade. With weight 150, a combined to-hit of 20
// and level 30, power is 100 + 150 + 90 = 340, and a roll above that leaves the damage alone. If
// the second roll is 300, k is 450, so 20 damage becomes 20 * 4 / 2 + 10 = 50.
int critical_melee(int weight, int plus, int dam) {
    int power = (player.to_h + plus) * 5 + weight + player.lev * 3;
    if (randint(5000) > power) {
        sound(MSG_HIT);
        return dam;
    }
    const critical_row &row = critical_for(melee_criticals, weight + randint(650));
    sound(row.sound);
    msg_print(row.text);
    return dam * row.mult2 / 2 + row.add;
}

// Bonuses and level weigh less here than in melee, and the grade comes from a table of three rows.
int critical_missile(int weight, int plus, int dam) {
    int power = (player.to_h + plus) * 4 + weight + player.lev * 2;
    if (randint(5000) > power) return dam;
    const critical_row &row = critical_for(missile_criticals, weight + randint(500));
    msg_print(row.text);
    return dam * row.mult2 / 2 + row.add;
}

bool test_hit_chance(int power, int armour, bool visible) {
    int k = rand_int(100);
    // Settled before power and armour are looked at, so neither can remove these chances.
    if (k < 10) return k < 5;
    if (!visible) power /= 2;
    // Must come before the roll below, which needs a positive range.
    if (power < 1) return false;
    // Three quarters of the armour count: against armour 60 the roll must reach 45.
    if (rand_int(power) < armour * 3 / 4) return false;
    return true;
}

void attack_monster(int y, int x) {
    int m_idx = grid_monster[y][x];
    disturb_player(false);
    if (m_idx <= 0) return;
    monster_type *m = &mon_list[m_idx];
    const monster_race &race = mr_info[m->r_idx];
    // Happens before the fear check, so even a player too frightened to strike wakes the monster.
    m->csleep = 0;
    char name[80];
    monster_desc(name, sizeof(name), m, 0);
    if (m->ml) {
        track_race(m->r_idx);
        track_health(m_idx);
    }
    if (player.afraid) {
        msg_print_fmt("恐くて%sを攻撃できない！", name);
        return;
    }

    const object_type *weapon = &pack_items[SLOT_WEAPON];
    bool armed = weapon->k_idx != 0;
    // player.to_h leaves out the weapon's own bonus, so it is added here: skill 60 with bonuses 5
    // and 7 gives 96.
    int chance = player.skill_thn + (player.to_h + weapon->to_h) * TO_HIT_SCALE;
    bool fear = false, quake = false;
    for (int blow = 0; blow < player.num_blow; ++blow) {
        if (!test_hit_chance(chance, race.ac, m->ml)) {
            message_fmt(MSG_MISS, 0, "ミス！ %sにかわされた。", name);
            continue;
        }
        message_fmt(MSG_GENERIC, 0, "%sを攻撃した。", name);
        int dam = 1;
        if (armed) {
            dam = slay_multiplier(weapon, damroll(weapon->dd, weapon->ds), m);
            // Tested after slays but before the critical and flat bonuses, so those cannot cause a
            // quake.
            if (player.impact && dam > 50) quake = true;
            dam = critical_melee(weapon->weight, weapon->to_h, dam);
            dam += weapon->to_d;
        }
        // Penalties can push the sum below zero; the floor keeps a blow from dealing negative
        // damage.
        dam = std::max(dam + player.to_d, 0);
        if (player.wizard) msg_print_fmt("%d/%d のダメージを与えた。", dam, static_cast<int>(m->hp));
        if (mon_take_hit(m_idx, dam, &fear, "")) {
            // The monster must not be touched once mon_take_hit returns true; the null pointer
            // also suppresses the flight message below.
            m = nullptr;
            break;
        }
        if (player.confusing) {
            // Used up by the first hit the monster survives, even if it resists.
            player.confusing = 0;
            msg_print("手の輝きがなくなった。");
            if (race.flags3 & RF3_NO_CONF) {
                learn_race_flag(m, RF3_NO_CONF);
                msg_print_fmt("%^sには効果がなかった。", name);
            } else if (rand_int(100) < race.level) {
                msg_print_fmt("%^sには効果がなかった。", name);
            } else {
                msg_print_fmt("%^sは混乱したようだ。", name);
                // Capped at 255 because the counter is 8 bits wide.
                m->confused = static_cast<uint8_t>(std::min(m->confused + 10 + rand_int(player.lev) / 5, 255));
            }
        }
    }
    if (m && fear && m->ml) message_fmt(MSG_FLEE, 0, "%^sは恐怖して逃げ出した！", name);
    // Held back until the round is over, so the blows finish against the same grid contents.
    if (quake) earthquake(player.py, player.px, 10);
}
