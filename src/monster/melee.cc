// Monsters fighting the player hand to hand: the blows, their messages and their effects.
#include "monster/melee.h"

#include <algorithm>
#include <array>

#include "data/records.h"
#include "dungeon/disturb.h"
#include "effects/catastrophe.h"
#include "effects/disenchant.h"
#include "effects/element_damage.h"
#include "effects/teleport.h"
#include "foundation/random.h"
#include "monster/learn.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "player/attack.h"
#include "player/experience.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/timed.h"
#include "term/message.h"

namespace {

// Plays out a monster's hand-to-hand blows against the player. For each blow of the race,
// make_attack_normal tests the hit, prints the method's text, rolls the damage and passes it to
// apply_effect, which deals it with its side effect. A blow_state carries damage and flags between
// these steps. The damage left in it then decides cuts and stuns through monster_critical, so the
// effect must run first. A thief's flight waits until the blows are over.
struct blow_method {
    const char *text;  // follows the monster's name; nullptr for the methods with a list of their own
    int sound;
    bool cut, stun;
};

// Indexed by blow method, so the rows must stay in the order of the RBM_ list. Row 0 stands for no
// method, as the methods start at 1.
constexpr std::array<blow_method, RBM_MAX> blow_methods = {{
    {nullptr, MSG_GENERIC, false, false},
    {"に殴られた。", MSG_MON_HIT, true, true},
    {"に触られた。", MSG_MON_TOUCH, false, false},
    {"にパンチされた。", MSG_MON_PUNCH, false, true},
    {"に蹴られた。", MSG_MON_KICK, false, true},
    {"にひっかかれた。", MSG_MON_CLAW, true, false},
    {"に噛まれた。", MSG_MON_BITE, true, false},
    {"に刺された。", MSG_MON_STING, false, false},
    {"に XXX1 された。", MSG_GENERIC, false, false},
    {"に角で突かれた。", MSG_MON_BUTT, false, true},
    {"に体当たりされた。", MSG_MON_CRUSH, false, true},
    {"に飲み込まれた。", MSG_MON_ENGULF, false, false},
    {"に XXX2 された", MSG_GENERIC, false, false},
    {"が体の上を這い回った。", MSG_MON_CRAWL, false, false},
    {"によだれをたらされた。", MSG_MON_DROOL, false, false},
    {"に唾を吐かれた。", MSG_MON_SPIT, false, false},
    {"に XXX3 された。", MSG_GENERIC, false, false},
    {"ににらまれた。", MSG_MON_GAZE, false, false},
    {"に泣き叫ばれた。", MSG_MON_WAIL, false, false},
    {"に胞子を飛ばされた。", MSG_MON_SPORE, false, false},
    {"が XXX4 を発射した。", MSG_GENERIC, false, false},
    {"に金をせがまれた。", MSG_MON_BEG, false, false},
    {nullptr, MSG_MON_INSULT, false, false},
    {nullptr, MSG_MON_MOAN, false, false},
    {"に XXX5 された。", MSG_GENERIC, false, false},
}};

constexpr std::array<const char *, 8> insults = {
    "があなたを侮辱した！", "があなたの母を侮辱した！", "があなたを軽蔑した！",   "があなたを辱めた！",
    "があなたを汚した！",   "があなたの回りで踊った！", "が猥褻な身ぶりをした！", "があなたをぼんやりと見た！！！",
};

constexpr std::array<const char *, 4> moans = {
    "は何かを悲しんでいるようだ。",
    "が彼の飼い犬を見なかったかと尋ねている。",
    "が縄張りから出て行けと言っている。",
    "はキノコがどうとか呟いている。",
};

// How easily each effect lands, by effect.
constexpr std::array<int, RBE_MAX> blow_power = {
    0, 60, 5, 20, 15, 5, 5, 5, 5, 0, 10, 10, 10, 2, 10, 10, 2, 0, 0, 0, 0, 0, 0, 2, 60, 5, 5, 5, 5, 10,
};

// The chance in 100 of keeping one's purse or pack, by the dexterity index.
constexpr std::array<int, 38> theft_save = {
    0,  1,  2,  3,  4,  5,  5,  6,  6,  7,  7,  8,   8,   9,   9,   10,  10,  15,  15,
    20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 100, 100, 100, 100, 100, 100, 100,
};

struct drain {
    int keep_chance, dice;
};

// EXP_10, EXP_20, EXP_40, EXP_80: how often held life keeps it all, and the dice of the loss.
constexpr std::array<drain, 4> drains = {{{95, 10}, {90, 20}, {75, 40}, {50, 80}}};

// The amount of cut and of stun by critical level 0-6; more than 6 gives the last entry.
int cut_amount(int c) {
    // Levels above 6 come from the bonus in monster_critical: a near-full roll of 46 points gives
    // at least 6, and at least 7 if it was the highest possible.
    switch (c) {
        case 0: return 0;
        case 1: return randint(5);
        case 2: return 5 + randint(5);
        case 3: return 20 + randint(20);
        case 4: return 50 + randint(50);
        case 5: return 100 + randint(100);
        case 6: return 300;
        default: return 500;
    }
}

int stun_amount(int c) {
    switch (c) {
        case 0: return 0;
        case 1: return randint(5);
        case 2: return 10 + randint(10);
        case 3: return 20 + randint(20);
        case 4: return 30 + randint(30);
        case 5: return 40 + randint(40);
        case 6: return 100;
        default: return 200;
    }
}

// Armour counts up to 150, so it stops at most 60 percent. A blow of 20 against armour 50 loses 20
// * 50 / 250 = 4 and deals 16. Negative armour adds damage by the same rule.
int armour_reduced(int damage, int armour) { return damage - damage * std::min(armour, 150) / 250; }

// The player keeps purse and pack when quick enough and not held.
bool theft_saved() {
    int ind = std::clamp<int>(player.stat_ind[A_DEX], 0, static_cast<int>(theft_save.size()) - 1);
    // The chance in 100 is the table entry plus the player's level: index 20 gives 25, so at level
    // 30 the theft fails 55 times in 100.
    return !player.paralyzed && rand_int(100) < theft_save[ind] + player.lev;
}

// One record serves all the blows of a call. damage and obvious are reset before each blow, while
// blinked stays set until it is read after the last. armour is taken once, so a change during the
// blows counts from the next call. killer points into a buffer of make_attack_normal, so the
// record must not outlive it.
struct blow_state {
    int m_idx;
    int rlev;
    int damage;
    int armour;
    const char *killer;
    bool obvious = false;
    bool blinked = false;
};

void steal_gold(blow_state &b) {
    if (theft_saved()) {
        msg_print("しかし素早く財布を守った！");
        if (rand_int(3)) b.blinked = true;
        return;
    }
    // A tenth of the purse plus 1 to 25, at least 2. Above 5000 the sum is worked out afresh: with
    // 100000 gold it becomes 5000 plus 1 to 3000. The last cap keeps the purse from going below
    // zero.
    int32_t gold = player.au / 10 + randint(25);
    if (gold < 2) gold = 2;
    if (gold > 5000) gold = player.au / 20 + randint(3000);
    if (gold > player.au) gold = player.au;
    player.au -= gold;
    if (gold <= 0) {
        msg_print("しかし何も盗まれなかった。");
    } else if (player.au) {
        msg_print("財布が軽くなった気がする。");
        msg_print_fmt("$%ld のお金が盗まれた！", static_cast<int32_t>(gold));
    } else {
        msg_print("財布が軽くなった気がする。");
        msg_print("お金が全部盗まれた！");
    }
    player.redraw |= PR_GOLD;
    player.window |= PW_PLAYER_0 | PW_PLAYER_1;
    b.blinked = true;
}

void steal_item(blow_state &b) {
    if (theft_saved()) {
        msg_print("しかしあわててザックを取り返した！");
        b.blinked = true;
        return;
    }
    // Ten random slots are tried, passing over empty ones and artifacts. If none serves, nothing
    // is stolen and blinked stays as it was.
    for (int k = 0; k < 10; ++k) {
        int slot = rand_int(PACK_SIZE);
        object_type &o = pack_items[slot];
        if (!o.k_idx || artifact_p(&o)) continue;
        char name[160];
        object_desc(name, sizeof(name), &o, false, 3);
        msg_print_fmt("%s(%c)を%s盗まれた！", name, index_to_label(slot), o.number > 1 ? "一つ" : "");
        // One item goes into a copy, which is handed over before use_up_item changes the slot that
        // o refers to.
        object_type taken;
        object_copy(&taken, &o);
        taken.number = 1;
        split_device_charges(&o, &taken, 1);
        monster_carry(b.m_idx, &taken);
        use_up_item(slot, 1, false);
        b.obvious = true;
        b.blinked = true;
        return;
    }
}

void eat_food(blow_state &b) {
    for (int k = 0; k < 10; ++k) {
        int slot = rand_int(PACK_SIZE);
        object_type &o = pack_items[slot];
        if (!o.k_idx || o.tval != TV_FOOD) continue;
        char name[160];
        object_desc(name, sizeof(name), &o, false, 0);
        msg_print_fmt("%s(%c)を%s食べられてしまった！", name, index_to_label(slot), o.number > 1 ? "一つ" : "");
        use_up_item(slot, 1, false);
        b.obvious = true;
        return;
    }
}

void eat_light(blow_state &b) {
    object_type &o = pack_items[SLOT_LIGHT];
    if (!o.k_idx || o.pval <= 0 || artifact_p(&o)) return;
    // Takes 251 to 500 but leaves at least 1, so this blow alone does not use up the light: 400
    // less 450 becomes 1.
    int left = o.pval - (250 + randint(250));
    o.pval = static_cast<int16_t>(left < 1 ? 1 : left);
    if (!player.blind) {
        msg_print("明かりが暗くなってしまった。");
        b.obvious = true;
    }
    player.window |= PW_EQUIP;
}

void drain_charges(blow_state &b) {
    monster_type &m = mon_list[b.m_idx];
    for (int k = 0; k < 10; ++k) {
        int slot = rand_int(PACK_SIZE);
        object_type &o = pack_items[slot];
        if (!o.k_idx || (o.tval != TV_STAFF && o.tval != TV_WAND) || o.pval <= 0) continue;
        msg_print("ザックからエネルギーが吸い取られた！");
        // Each charge is worth the monster's level in hit points, up to what it lacks: level 20
        // and 6 charges offer 120, but a monster 50 short gains 50. The charges are cleared
        // afterwards, since the healing depends on them.
        int heal = b.rlev * o.pval;
        heal = std::min(heal, m.maxhp - m.hp);
        m.hp = static_cast<int16_t>(m.hp + heal);
        if (player.health_who == b.m_idx) player.redraw |= PR_HEALTH;
        o.pval = 0;
        player.notice |= PN_COMBINE | PN_REORDER;
        player.window |= PW_INVEN;
        b.obvious = true;
        return;
    }
}

void drain_life(blow_state &b, const drain &d) {
    b.obvious = true;
    if (player.hold_life && rand_int(100) < d.keep_chance) {
        msg_print("しかし自己の生命力を守りきった！");
        return;
    }
    // Dice plus 2 for each full 100 points of experience: EXP_10 at 5000 takes 10 to 60 plus 100.
    // Held life that failed its roll still cuts a loss of 160 to 16.
    int32_t loss = damroll(d.dice, 6) + (player.exp / 100) * 2;
    if (player.hold_life) {
        msg_print("生命力を少し吸い取られた気がする！");
        lose_exp(loss / 10);
    } else {
        msg_print("生命力が体から吸い取られた気がする！");
        lose_exp(loss);
    }
}

// Deals b.damage as it stands, so a caller that wants armour to count must lower it first.
void hurt(blow_state &b) { take_hit(b.damage, b.killer); }

// Armour lowers the damage here for RBE_HURT and RBE_SHATTER alone, and the lowered value stays in
// b for the caller's cut and stun. The update_smart_learn calls run whether or not the effect took
// hold.
void apply_effect(blow_state &b, int effect, int rlev) {
    monster_type &m = mon_list[b.m_idx];
    switch (effect) {
        // The zero also makes monster_critical return 0, so such a blow leaves no cut or stun.
        case 0:
            b.obvious = true;
            b.damage = 0;
            break;
        case RBE_HURT:
            b.obvious = true;
            b.damage = armour_reduced(b.damage, b.armour);
            hurt(b);
            break;
        case RBE_POISON:
            hurt(b);
            if (!player.resist_pois && !player.oppose_pois && set_poisoned(player.poisoned + randint(rlev) + 5))
                b.obvious = true;
            update_smart_learn(b.m_idx, LEARN_RES_POIS);
            break;
        case RBE_UN_BONUS:
            hurt(b);
            if (!player.resist_disen && apply_disenchant(0)) b.obvious = true;
            update_smart_learn(b.m_idx, LEARN_RES_DISEN);
            break;
        case RBE_UN_POWER:
            hurt(b);
            drain_charges(b);
            break;
        case RBE_EAT_GOLD:
            hurt(b);
            steal_gold(b);
            break;
        case RBE_EAT_ITEM:
            hurt(b);
            steal_item(b);
            break;
        case RBE_EAT_FOOD:
            hurt(b);
            eat_food(b);
            break;
        case RBE_EAT_LITE:
            hurt(b);
            eat_light(b);
            break;
        case RBE_ACID:
            b.obvious = true;
            msg_print("酸を浴びせられた！");
            acid_dam(b.damage, b.killer);
            update_smart_learn(b.m_idx, LEARN_RES_ACID);
            break;
        case RBE_ELEC:
            b.obvious = true;
            msg_print("電撃を浴びせられた！");
            elec_dam(b.damage, b.killer);
            update_smart_learn(b.m_idx, LEARN_RES_ELEC);
            break;
        case RBE_FIRE:
            b.obvious = true;
            msg_print("全身が炎に包まれた！");
            fire_dam(b.damage, b.killer);
            update_smart_learn(b.m_idx, LEARN_RES_FIRE);
            break;
        case RBE_COLD:
            b.obvious = true;
            msg_print("全身が冷気で覆われた！");
            cold_dam(b.damage, b.killer);
            update_smart_learn(b.m_idx, LEARN_RES_COLD);
            break;
        case RBE_BLIND:
            hurt(b);
            if (!player.resist_blind && set_blind(player.blind + 10 + randint(rlev))) b.obvious = true;
            update_smart_learn(b.m_idx, LEARN_RES_BLIND);
            break;
        case RBE_CONFUSE:
            hurt(b);
            if (!player.resist_confu && set_confused(player.confused + 3 + randint(rlev))) b.obvious = true;
            update_smart_learn(b.m_idx, LEARN_RES_CONFU);
            break;
        case RBE_TERRIFY:
            hurt(b);
            if (player.resist_fear || rand_int(100) < player.skill_sav) {
                b.obvious = true;
                msg_print("しかし恐怖に侵されなかった！");
            } else if (set_afraid(player.afraid + 3 + randint(rlev))) {
                b.obvious = true;
            }
            update_smart_learn(b.m_idx, LEARN_RES_FEAR);
            break;
        case RBE_PARALYZE:
            // A player already held loses at least one hit point. Otherwise a blow without damage
            // could renew the hold again and again at no cost in hit points.
            if (player.paralyzed && b.damage < 1) b.damage = 1;
            hurt(b);
            if (player.free_act) {
                b.obvious = true;
                msg_print("しかし効果がなかった！");
            } else if (rand_int(100) < player.skill_sav) {
                b.obvious = true;
                msg_print("しかし効力を跳ね返した！");
            } else if (set_paralyzed(player.paralyzed + 3 + randint(rlev))) {
                b.obvious = true;
            }
            update_smart_learn(b.m_idx, LEARN_FREE);
            break;
        case RBE_LOSE_STR:
        case RBE_LOSE_INT:
        case RBE_LOSE_WIS:
        case RBE_LOSE_DEX:
        case RBE_LOSE_CON:
        case RBE_LOSE_CHR: {
            // Must follow the order of the RBE_LOSE_ values: RBE_LOSE_WIS less RBE_LOSE_STR is 2,
            // which picks A_WIS.
            static constexpr int stats[] = {A_STR, A_INT, A_WIS, A_DEX, A_CON, A_CHR};
            hurt(b);
            if (do_dec_stat(stats[effect - RBE_LOSE_STR])) b.obvious = true;
            break;
        }
        case RBE_LOSE_ALL:
            hurt(b);
            for (int stat : {A_STR, A_DEX, A_CON, A_INT, A_WIS, A_CHR})
                if (do_dec_stat(stat)) b.obvious = true;
            break;
        case RBE_SHATTER:
            b.obvious = true;
            b.damage = armour_reduced(b.damage, b.armour);
            hurt(b);
            // Judged after armour: a roll of 30 loses 7 against armour 60 and leaves 23, too
            // little; against armour 50 it loses 6 and the quake comes.
            if (b.damage > 23) earthquake(m.fy, m.fx, 8);
            break;
        case RBE_EXP_10:
        case RBE_EXP_20:
        case RBE_EXP_40:
        case RBE_EXP_80:
            hurt(b);
            drain_life(b, drains[effect - RBE_EXP_10]);
            break;
        case RBE_HALLU:
            hurt(b);
            if (!player.resist_chaos && set_image(player.image + 3 + randint(rlev / 2))) b.obvious = true;
            update_smart_learn(b.m_idx, LEARN_RES_CHAOS);
            break;
        default:
            break;
    }
}

void print_method(int method, const char *m_name) {
    const blow_method &bm = blow_methods[method];
    const char *text = bm.text;
    // Insults and moans have no text in the table, so one is drawn here. The caller must keep
    // method below RBM_MAX, as the lookup is unchecked.
    if (method == RBM_INSULT) text = insults[rand_int(static_cast<int>(insults.size()))];
    if (method == RBM_MOAN) text = moans[rand_int(static_cast<int>(moans.size()))];
    if (text) message_fmt(bm.sound, 0, "%^s%s", m_name, text);
}

}  // namespace

int monster_critical(int dice, int sides, int damage) {
    int total = dice * sides;
    // For 3d8 the full roll is 24 and the threshold 24 * 19 / 20 = 22, rounded down. So 21 points
    // are an ordinary blow, 22 give at least level 3, and 24 at least level 4 through the bonus
    // for a full roll.
    if (damage < total * 19 / 20) return 0;
    // Below 20 points the damage is itself the chance in 100 to go on, so 5 points pass 5 times in
    // 100 and 0 points do not pass.
    if (damage < 20 && rand_int(100) >= damage) return 0;
    int bonus = 0;
    if (damage == total) ++bonus;
    if (damage >= 20)
        while (rand_int(100) < 2) ++bonus;
    if (damage > 45) return bonus + 6;
    if (damage > 33) return bonus + 5;
    if (damage > 25) return bonus + 4;
    if (damage > 18) return bonus + 3;
    if (damage > 11) return bonus + 2;
    return bonus + 1;
}

bool make_attack_normal(int m_idx) {
    monster_type &m = mon_list[m_idx];
    const monster_race &r = mr_info[m.r_idx];
    monster_lore &l = lore_list[m.r_idx];
    if (r.flags1 & RF1_NEVER_BLOW) return false;

    int rlev = r.level >= 1 ? r.level : 1;
    char m_name[80], killer[80];
    // Both names are fixed before the blows. killer is made as if the monster were visible, so a
    // death can name an unseen one.
    monster_desc(m_name, sizeof(m_name), &m, 0);
    monster_desc(killer, sizeof(killer), &m, MDESC_SHOW | MDESC_IND2);

    blow_state b{m_idx, rlev, 0, player.ac + player.to_a, killer};
    for (int slot = 0; slot < MONSTER_BLOWS; ++slot) {
        const monster_blow &blow = r.blow[slot];
        // The first empty slot ends the list, so a race's blows must be stored without gaps.
        if (!blow.method || player.leaving) break;
        if (blow.method >= RBM_MAX) break;  // an unknown method from a damaged race record
        int effect = blow.effect < RBE_MAX ? blow.effect : 0;
        bool visible = m.ml;
        b.obvious = false;
        b.damage = 0;
        int py = player.py, px = player.px;
        bool moved_player = false;

        // A blow without effect always lands. The others pit their power plus three times the
        // level against armour: RBE_HURT at level 10 has 60 + 30 = 90.
        if (!effect || test_hit_chance(blow_power[effect] + 3 * rlev, b.armour, true)) {
            disturb_player(true);
            // Wards off evil monsters of no higher level than the player. At level 30 a roll of 21
            // or more is needed, so 79 blows in 100 fail. The continue also skips the count of
            // seen blows below.
            if (player.protevil > 0 && (r.flags3 & RF3_EVIL) && player.lev >= rlev &&
                rand_int(100) + player.lev > 50) {
                if (m.ml) l.flags3 |= RF3_EVIL;
                msg_print_fmt("%^sは撃退された。", m_name);
                continue;
            }
            print_method(blow.method, m_name);
            b.obvious = true;
            b.damage = damroll(blow.d_dice, blow.d_side);
            apply_effect(b, effect, rlev);

            bool do_cut = blow_methods[blow.method].cut, do_stun = blow_methods[blow.method].stun;
            if (do_cut && do_stun) {
                if (rand_int(100) < 50)
                    do_cut = false;
                else
                    do_stun = false;
            }
            if (do_cut) {
                // Sets the damage left after the effect against the full roll, so armour can
                // prevent the wound: 24 points on 3d8, cut to 20 by armour 50, fall below the 22
                // needed.
                int k = cut_amount(monster_critical(blow.d_dice, blow.d_side, b.damage));
                if (k) set_cut(player.cut + k);
            }
            if (do_stun) {
                int k = stun_amount(monster_critical(blow.d_dice, blow.d_side, b.damage));
                if (k) set_stun(player.stun + k);
            }
            moved_player = effect == RBE_SHATTER && (player.py != py || player.px != px);
        } else if (blow.method <= RBM_XXX2 && m.ml) {
            disturb_player(true);
            msg_print_fmt("%^sの攻撃をかわした。", m_name);
        }

        // A landed blow has obvious set and is counted; a miss counts once the slot has more than
        // 10. The limit keeps the byte from wrapping to 0.
        if (visible && (b.obvious || b.damage || l.blows[slot] > 10) && l.blows[slot] < 255) ++l.blows[slot];
        // Once a quake has moved the player, the monster may no longer be adjacent, so its
        // remaining blows are dropped.
        if (moved_player) break;
    }

    // Done after the loop, so a thief still deals its remaining blows before it goes.
    if (b.blinked) {
        msg_print("突如、煙が立ち昇った！");
        teleport_away(m_idx, 45);
    }
    if (player.is_dead && l.deaths < 32767) ++l.deaths;
    return true;
}
