// Derived bonuses: the stat tables, the bonuses of race, class, equipment and conditions, and the light radius.
#include "player/bonus.h"

#include <algorithm>

#include "data/game_state.h"
#include "data/names.h"
#include "data/records.h"
#include "data/script_hooks.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "player/player.h"
#include "player/timed.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// Rebuilds the player's derived values from scratch out of race, class, worn items, stats and
// temporary conditions. compute_bonuses saves the old values, resets the fields, and adds each
// source in turn; stat indices must be ready before the stat tables are read through ind. It then
// compares old with new to request redraws and further updates, and announces changes in how the
// weapon or bow suits the player. compute_light works out the light radius separately, relying on
// the innate light flag that compute_bonuses leaves in player.lite.
constexpr uint32_t CF_EXTRA_SHOT = flag_bit(class_flag_names, "EXTRA_SHOT");
constexpr uint32_t CF_BRAVERY_30 = flag_bit(class_flag_names, "BRAVERY_30");
constexpr uint32_t CF_BLESS_WEAPON = flag_bit(class_flag_names, "BLESS_WEAPON");

struct ability {
    int word;  // 2 or 3: which flag word holds it
    uint32_t bit;
    // A member pointer lets one table serve both the reset in compute_bonuses and the granting. A
    // field listed in the table is cleared on each recalculation, so a value set elsewhere does
    // not last.
    bool player_type::*field;
};

// Flags that grant an ability outright, from the race or from anything worn.
constexpr ability abilities[] = {
    {3, TR3_SLOW_DIGEST, &player_type::slow_digest}, {3, TR3_FEATHER, &player_type::ffall},
    {3, TR3_LITE, &player_type::lite},               {3, TR3_REGEN, &player_type::regenerate},
    {3, TR3_TELEPATHY, &player_type::telepathy},     {3, TR3_SEE_INVIS, &player_type::see_inv},
    {3, TR3_FREE_ACT, &player_type::free_act},       {3, TR3_HOLD_LIFE, &player_type::hold_life},
    {3, TR3_BLESSED, &player_type::bless_blade},     {3, TR3_IMPACT, &player_type::impact},
    {3, TR3_AGGRAVATE, &player_type::aggravate},     {3, TR3_TELEPORT, &player_type::teleport},
    {3, TR3_DRAIN_EXP, &player_type::exp_drain},     {2, TR2_IM_ACID, &player_type::immune_acid},
    {2, TR2_IM_ELEC, &player_type::immune_elec},     {2, TR2_IM_FIRE, &player_type::immune_fire},
    {2, TR2_IM_COLD, &player_type::immune_cold},     {2, TR2_RES_ACID, &player_type::resist_acid},
    {2, TR2_RES_ELEC, &player_type::resist_elec},    {2, TR2_RES_FIRE, &player_type::resist_fire},
    {2, TR2_RES_COLD, &player_type::resist_cold},    {2, TR2_RES_POIS, &player_type::resist_pois},
    {2, TR2_RES_FEAR, &player_type::resist_fear},    {2, TR2_RES_LITE, &player_type::resist_lite},
    {2, TR2_RES_DARK, &player_type::resist_dark},    {2, TR2_RES_BLIND, &player_type::resist_blind},
    {2, TR2_RES_CONFU, &player_type::resist_confu},  {2, TR2_RES_SOUND, &player_type::resist_sound},
    {2, TR2_RES_SHARD, &player_type::resist_shard},  {2, TR2_RES_NEXUS, &player_type::resist_nexus},
    {2, TR2_RES_NETHR, &player_type::resist_nethr},  {2, TR2_RES_CHAOS, &player_type::resist_chaos},
    {2, TR2_RES_DISEN, &player_type::resist_disen},  {2, TR2_SUST_STR, &player_type::sustain_str},
    {2, TR2_SUST_INT, &player_type::sustain_int},    {2, TR2_SUST_WIS, &player_type::sustain_wis},
    {2, TR2_SUST_DEX, &player_type::sustain_dex},    {2, TR2_SUST_CON, &player_type::sustain_con},
    {2, TR2_SUST_CHR, &player_type::sustain_chr},
};

// Worn light shines through the light radius instead.
void grant_abilities(uint32_t f2, uint32_t f3, bool worn) {
    for (const ability &a : abilities) {
        // compute_light counts each worn item itself; setting the field here as well would count
        // it twice.
        if (worn && a.field == &player_type::lite) continue;
        // Only ever sets fields, so sources can be applied in any order and none takes away what
        // another gave.
        if ((a.word == 2 ? f2 : f3) & a.bit) player.*a.field = true;
    }
}

// Keeps a stat index inside the tables. It reads stat_ind, so within compute_bonuses it is
// meaningful only after the stat loop has refreshed that array.
int ind(int stat) { return std::clamp<int>(player.stat_ind[stat], 0, STAT_TABLE_SIZE - 1); }

// Raises the real and the displayed value together, for modifiers that need not be hidden. Worn
// items bypass these helpers because an unidentified bonus must not show.
void add_to_hit(int n) {
    player.to_h = static_cast<int16_t>(player.to_h + n);
    player.dis_to_h = static_cast<int16_t>(player.dis_to_h + n);
}
void add_to_dam(int n) {
    player.to_d = static_cast<int16_t>(player.to_d + n);
    player.dis_to_d = static_cast<int16_t>(player.dis_to_d + n);
}
void add_to_armour(int n) {
    player.to_a = static_cast<int16_t>(player.to_a + n);
    player.dis_to_a = static_cast<int16_t>(player.dis_to_a + n);
}

// Collected while walking the equipment and applied later, once the base blows, shots and
// multiplier are known.
struct worn_extras {
    int blows, shots, might;
};

void add_equipment(worn_extras &extra) {
    // The worn slots run from the weapon slot to the end of the pack array.
    for (int slot = SLOT_WEAPON; slot < PACK_SLOTS; ++slot) {
        const object_type *o = &pack_items[slot];
        if (!o->k_idx) continue;
        uint32_t f1, f2, f3;
        object_flags_all(o, &f1, &f2, &f3);
        for (int i = 0; i < A_MAX; ++i) {
            // Relies on the stat flags filling the lowest A_MAX bits of the first word in stat
            // order: bit i belongs to stat i. A negative pval lowers the stat.
            if (f1 & (uint32_t{1} << i)) player.stat_add[i] = static_cast<int16_t>(player.stat_add[i] + o->pval);
        }
        if (f1 & TR1_STEALTH) player.skill_stl = static_cast<int16_t>(player.skill_stl + o->pval);
        if (f1 & TR1_SEARCH) {
            // Each point of pval is worth 5 here and 20 for digging below, so a pval of 3 gives 15
            // or 60.
            player.skill_srh = static_cast<int16_t>(player.skill_srh + 5 * o->pval);
            player.skill_fos = static_cast<int16_t>(player.skill_fos + 5 * o->pval);
        }
        if (f1 & TR1_INFRA) player.see_infra = static_cast<int16_t>(player.see_infra + o->pval);
        if (f1 & TR1_TUNNEL) player.skill_dig = static_cast<int16_t>(player.skill_dig + 20 * o->pval);
        if (f1 & TR1_SPEED) player.pspeed = static_cast<int16_t>(player.pspeed + o->pval);
        if (f1 & TR1_BLOWS) extra.blows += o->pval;
        if (f1 & TR1_SHOTS) extra.shots += o->pval;
        if (f1 & TR1_MIGHT) extra.might += o->pval;
        grant_abilities(f2, f3, true);

        bool known = object_known_p(o);
        player.ac = static_cast<int16_t>(player.ac + o->ac);
        // Base armour is displayed at once, while the magical part joins the display only when the
        // item is known.
        player.dis_ac = static_cast<int16_t>(player.dis_ac + o->ac);
        player.to_a = static_cast<int16_t>(player.to_a + o->to_a);
        if (known) player.dis_to_a = static_cast<int16_t>(player.dis_to_a + o->to_a);
        // Placed after the armour lines, so a weapon or bow still adds its armour values. Adding
        // its to-hit here would count it twice in attack_monster.
        if (slot == SLOT_WEAPON || slot == SLOT_BOW) continue;  // their bonuses count in attacks
        player.to_h = static_cast<int16_t>(player.to_h + o->to_h);
        player.to_d = static_cast<int16_t>(player.to_d + o->to_d);
        if (known) {
            player.dis_to_h = static_cast<int16_t>(player.dis_to_h + o->to_h);
            player.dis_to_d = static_cast<int16_t>(player.dis_to_d + o->to_d);
        }
    }
}

// Different conditions add up: hero and shero together give 36 to hit, and fast and slow cancel
// out.
void add_conditions() {
    // A stun of exactly 50 still gets the lighter penalty.
    if (player.stun > 50) {
        add_to_hit(-20);
        add_to_dam(-20);
    } else if (player.stun) {
        add_to_hit(-5);
        add_to_dam(-5);
    }
    if (player.invuln) add_to_armour(100);
    if (player.blessed) {
        add_to_armour(5);
        add_to_hit(10);
    }
    if (player.shield) add_to_armour(50);
    if (player.hero) add_to_hit(12);
    if (player.shero) {
        add_to_hit(24);
        add_to_armour(-10);
    }
    if (player.fast) player.pspeed = static_cast<int16_t>(player.pspeed + 10);
    if (player.slow) player.pspeed = static_cast<int16_t>(player.pspeed - 10);
    // Set after the equipment pass and before the comparison in compute_bonuses, so the start or
    // end of the effect also triggers the monster update.
    if (player.tim_invis) player.see_inv = true;
    if (player.tim_infra) player.see_infra = static_cast<int16_t>(player.see_infra + 5);
    if (player.hero || player.shero) player.resist_fear = true;
}

void add_skills() {
    const player_class &c = *cp_ptr;
    int lev = player.lev;
    auto grow = [lev](int16_t &skill, int base, int per_ten_levels) {
        // Multiplies before dividing, so levels between the tens count: 45 per ten levels at level
        // 25 adds 1125 / 10 = 112.
        skill = static_cast<int16_t>(skill + base + per_ten_levels * lev / 10);
    };
    grow(player.skill_stl, 1, c.x_stl);
    grow(player.skill_dis, tab_dex_disarm[ind(A_DEX)] + tab_int_disarm[ind(A_INT)], c.x_dis);
    grow(player.skill_dev, tab_int_device[ind(A_INT)], c.x_dev);
    grow(player.skill_sav, tab_wis_save[ind(A_WIS)], c.x_sav);
    grow(player.skill_srh, 0, c.x_srh);
    grow(player.skill_fos, 0, c.x_fos);
    grow(player.skill_thn, 0, c.x_thn);
    grow(player.skill_thb, 0, c.x_thb);
    grow(player.skill_tht, 0, c.x_thb);
    player.skill_dig = static_cast<int16_t>(player.skill_dig + tab_str_dig[ind(A_STR)]);
    // The floor applies before add_weapon adds the weapon's share.
    if (player.skill_dig < 1) player.skill_dig = 1;
    // The clamp also keeps the shift below within 0 to 30. Each point of stealth halves the noise,
    // from 1 << 30 at stealth 0 down to 1 at stealth 30.
    player.skill_stl = static_cast<int16_t>(std::clamp<int>(player.skill_stl, 0, 30));
    player.noise = int32_t{1} << (30 - player.skill_stl);
}

struct launcher {
    int sval;
    uint8_t ammo_tval;
    uint8_t mult;
};

// A bow whose sval is not listed keeps the ammunition type and multiplier at the zeros set by
// compute_bonuses.
constexpr launcher launchers[] = {
    {SV_SLING, TV_SHOT, 2},       {SV_SHORT_BOW, TV_ARROW, 2}, {SV_LONG_BOW, TV_ARROW, 3},
    {SV_LIGHT_XBOW, TV_BOLT, 3}, {SV_HEAVY_XBOW, TV_BOLT, 4},
};

// Without a bow the shot count stays 0. Must run after the stat loop, as hold comes from strength.
void add_launcher(int hold, const worn_extras &extra) {
    const object_type &bow = pack_items[SLOT_BOW];
    if (!bow.k_idx) return;
    if (hold < bow.weight / 10) {
        // With hold 20 and a weight of 250 this is 2 * (20 - 25) = -10. It lands in the shared
        // to-hit, so a bow that is too heavy hinders melee as well.
        add_to_hit(2 * (hold - bow.weight / 10));
        player.heavy_shoot = true;
    }
    player.num_fire = 1;
    for (const launcher &l : launchers) {
        if (bow.sval != l.sval) continue;
        player.ammo_tval = l.ammo_tval;
        player.ammo_mult = l.mult;
    }
    // A bow that is too heavy keeps its single shot and basic multiplier; extra shots, might and
    // class bonuses are lost.
    if (player.heavy_shoot) return;
    player.num_fire = static_cast<int16_t>(player.num_fire + extra.shots);
    player.ammo_mult = static_cast<int16_t>(player.ammo_mult + extra.might);
    if ((cp_ptr->flags & CF_EXTRA_SHOT) && player.ammo_tval == TV_ARROW) {
        // Both tests pass from level 40, giving two extra shots in all.
        if (player.lev >= 20) player.num_fire++;
        if (player.lev >= 40) player.num_fire++;
    }
    // Worn items with negative shots could otherwise leave a wielded bow unable to fire.
    if (player.num_fire < 1) player.num_fire = 1;
}

void add_weapon(int hold, const worn_extras &extra) {
    const object_type &weapon = pack_items[SLOT_WEAPON];
    if (!weapon.k_idx) return;
    if (hold < weapon.weight / 10) {
        add_to_hit(2 * (hold - weapon.weight / 10));
        player.heavy_wield = true;
        // Leaves the single blow set by compute_bonuses and skips the digging bonus.
        return;
    }
    int d = std::max<int>({weapon.weight, cp_ptr->min_weight, 1});  // a weightless record must not divide by 0
    // Strength counts for less the heavier the weapon, and min_weight stops very light weapons
    // from gaining more. The cap keeps the index inside blows_table.
    int str_index = std::min(tab_str_blow[ind(A_STR)] * cp_ptr->att_multiply / d, BLOW_INDEX_SIZE - 1);
    int dex_index = std::min<int>(tab_dex_blow[ind(A_DEX)], BLOW_INDEX_SIZE - 1);
    int blows = std::min<int>(blows_table[str_index][dex_index], cp_ptr->max_attacks);
    // Extra blows come after the class maximum and may exceed it: 6 from the table with a maximum
    // of 5 and 2 extra gives 7. The floor guards against negative extras.
    player.num_blow = static_cast<int16_t>(std::max(blows + extra.blows, 1));
    player.skill_dig = static_cast<int16_t>(player.skill_dig + weapon.weight / 10);
}

struct flag_messages {
    const char *set, *cleared_holding, *cleared_empty;
};

// Speaks only when the flag flips. On clearing, holding tells whether the slot is still filled,
// and so whether the new item suits or the old one was taken off.
void announce(bool was, bool now, bool holding, const flag_messages &m) {
    if (was == now) return;
    msg_print(now ? m.set : holding ? m.cleared_holding : m.cleared_empty);
}

}  // namespace

// compute_bonuses divides by a tenth of this, so the strength table must hold no zero.
int weight_limit() { return tab_str_weight[ind(A_STR)] * 100; }

void innate_flags(uint32_t *f1, uint32_t *f2, uint32_t *f3) {
    *f1 = rp_ptr->flags1;
    *f2 = rp_ptr->flags2;
    *f3 = rp_ptr->flags3;
    // Expressed as an ordinary flag, so the class ability reaches player.resist_fear by the same
    // path as a racial one.
    if ((cp_ptr->flags & CF_BRAVERY_30) && player.lev >= 30) *f2 |= TR2_RES_FEAR;
}

// Safe to repeat only because each accumulated field is reset first; a new bonus field needs its
// own reset here, or it will grow with every call.
void compute_bonuses() {
    // These copies must be taken before the reset, since the end of the method compares against
    // them.
    const int old_speed = player.pspeed;
    const bool old_telepathy = player.telepathy, old_see_inv = player.see_inv;
    const int old_dis_ac = player.dis_ac, old_dis_to_a = player.dis_to_a;
    int16_t old_top[A_MAX], old_use[A_MAX], old_ind[A_MAX];
    std::copy(player.stat_top, player.stat_top + A_MAX, old_top);
    std::copy(player.stat_use, player.stat_use + A_MAX, old_use);
    std::copy(player.stat_ind, player.stat_ind + A_MAX, old_ind);
    const bool old_heavy_shoot = player.heavy_shoot, old_heavy_wield = player.heavy_wield;
    const bool old_icky_wield = player.icky_wield;

    player.pspeed = 110;
    player.num_blow = 1;
    player.num_fire = 0;
    player.ammo_mult = player.ammo_tval = 0;
    std::fill(player.stat_add, player.stat_add + A_MAX, int16_t{0});
    player.ac = player.dis_ac = player.to_h = player.dis_to_h = 0;
    player.to_d = player.dis_to_d = player.to_a = player.dis_to_a = 0;
    // Clears every field named in the table, so an ability lapses when its last source is gone.
    for (const ability &a : abilities) player.*a.field = false;
    player.heavy_shoot = player.heavy_wield = player.icky_wield = false;
    const player_race &r = *rp_ptr;
    const player_class &c = *cp_ptr;
    player.see_infra = r.infra;
    player.skill_dis = static_cast<int16_t>(r.r_dis + c.c_dis);
    player.skill_dev = static_cast<int16_t>(r.r_dev + c.c_dev);
    player.skill_sav = static_cast<int16_t>(r.r_sav + c.c_sav);
    player.skill_stl = static_cast<int16_t>(r.r_stl + c.c_stl);
    player.skill_srh = static_cast<int16_t>(r.r_srh + c.c_srh);
    player.skill_fos = static_cast<int16_t>(r.r_fos + c.c_fos);
    player.skill_thn = static_cast<int16_t>(r.r_thn + c.c_thn);
    player.skill_thb = static_cast<int16_t>(r.r_thb + c.c_thb);
    player.skill_tht = static_cast<int16_t>(r.r_thb + c.c_thb);
    player.skill_dig = 0;

    uint32_t f1, f2, f3;
    innate_flags(&f1, &f2, &f3);
    grant_abilities(f2, f3, false);

    worn_extras extra{};
    add_equipment(extra);

    for (int i = 0; i < A_MAX; ++i) {
        int add = player.stat_add[i];
        // Race and class adjustments join the equipment bonuses only under this option.
        if (op_ptr->opt[OPT_adult_maximize]) add += r.r_adj[i] + c.c_adj[i];
        // The same adjustment is applied to the maximum and to the current value, so a drained
        // stat differs between stat_top and stat_use. Only the latter feeds the table index.
        player.stat_top[i] = static_cast<int16_t>(modify_stat(player.stat_max[i], add));
        player.stat_use[i] = static_cast<int16_t>(modify_stat(player.stat_cur[i], add));
        player.stat_ind[i] = static_cast<int16_t>(stat_index(player.stat_use[i]));
    }

    add_conditions();

    int limit = weight_limit();
    // Up to half the limit is free, then each full tenth costs one point of speed: with a limit of
    // 3000, a load of 2100 is 600 over and costs 2.
    if (player.total_weight > limit / 2) player.pspeed = static_cast<int16_t>(
        player.pspeed - (player.total_weight - limit / 2) / (limit / 10));
    if (player.food >= PY_FOOD_MAX) player.pspeed = static_cast<int16_t>(player.pspeed - 10);
    if (player.searching) player.pspeed = static_cast<int16_t>(player.pspeed - 10);
    // Clamped only after all the speed changes, so a bonus and a penalty can still offset each
    // other beyond the range.
    player.pspeed = static_cast<int16_t>(std::clamp<int>(player.pspeed, 0, 199));

    add_to_armour(tab_dex_armour[ind(A_DEX)]);
    add_to_dam(tab_str_damage[ind(A_STR)]);
    add_to_hit(tab_dex_hit[ind(A_DEX)] + tab_str_hit[ind(A_STR)]);

    add_skills();

    int hold = tab_str_hold[ind(A_STR)];
    add_launcher(hold, extra);
    add_weapon(hold, extra);

    const object_type &weapon = pack_items[SLOT_WEAPON];
    // Checked after abilities are gathered, so bless_blade from any worn item or from the race
    // lifts the penalty, not just from the weapon itself.
    if ((c.flags & CF_BLESS_WEAPON) && weapon.k_idx && (weapon.tval == TV_SWORD || weapon.tval == TV_POLEARM) &&
        !player.bless_blade) {
        add_to_hit(-2);
        add_to_dam(-2);
        player.icky_wield = true;
    }

    for (int i = 0; i < A_MAX; ++i) {
        if (player.stat_top[i] != old_top[i] || player.stat_use[i] != old_use[i]) {
            player.redraw |= PR_STATS;
            player.window |= PW_PLAYER_0 | PW_PLAYER_1;
        }
        // Different stat values can share an index; hit points, mana and spells are recomputed
        // only when the index moves.
        if (player.stat_ind[i] == old_ind[i]) continue;
        if (i == A_CON) player.update |= PU_HP;
        if ((i == A_INT || i == A_WIS) && c.spell_book && c.spell_stat == i) player.update |= PU_MANA | PU_SPELLS;
    }
    // Either ability can change which monsters are visible.
    if (player.telepathy != old_telepathy || player.see_inv != old_see_inv) player.update |= PU_MONSTERS;
    if (player.pspeed != old_speed) player.redraw |= PR_SPEED;
    // Compares displayed armour only, so a hidden bonus does not betray itself through a redraw.
    if (player.dis_ac != old_dis_ac || player.dis_to_a != old_dis_to_a) {
        player.redraw |= PR_ARMOR;
        player.window |= PW_PLAYER_0 | PW_PLAYER_1;
    }
    // Runs after the comparisons above, which therefore do not see what the hook changes in this
    // call.
    script_player_calc_bonus();

    // The new flags are already stored, so a change made while this is nonzero is not announced by
    // a later call unless the flag flips again.
    if (refresh_hold_depth) return;
    announce(old_heavy_shoot, player.heavy_shoot, pack_items[SLOT_BOW].k_idx,
             {"こんな重い弓を装備しているのは大変だ。", "この弓なら装備していても辛くない。",
              "重い弓を装備からはずして体が楽になった。"});
    announce(old_heavy_wield, player.heavy_wield, weapon.k_idx,
             {"こんな重い武器を装備しているのは大変だ。", "この武器なら装備していても辛くない。",
              "重い武器を装備からはずして体が楽になった。"});
    announce(old_icky_wield, player.icky_wield, weapon.k_idx,
             {"今の武器はどうも自分にふさわしくない気がする。", "今の武器は自分にふさわしい気がする。",
              "武器を装備からはずしたら随分と気が楽になった。"});
}

void compute_light() {
    int old = player.cur_lite;
    int radius = 0;
    for (int slot = SLOT_WEAPON; slot < PACK_SLOTS; ++slot) {
        const object_type &o = pack_items[slot];
        if (!o.k_idx) continue;
        if (o.tval == TV_LITE) {
            // A light with name1 set gives 3 whatever its pval; lanterns and torches need a pval
            // above zero.
            if (o.name1) {
                radius += 3;
            } else if (o.sval == SV_LITE_LANTERN && o.pval > 0) {
                radius += 2;
            } else if (o.sval == SV_LITE_TORCH && o.pval > 0) {
                radius += 1;
            }
            // Skips the flag test, so a light source does not also gain a point for TR3_LITE.
            continue;
        }
        uint32_t f1, f2, f3;
        object_flags_all(&o, &f1, &f2, &f3);
        if (f3 & TR3_LITE) radius++;
    }
    // Innate light adds to the rest: a lantern, one other worn item with TR3_LITE and this make 2
    // + 1 + 1 = 4.
    if (player.lite) radius++;
    // Only ever lowers the radius; a player without light stays at 0.
    if (player.running && op_ptr->opt[OPT_view_reduce_lite] && radius > 1) radius = 1;
    player.cur_lite = static_cast<int16_t>(radius);
    if (radius != old) player.update |= PU_UPDATE_VIEW | PU_MONSTERS;
}
