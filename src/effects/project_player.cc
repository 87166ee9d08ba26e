// What an element does to the player standing on one grid: the damage after resistances, the conditions
// it brings on, and what the player hears of it while blind.
#include "effects/project_effects.h"

#include <array>

#include "data/records.h"
#include "data/script_hooks.h"
#include "dungeon/cave.h"
#include "dungeon/disturb.h"
#include "effects/disenchant.h"
#include "effects/element_damage.h"
#include "effects/nexus.h"
#include "effects/project.h"
#include "effects/teleport.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "player/experience.h"
#include "player/player.h"
#include "player/timed.h"
#include "term/message.h"

namespace {

// Applied before the damage is divided for distance, so a blast of 2000 at distance 1 counts as
// 1600 and deals (1600 + 1) / 2 = 800.
constexpr int PLAYER_DAMAGE_MAX = 1600;

struct blind_row {
    int typ;
    const char *text;
};

constexpr const char *SHARP = "何か鋭いもので攻撃された！";
constexpr const char *ODD = "何か奇妙なもので攻撃された！";

// What a blind player feels; every other element is "something".
constexpr blind_row blind_rows[] = {
    {GF_ARROW, SHARP},           {GF_ICE, SHARP},          {GF_SHARD, SHARP},
    {GF_GRAVITY, ODD},           {GF_INERTIA, ODD},        {GF_TIME, ODD},
    {GF_NEXUS, ODD},             {GF_NETHER, ODD},         {GF_CHAOS, ODD},
    {GF_DISENCHANT, ODD},        {GF_ACID, "酸で攻撃された！"}, {GF_ELEC, "電撃で攻撃された！"},
    {GF_FIRE, "火炎で攻撃された！"}, {GF_COLD, "冷気で攻撃された！"}, {GF_POIS, "毒で攻撃された！"},
};

const char *felt_while_blind(int typ) {
    for (const blind_row &b : blind_rows)
        if (b.typ == typ) return b.text;
    return "何かで攻撃された！";
}

// What each statistic's owner is no longer, for time's theft.
constexpr std::array<const char *, A_MAX> stat_lost_words = {"強く", "聡明で", "賢明で", "器用で", "健康で", "美しく"};

// Scales damage by n/7 down to n/12. The product is taken before the division so that little is
// lost to rounding: 120 damage with n = 6 comes out between 60 and 102.
int resisted(int dam, int n) { return dam * n / (rand_int(6) + 7); }

// A stun of 1 up to a size that grows with the damage, capped.
int stun_for(int dam, int at_most_dam, int divisor_num, int divisor_den) {
    // Both sets of arguments in use make the formula meet the cap: 40 * 3 / 4 + 5 and 90 / 3 + 5
    // are both 35, so the size does not jump at the threshold. Change a threshold and its fraction
    // together. The + 5 keeps the roll's range above zero even for no damage.
    int k = dam <= at_most_dam ? dam * divisor_num / divisor_den + 5 : 35;
    return randint(k);
}

void lose_a_quarter(int stat) {
    // A reference, so the loss is written straight into the player's record. Callers set PU_BONUS
    // themselves, once, after their last change.
    int16_t &v = player.stat_cur[stat];
    v = static_cast<int16_t>(v * 3 / 4);
    // Three is the floor: 18 falls to 13 and 4 to 3, while 3 would fall to 2 and is put back.
    if (v < 3) v = 3;
}

void time_theft() {
    // Rolls 0 to 4 take experience (50%), 5 to 8 one statistic (40%), and 9 all of them (10%).
    int roll = rand_int(10);
    if (roll <= 4) {
        msg_print("You feel life has clocked back.");
        // Dividing first drops the part below a hundred: 12345 experience loses 100 + 123 * 2 =
        // 346.
        lose_exp(100 + (player.exp / 100) * 2);
    } else if (roll <= 8) {
        int stat = rand_int(A_MAX);
        msg_print_fmt("あなたは以前ほど%sなくなってしまった...。", stat_lost_words[stat]);
        lose_a_quarter(stat);
        player.update |= PU_BONUS;
    } else {
        msg_print("あなたは以前ほど力強くなくなってしまった...。");
        for (int stat = 0; stat < A_MAX; ++stat) lose_a_quarter(stat);
        player.update |= PU_BONUS;
    }
}

// Life drained by nether, or by chaos with a larger base.
void drain_experience(int base) {
    // With hold_life, three times in four nothing is lost; otherwise the loss is cut to a tenth.
    // At 10000 experience and a base of 200, the loss is 400 without it and 40 with it.
    if (player.hold_life && rand_int(100) < 75) {
        msg_print("自己の生命力をしっかり守った！");
        return;
    }
    int32_t loss = base + (player.exp / 100) * 2;
    if (player.hold_life) {
        msg_print("生命力が少し体から抜け落ちた気がする！");
        loss /= 10;
    } else {
        msg_print("生命力が体から吸い取られた気がする！");
    }
    lose_exp(loss);
}

void blind_by_light() {
    // Serves both light and darkness. Someone already blind is left alone, so repeated blasts do
    // not lengthen the blindness; a fresh one is set to 3 to 7.
    if (!player.blind && !player.resist_blind) set_blind(player.blind + rand_int(5) + 3);
}

// Expects damage already capped and reduced for distance. Each case tests its own resistances,
// adds its conditions to the timers already running and passes the damage on; an element without a
// case does nothing here.
void hurt_by(int typ, int dam, int who, const char *killer) {
    switch (typ) {
        case GF_ARROW:
        case GF_MISSILE:
        case GF_MANA:
        case GF_METEOR:
            take_hit(dam, killer);
            break;
        case GF_HOLY_ORB:
            take_hit(dam / 2, killer);
            break;
        case GF_WATER:
            // Stun and confusion are warded off separately, by resist_sound and resist_confu;
            // neither resistance lowers the damage.
            if (!player.resist_sound) set_stun(player.stun + randint(40));
            if (!player.resist_confu) set_confused(player.confused + rand_int(5) + 6);
            take_hit(dam, killer);
            break;
        case GF_PLASMA:
            take_hit(dam, killer);
            if (!player.resist_sound) set_stun(player.stun + stun_for(dam, 40, 3, 4));
            break;
        case GF_ICE:
            // The damage goes the way of plain cold, while the cut and the stun depend on the
            // shard and sound resistances.
            cold_dam(dam, killer);
            if (!player.resist_shard) set_cut(player.cut + damroll(5, 8));
            if (!player.resist_sound) set_stun(player.stun + randint(15));
            break;
        case GF_GRAVITY:
            msg_print("Gravity warps around you.");
            // The chance of being thrown falls with level: at level 50, 77 rolls in 127 succeed.
            // The slowing that follows has no resistance test.
            if (randint(127) > player.lev) teleport_player(5);
            set_slow(player.slow + rand_int(4) + 4);
            if (!player.resist_sound) set_stun(player.stun + stun_for(dam, 90, 1, 3));
            take_hit(dam, killer);
            break;
        case GF_INERTIA:
            set_slow(player.slow + rand_int(4) + 4);
            take_hit(dam, killer);
            break;
        case GF_FORCE:
            if (!player.resist_sound) set_stun(player.stun + randint(20));
            take_hit(dam, killer);
            break;
        case GF_TIME:
            time_theft();
            take_hit(dam, killer);
            break;
        case GF_ACID:
            // For acid, and likewise lightning, fire and cold below, no resistance is tested here;
            // the helper receives the damage unreduced.
            acid_dam(dam, killer);
            break;
        case GF_ELEC:
            elec_dam(dam, killer);
            break;
        case GF_FIRE:
            fire_dam(dam, killer);
            break;
        case GF_COLD:
            cold_dam(dam, killer);
            break;
        case GF_POIS:
            // The two protections stack, each leaving a third rounded up: 100 becomes 34 with one
            // and 12 with both. Rounding up keeps any damage above zero from vanishing.
            if (player.resist_pois) dam = (dam + 2) / 3;
            if (player.oppose_pois) dam = (dam + 2) / 3;
            take_hit(dam, killer);
            // Reached with damage that neither line above has reduced, since either protection
            // also prevents the poisoning.
            if (!player.resist_pois && !player.oppose_pois) set_poisoned(player.poisoned + rand_int(dam) + 10);
            break;
        case GF_LITE:
            // From here to nexus and nether the pattern is the same: a resistance trades the side
            // effect away and lowers the damage, and without it both land in full.
            if (player.resist_lite)
                dam = resisted(dam, 4);
            else
                blind_by_light();
            take_hit(dam, killer);
            break;
        case GF_DARK:
            if (player.resist_dark)
                dam = resisted(dam, 4);
            else
                blind_by_light();
            take_hit(dam, killer);
            break;
        case GF_CONFUSION:
            if (player.resist_confu)
                dam = resisted(dam, 5);
            else
                set_confused(player.confused + rand_int(20) + 11);
            take_hit(dam, killer);
            break;
        case GF_SOUND:
            if (player.resist_sound)
                dam = resisted(dam, 5);
            else
                set_stun(player.stun + stun_for(dam, 90, 1, 3));
            take_hit(dam, killer);
            break;
        case GF_SHARD:
            if (player.resist_shard)
                dam = resisted(dam, 6);
            else
                set_cut(player.cut + dam);
            // The cut above is as large as the damage itself, so a strong blast of shards also
            // bleeds heavily.
            take_hit(dam, killer);
            break;
        case GF_NEXUS:
            if (player.resist_nexus)
                dam = resisted(dam, 6);
            else
                apply_nexus(who);
            take_hit(dam, killer);
            break;
        case GF_NETHER:
            if (player.resist_nethr)
                dam = resisted(dam, 6);
            else
                drain_experience(200);
            take_hit(dam, killer);
            break;
        case GF_CHAOS:
            // resist_chaos lowers the damage and stops all three side effects. Without it,
            // resist_confu still stops the confusion and resist_nethr the drain, but nothing else
            // here stops the hallucination.
            if (player.resist_chaos) dam = resisted(dam, 6);
            if (!player.resist_confu && !player.resist_chaos) set_confused(player.confused + rand_int(20) + 10);
            if (!player.resist_chaos) set_image(player.image + randint(10));
            if (!player.resist_nethr && !player.resist_chaos) drain_experience(5000);
            take_hit(dam, killer);
            break;
        case GF_DISENCHANT:
            if (player.resist_disen)
                dam = resisted(dam, 6);
            else
                apply_disenchant(0);
            take_hit(dam, killer);
            break;
        default:
            break;
    }
}

}  // namespace

bool project_player_effect(int who, int r, int y, int x, int dam, int typ) {
    // A grid_monster of -1 marks the player's grid. False tells the caller that the player was not
    // affected; a negative who has no effect on the player.
    if (grid_monster[y][x] != -1 || who < 0) return false;
    if (dam > PLAYER_DAMAGE_MAX) dam = PLAYER_DAMAGE_MAX;
    // Rounds up, so 100 damage at distance 2 becomes 34, and distance 0 leaves it whole.
    dam = (dam + r) / (r + 1);
    // This name stays when who is 0 or the monster's record is empty.
    char killer[80] = "何者か";
    if (who > 0 && mon_list[who].r_idx) monster_desc(killer, sizeof(killer), &mon_list[who], MDESC_SHOW | MDESC_IND2);
    // A true result replaces the blind message and the built-in effects, but the player is still
    // disturbed and the call still returns true.
    if (!projection_hit_player(who, dam, typ)) {
        if (player.blind) msg_print(felt_while_blind(typ));
        hurt_by(typ, dam, who, killer);
    }
    disturb_player(true);
    return true;
}
