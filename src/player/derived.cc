// Hit points, mana and the spells the player may learn, as level, stats and armour allow.
#include <algorithm>

#include "data/game_state.h"
#include "data/names.h"
#include "data/records.h"
#include "data/script_hooks.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "player/bonus.h"
#include "player/player.h"
#include "term/message.h"

namespace {

// Recomputes maximum hit points, maximum mana and the number of spells open for study from the
// player's level, stat indexes and worn armour. The hit point and mana functions store a changed
// maximum, pull the current value down to it and flag the display for redrawing. The spell
// function compares the allowance with the learned flags, then forgets or recalls spells through
// the shared player.spell_order until the two agree. The global gaining_level lets increases be
// announced, while refresh_hold_depth silences the messages about cumbering gear and skips the
// spell work altogether.
constexpr uint32_t CF_CUMBER_GLOVE = flag_bit(class_flag_names, "CUMBER_GLOVE");
// Only these slots count towards the weight that cuts mana; a heavy weapon or bow does not.
constexpr int armour_slots[] = {SLOT_BODY, SLOT_CLOAK, SLOT_SHIELD, SLOT_HEAD, SLOT_HANDS, SLOT_FEET};
// Entries of player.spell_order from this value up name no spell. The forgetting passes step over
// them, while the recalling pass stops at the first.
constexpr int NO_SPELL = 99;

// Turns the level into a zero-based index, so level 30 reads entry 29. The clamp keeps a level of
// 0 inside the array.
int lev_index() { return std::clamp<int>(player.lev, 1, PY_MAX_LEVEL) - 1; }

// A class whose spell_stat is A_MAX or more falls back to intelligence, which keeps the read of
// stat_ind in bounds.
int spell_stat_index() {
    int stat = cp_ptr->spell_stat < A_MAX ? cp_ptr->spell_stat : int{A_INT};
    return std::clamp<int>(player.stat_ind[stat], 0, STAT_TABLE_SIZE - 1);
}

// The level of the first spell counts itself: with spell_first 5, level 5 gives 1 and level 4
// gives 0.
int casting_levels() { return std::max(0, player.lev - cp_ptr->spell_first + 1); }

// Spell names come from the scripts; the name lives until the next call.
const char *spell_name(int tval, int spell) {
    static char name[HOOK_TEXT_SIZE];
    get_spell_name(name, tval, spell);
    return name;
}

const char *spell_noun() { return cp_ptr->spell_book == TV_MAGIC_BOOK ? "呪文" : "祈り"; }

// Keeps the spell marked as forgotten so that compute_spells can bring it back later. Raising
// new_spells is what lets the caller's loop over a negative count come to an end.
void forget(int spell) {
    player.spell_flags[spell] = static_cast<uint8_t>((player.spell_flags[spell] & ~PY_SPELL_LEARNED) |
                                                     PY_SPELL_FORGOTTEN);
    msg_print_fmt("%sの%sを忘れてしまった。", spell_name(cp_ptr->spell_book, spell), spell_noun());
    player.new_spells++;
}

}  // namespace

void compute_hitpoints() {
    // Multiplying before dividing keeps the hundredths: 75 at level 3 gives 225 / 100 = 2.
    // Negative results are cut towards zero, so -250 at level 5 gives -12.
    int m = tab_con_hp[std::clamp<int>(player.stat_ind[A_CON], 0, STAT_TABLE_SIZE - 1)] * player.lev / 100 +
            player.player_hp[lev_index()];
    // A poor constitution can't push the maximum below level + 1, which is 2 at level 1.
    m = std::max(m, player.lev + 1);
    if (m == player.mhp) return;
    if (gaining_level && m > player.mhp) msg_print_fmt("最大ヒット・ポイントが %d 増加した！", m - player.mhp);
    player.mhp = static_cast<int16_t>(m);
    // Equality counts too, so a full player carries no fraction of a point above the maximum.
    if (player.chp >= m) {
        player.chp = static_cast<int16_t>(m);
        player.chp_frac = 0;
    }
    player.redraw |= PR_HP;
    player.window |= PW_PLAYER_0 | PW_PLAYER_1;
}

void compute_mana() {
    if (!cp_ptr->spell_book) return;
    int m = tab_spell_mana[spell_stat_index()] * casting_levels() / 100;
    // Only a result that is already above zero gets the extra point: 60 becomes 61, but 10 * 5 /
    // 100 = 0 stays 0.
    if (m) m++;

    bool old_glove = player.cumber_glove, old_armour = player.cumber_armor;
    player.cumber_glove = false;
    const object_type &gloves = pack_items[SLOT_HANDS];
    if ((cp_ptr->flags & CF_CUMBER_GLOVE) && gloves.k_idx) {
        uint32_t f1, f2, f3;
        object_flags_all(&gloves, &f1, &f2, &f3);
        // Gloves that grant free action or raise dexterity do not hamper casting. Those with a
        // dexterity penalty still do, hence the test on pval.
        if (!(f3 & TR3_FREE_ACT) && !((f1 & TR1_DEX) && gloves.pval > 0)) {
            player.cumber_glove = true;
            // Taken before the armour's cut, so 61 becomes 183 / 4 = 45 and an excess of 2 then
            // leaves 43.
            m = 3 * m / 4;
        }
    }
    int weight = 0;
    for (int slot : armour_slots) weight += pack_items[slot].k_idx ? pack_items[slot].weight : 0;
    // Each full 10 units over the class limit costs one point. Being 25 over costs 2, and being 9
    // over costs nothing and does not count as cumbered.
    int excess = (weight - cp_ptr->spell_weight) / 10;
    player.cumber_armor = excess > 0;
    if (player.cumber_armor) m -= excess;
    m = std::max(m, 0);

    if (m != player.msp) {
        if (gaining_level && m > player.msp) msg_print_fmt("最大マジック・ポイントが %d 増加した！", m - player.msp);
        player.msp = static_cast<int16_t>(m);
        if (player.csp >= m) {
            player.csp = static_cast<int16_t>(m);
            player.csp_frac = 0;
        }
        player.redraw |= PR_MANA;
        player.window |= PW_PLAYER_0 | PW_PLAYER_1;
    }
    // The cumber flags are already stored by now, so a change made during a hold is not announced
    // by a later call either.
    if (refresh_hold_depth) return;
    if (player.cumber_glove != old_glove) {
        msg_print(player.cumber_glove ? "手が覆われて呪文が唱えにくい感じがする。"
                                      : "この手の状態なら、ぐっと呪文が唱えやすい感じだ。");
    }
    if (player.cumber_armor != old_armour) {
        msg_print(player.cumber_armor ? "防具の重さで動きが鈍くなってしまっている。"
                                      : "ぐっと楽に体を動かせるようになった。");
    }
}

void compute_spells() {
    if (!cp_ptr->spell_book || !game_generated || refresh_hold_depth) return;
    const spell_entry *info = mp_ptr->info;
    int old_new = player.new_spells;
    int allowed = (tab_spell_study[spell_stat_index()] * casting_levels() + 50) / 100;
    int known = 0;
    for (int j = 0; j < PY_MAX_SPELLS; ++j) known += (player.spell_flags[j] & PY_SPELL_LEARNED) != 0;
    // Turns negative when more spells are known than allowed: 5 allowed and 7 known gives -2, and
    // the second pass below then forgets two.
    player.new_spells = static_cast<int16_t>(allowed - known);

    // Spells above the player's level go first, whatever the allowance. This may already bring a
    // negative count up to zero and spare the rest.
    for (int i = PY_MAX_SPELLS - 1; i >= 0; --i) {
        int j = player.spell_order[i];
        if (j >= NO_SPELL || j >= PY_MAX_SPELLS) continue;
        if (info[j].level > player.lev && (player.spell_flags[j] & PY_SPELL_LEARNED)) forget(j);
    }
    for (int i = PY_MAX_SPELLS - 1; i >= 0 && player.new_spells < 0; --i) {
        int j = player.spell_order[i];
        if (j >= NO_SPELL || j >= PY_MAX_SPELLS) continue;
        if (player.spell_flags[j] & PY_SPELL_LEARNED) forget(j);
    }
    // Recalls from the front of the order, the reverse of forgetting, so the last spells lost are
    // the last to return.
    for (int i = 0; i < PY_MAX_SPELLS && player.new_spells > 0; ++i) {
        int j = player.spell_order[i];
        if (j >= NO_SPELL || j >= PY_MAX_SPELLS) break;
        if (info[j].level > player.lev || !(player.spell_flags[j] & PY_SPELL_FORGOTTEN)) continue;
        player.spell_flags[j] = static_cast<uint8_t>((player.spell_flags[j] & ~PY_SPELL_FORGOTTEN) |
                                                     PY_SPELL_LEARNED);
        msg_print_fmt("%sの%sを思い出した。", spell_name(cp_ptr->spell_book, j), spell_noun());
        player.new_spells--;
    }

    int learnable = 0;  // entries of level 0 hold no spell
    for (int j = 0; j < PY_MAX_SPELLS; ++j) {
        learnable += info[j].level >= 1 && info[j].level <= player.lev && !(player.spell_flags[j] & PY_SPELL_LEARNED);
    }
    // An allowance of 5 with only 2 spells within reach is reported as 2.
    if (player.new_spells > learnable) player.new_spells = static_cast<int16_t>(learnable);

    if (player.new_spells == old_new) return;
    if (player.new_spells) {
        // Japanese counts up to nine things with one counter word and larger numbers with another.
        msg_print_fmt("あと %d %sの%sを学べる。", static_cast<int>(player.new_spells),
                      player.new_spells > 9 ? "個" : "つ", spell_noun());
    }
    player.redraw |= PR_STUDY;
    player.window |= PW_OBJECT;
}
