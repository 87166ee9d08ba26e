// Self-knowledge: the list of the character's conditions, powers and the gifts of the worn equipment.
#include "effects/self_knowledge.h"

#include <cstdint>

#include "object/object.h"
#include "object/object_flags.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/prompt.h"
#include "term/term.h"

namespace {

// A line shown when a field of the player record is non-zero.
template <typename T>
struct state_line {
    // A pointer to a member, looked up in the global player when the list is built, so the tables
    // can be constant. All rows of a table share one field type, which is why bool flags and
    // int16_t timers sit in separate tables.
    T player_type::*field;
    const char *text;
};

constexpr state_line<int16_t> timed_lines[] = {
    {&player_type::blind, "あなたは目が見えない。"},
    {&player_type::confused, "あなたは混乱している。"},
    {&player_type::afraid, "あなたは恐怖に侵されている。"},
    {&player_type::cut, "あなたは出血している。"},
    {&player_type::stun, "あなたはもうろうとしている。"},
    {&player_type::poisoned, "あなたは毒に冒されている。"},
    {&player_type::image, "あなたは幻覚を見ている。"},
};

constexpr state_line<bool> curse_lines[] = {
    {&player_type::aggravate, "あなたはモンスターを怒らせている。"},
    {&player_type::teleport, "あなたの位置はひじょうに不安定だ。"},
};

constexpr state_line<int16_t> blessing_lines[] = {
    {&player_type::blessed, "あなたは公正さを感じている。"},
    {&player_type::hero, "あなたはヒーロー気分だ。"},
    {&player_type::shero, "あなたは戦闘狂だ。"},
    {&player_type::protevil, "あなたは邪悪なる存在から守られている。"},
    {&player_type::shield, "あなたは神秘のシールドで守られている。"},
    {&player_type::invuln, "あなたは現在傷つかない。"},
};

constexpr state_line<bool> ability_lines[] = {
    {&player_type::slow_digest, "あなたは食欲が少ない。"},
    {&player_type::ffall, "あなたは柔らかに着地する。"},
    {&player_type::lite, "あなたは明かりで輝いている。"},
    {&player_type::regenerate, "あなたは素早く体力を回復する。"},
    {&player_type::telepathy, "あなたはテレパシーを持っている。"},
    {&player_type::see_inv, "あなたは透明なモンスターを見ることができる。"},
    {&player_type::free_act, "あなたは麻痺知らずの効果を持っている。"},
    {&player_type::hold_life, "あなたは自己の生命力をしっかりと維持する。"},
};

// One line per element: immunity, then resistance doubled by a timed one, then either alone.
struct element_lines {
    bool player_type::*immune;  // null: no immunity to this element
    bool player_type::*resist;
    // A running timer; any value but zero counts as protection.
    int16_t player_type::*oppose;
    const char *immune_text, *double_text, *single_text;
};

// Rows appear in this order. The poison row has a null immune, so its immune_text is not read.
constexpr element_lines elements[] = {
    {&player_type::immune_acid, &player_type::resist_acid, &player_type::oppose_acid,
     "あなたは酸に対する完全なる免疫を持っている。", "あなたは酸への強力な耐性を持っている。",
     "あなたは酸への耐性を持っている。"},
    {&player_type::immune_elec, &player_type::resist_elec, &player_type::oppose_elec,
     "あなたは電撃に対する完全なる免疫を持っている。", "あなたは電撃への強力な耐性を持っている。",
     "あなたは電撃への耐性を持っている。"},
    {&player_type::immune_fire, &player_type::resist_fire, &player_type::oppose_fire,
     "あなたは火に対する完全なる免疫を持っている。", "あなた火への強力な耐性を持っている。",
     "あなたは火への耐性を持っている。"},
    {&player_type::immune_cold, &player_type::resist_cold, &player_type::oppose_cold,
     "あなたは冷気に対する完全なる免疫を持っている。", "あなたは冷気への強力な耐性を持っている。",
     "あなたは冷気への耐性を持っている。"},
    {nullptr, &player_type::resist_pois, &player_type::oppose_pois, "", "あなたは毒への強力な耐性を持っている。",
     "あなたは毒への耐性を持っている。"},
};

// Also holds the sustained statistics, since they are plain bool fields shown in the same way.
constexpr state_line<bool> resist_lines[] = {
    {&player_type::resist_fear, "あなたは全く恐怖を感じない。"},
    {&player_type::resist_lite, "あなたは閃光への耐性を持っている。"},
    {&player_type::resist_dark, "あなたは暗黒への耐性を持っている。"},
    {&player_type::resist_blind, "あなたの目は盲目への耐性を持っている。"},
    {&player_type::resist_confu, "あなたは混乱への耐性を持っている。"},
    {&player_type::resist_sound, "あなたは音波の衝撃への耐性を持っている。"},
    {&player_type::resist_shard, "あなたは破片の攻撃への耐性を持っている。"},
    {&player_type::resist_nexus, "あなたは因果混乱の攻撃への耐性を持っている。"},
    {&player_type::resist_nethr, "あなたは地獄の力への耐性を持っている。"},
    {&player_type::resist_chaos, "あなたはカオスの力への耐性を持っている。"},
    {&player_type::resist_disen, "あなたは劣化への耐性を持っている。"},
    {&player_type::sustain_str, "あなたの腕力は維持されている。"},
    {&player_type::sustain_int, "あなたの知能は維持されている。"},
    {&player_type::sustain_wis, "あなたの賢さは維持されている。"},
    {&player_type::sustain_con, "あなたの耐久力は維持されている。"},
    {&player_type::sustain_dex, "あなたの器用さは維持されている。"},
    {&player_type::sustain_chr, "あなたの魅力は維持されている。"},
};

// A line shown when the worn equipment has a power of the first or third word.
struct power_line {
    // Masks for the first and third flag words. A mask of 0 matches nothing, so a row leaves the
    // word it does not use at 0.
    uint32_t f1, f3;
    const char *text;
};

constexpr power_line equipment_lines[] = {
    {TR1_STR, 0, "あなたの腕力は装備によって影響を受けている。"},
    {TR1_INT, 0, "あなたの知能は装備によって影響を受けている。"},
    {TR1_WIS, 0, "あなたの賢さは装備によって影響を受けている。"},
    {TR1_DEX, 0, "あなたの器用さは装備によって影響を受けている。"},
    {TR1_CON, 0, "あなたの耐久力は装備によって影響を受けている。"},
    {TR1_CHR, 0, "あなたの魅力は装備によって影響を受けている。"},
    {TR1_STEALTH, 0, "あなたの隠密行動能力は装備によって影響を受けている。"},
    {TR1_SEARCH, 0, "あなたの探索能力は装備によって影響を受けている。"},
    {TR1_INFRA, 0, "あなたの赤外線視力は装備によって影響を受けている。"},
    {TR1_TUNNEL, 0, "あなたの採掘能力は装備によって影響を受けている。"},
    {TR1_SPEED, 0, "あなたのスピードは装備によって影響を受けている。"},
    {TR1_BLOWS, 0, "あなたの攻撃速度は装備によって影響を受けている。"},
    {TR1_SHOTS, 0, "あなたの射撃速度は装備によって影響を受けている。"},
    {TR1_MIGHT, 0, "あなたの射撃力は装備によって影響を受けている。"},
};

// Shown only while a weapon is wielded, from the powers of all the equipment.
constexpr power_line weapon_lines[] = {
    {TR1_BRAND_ACID, 0, "あなたの武器は敵を溶かす。"},
    {TR1_BRAND_ELEC, 0, "あなたの武器は敵を感電させる。"},
    {TR1_BRAND_FIRE, 0, "あなたの武器は敵を燃やす。"},
    {TR1_BRAND_COLD, 0, "あなたの武器は敵を凍らせる。"},
    {TR1_BRAND_POIS, 0, "あなたの武器は敵を毒におかす。"},
    {TR1_SLAY_ANIMAL, 0, "あなたの武器は動物に対して強い力を発揮する。"},
    {TR1_SLAY_EVIL, 0, "あなたの武器は邪悪なる存在に対して強い力を発揮する。"},
    {TR1_SLAY_UNDEAD, 0, "あなたの武器はアンデッドに対して神聖なる力を発揮する。"},
    {TR1_SLAY_DEMON, 0, "あなたの武器はデーモンに対して神聖なる力を発揮する。"},
    {TR1_SLAY_ORC, 0, "あなたの武器はオークに対して特に強い力を発揮する。"},
    {TR1_SLAY_TROLL, 0, "あなたの武器はトロルに対して特に強い力を発揮する。"},
    {TR1_SLAY_GIANT, 0, "あなたの武器はジャイアントに対して特に強い力を発揮する。"},
    {TR1_SLAY_DRAGON, 0, "あなたの武器はドラゴンに対して特に強い力を発揮する。"},
    {TR1_KILL_DRAGON, 0, "あなたの武器はドラゴンの天敵である。"},
    {TR1_KILL_DEMON, 0, "あなたの武器はデーモンの天敵である。"},
    {TR1_KILL_UNDEAD, 0, "あなたの武器はアンデッドの天敵である。"},
    {0, TR3_BLESSED, "あなたの武器は神の祝福を受けている。"},
    {0, TR3_IMPACT, "あなたの武器は地震を引き起こし得る。"},
};

// Fills an array owned by the caller with pointers to the tables' texts; no text is copied. Lines
// keep the order in which they were added.
struct line_list {
    const char **lines;
    int count = 0;
    void add(const char *text) {
        // A full list drops further lines without notice. The tables and single tests give at most
        // 82 lines against room for 96, so keep SELF_KNOWLEDGE_MAX ahead of the total when adding
        // rows.
        if (count < SELF_KNOWLEDGE_MAX) lines[count++] = text;
    }
    // The field type and the row count are both deduced from the table, so a new row needs no
    // count changed elsewhere.
    template <typename T, size_t N>
    void add_states(const state_line<T> (&table)[N]) {
        for (const state_line<T> &l : table)
            if (player.*l.field) add(l.text);
    }
    template <size_t N>
    void add_powers(const power_line (&table)[N], uint32_t f1, uint32_t f3) {
        // One shared bit in either word is enough to show the line.
        for (const power_line &l : table)
            if ((f1 & l.f1) || (f3 & l.f3)) add(l.text);
    }
};

}  // namespace

// Gathers the equipment's powers first, then tests the tables against them and the player's
// fields. Entries of lines past the returned count are left unset, so callers must stop there.
int self_knowledge_lines(const char *lines[SELF_KNOWLEDGE_MAX]) {
    uint32_t f1 = 0, f3 = 0;
    // Starts at the weapon slot so that carried items ahead of it in pack_items add nothing. Empty
    // slots have a k_idx of 0 and are skipped.
    for (int slot = SLOT_WEAPON; slot < PACK_SLOTS; ++slot) {
        const object_type &o = pack_items[slot];
        if (!o.k_idx) continue;
        uint32_t t1, t2, t3;
        object_flags_all(&o, &t1, &t2, &t3);
        // The words are merged across slots, so a power given by several items yields one line.
        // The second word is dropped because no table tests it.
        f1 |= t1;
        f3 |= t3;
    }

    // The order of the calls from here on is the order the player reads.
    line_list list{lines};
    list.add_states(timed_lines);
    list.add_states(curse_lines);
    list.add_states(blessing_lines);
    if (player.confusing) list.add("あなたの手は赤く輝いている。");
    if (player.searching) list.add("あなたはひじょうに注意深く周囲を見渡している。");
    if (player.new_spells) list.add("あなたは呪文や祈りを学ぶことができる。");
    if (player.word_recall) list.add("あなたはすぐに帰還するだろう。");
    if (player.see_infra) list.add("あなたの瞳は赤外線に敏感である。");
    list.add_states(ability_lines);
    for (const element_lines &e : elements) {
        bool resist = player.*e.resist, oppose = player.*e.oppose != 0;
        // The null test must come before the lookup, for poison has no immunity field. At most one
        // line is shown per element: with resist_fire and a running oppose_fire it is the double
        // text, but immune_fire hides both.
        if (e.immune && player.*e.immune)
            list.add(e.immune_text);
        else if (resist && oppose)
            list.add(e.double_text);
        else if (resist || oppose)
            list.add(e.single_text);
    }
    list.add_states(resist_lines);
    list.add_powers(equipment_lines, f1, f3);
    // f1 and f3 cover everything worn, so without this test a brand or slay from another item
    // would be credited to a weapon that is not there.
    if (pack_items[SLOT_WEAPON].k_idx) list.add_powers(weapon_lines, f1, f3);
    return list.count;
}

namespace {

// Twenty lines fit on a page, which leaves the row below LAST_ROW for a prompt.
constexpr int FIRST_ROW = 2, LAST_ROW = 21;

// Called for every page; without the clearing, a short last page would leave lines of the previous
// one below it.
void header() {
    Term_clear();
    prt("      あなたの状態:", 1, 0);
}

}  // namespace

void self_knowledge() {
    const char *lines[SELF_KNOWLEDGE_MAX];
    int count = self_knowledge_lines(lines);
    // Paired with screen_load at the end, which brings back the map; a return added in between
    // would have to restore it too.
    screen_save();
    header();
    int row = FIRST_ROW;
    for (int i = 0; i < count; ++i) {
        prt(lines[i], row, 0);
        // Pauses only when more lines follow. With exactly 20 lines there is no break and the
        // closing prompt lands on row 22; with 21, the last line opens a second page at row 2 and
        // the prompt follows on row 3.
        if (row == LAST_ROW && i + 1 < count) {
            prt("-- 続く --", row + 1, 0);
            inkey();
            header();
            row = FIRST_ROW;
        } else {
            ++row;
        }
    }
    // Here row is the first free one, so with no lines at all the prompt stands directly under the
    // heading.
    prt("[何かキーを押すとゲームに戻ります]", row, 0);
    inkey();
    screen_load();
}
