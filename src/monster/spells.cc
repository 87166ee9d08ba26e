// Monster spells and breaths: whether a monster tries one this turn, which ones are worth trying against
// what it knows of the player, the pick, the failed casting and what the player learns of it.
#include "monster/spells.h"

#include <array>
#include <cstddef>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/sight.h"
#include "effects/project.h"
#include "foundation/random.h"
#include "monster/learn.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/race_flags.h"
#include "monster/turn.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// The greatest distance to the player at which make_attack_spell still goes on to cast.
constexpr int SPELL_RANGE = 18;

// One mask over each of the three spell words.
struct spell_set {
    // f4, f5 and f6 line up with the race's flags4, flags5 and flags6.
    uint32_t f4, f5, f6;
    bool any() const { return f4 || f5 || f6; }
    // Intersects word by word, so have & HEAL is the healing the monster can actually use.
    spell_set operator&(const spell_set &o) const { return {f4 & o.f4, f5 & o.f5, f6 & o.f6}; }
};

constexpr uint32_t RF4_BREATHS = RF4_BR_ACID | RF4_BR_ELEC | RF4_BR_FIRE | RF4_BR_COLD | RF4_BR_POIS |
                                 RF4_BR_NETH | RF4_BR_LITE | RF4_BR_DARK | RF4_BR_CONF | RF4_BR_SOUN |
                                 RF4_BR_CHAO | RF4_BR_DISE | RF4_BR_NEXU | RF4_BR_TIME | RF4_BR_INER |
                                 RF4_BR_GRAV | RF4_BR_SHAR | RF4_BR_PLAS | RF4_BR_WALL | RF4_BR_MANA;
constexpr uint32_t RF4_ARROWS = RF4_ARROW_1 | RF4_ARROW_2 | RF4_ARROW_3 | RF4_ARROW_4;
constexpr uint32_t RF5_BALLS = RF5_BA_ACID | RF5_BA_ELEC | RF5_BA_FIRE | RF5_BA_COLD | RF5_BA_POIS | RF5_BA_NETH |
                               RF5_BA_WATE | RF5_BA_MANA | RF5_BA_DARK;
constexpr uint32_t RF5_BOLTS = RF5_BO_ACID | RF5_BO_ELEC | RF5_BO_FIRE | RF5_BO_COLD | RF5_BO_POIS | RF5_BO_NETH |
                               RF5_BO_WATE | RF5_BO_MANA | RF5_BO_PLAS | RF5_BO_ICEE | RF5_MISSILE;
constexpr uint32_t RF5_CAUSES = RF5_CAUSE_1 | RF5_CAUSE_2 | RF5_CAUSE_3 | RF5_CAUSE_4;
constexpr uint32_t RF5_HINDER = RF5_SCARE | RF5_BLIND | RF5_CONF | RF5_SLOW | RF5_HOLD;
constexpr uint32_t RF6_SUMMONS = RF6_S_KIN | RF6_S_HI_DEMON | RF6_S_MONSTER | RF6_S_MONSTERS | RF6_S_ANIMAL |
                                 RF6_S_SPIDER | RF6_S_HOUND | RF6_S_HYDRA | RF6_S_ANGEL | RF6_S_DEMON |
                                 RF6_S_UNDEAD | RF6_S_DRAGON | RF6_S_HI_UNDEAD | RF6_S_HI_DRAGON | RF6_S_WRAITH |
                                 RF6_S_UNIQUE;
constexpr uint32_t RF6_ESCAPES = RF6_BLINK | RF6_TPORT | RF6_TELE_AWAY | RF6_TELE_LEVEL;

// The groups overlap: RF6_BLINK is in both ESCAPE and TACTIC, slow and hold are in HASTE and
// ANNOY, and the mind attacks are in ATTACK and ANNOY. The order of the tests in narrowed decides
// which group such a spell is used for.
constexpr spell_set ESCAPE = {0, 0, RF6_ESCAPES};
constexpr spell_set HEAL = {0, 0, RF6_HEAL};
constexpr spell_set TACTIC = {0, 0, RF6_BLINK};
constexpr spell_set SUMMON = {0, 0, RF6_SUMMONS};
constexpr spell_set ATTACK = {RF4_ARROWS | RF4_BREATHS | RF4_BOULDER,
                              RF5_BALLS | RF5_MIND_BLAST | RF5_BRAIN_SMASH | RF5_CAUSES | RF5_BOLTS, 0};
constexpr spell_set HASTE = {0, RF5_SLOW | RF5_HOLD, RF6_HASTE};
constexpr spell_set ANNOY = {RF4_SHRIEK, RF5_DRAIN_MANA | RF5_MIND_BLAST | RF5_BRAIN_SMASH | RF5_HINDER,
                             RF6_TELE_TO | RF6_DARKNESS | RF6_TRAPS | RF6_FORGET};
// The spells that need a clear line to the player, since they stop at a monster in the way.
constexpr spell_set BOLT = {RF4_ARROWS | RF4_BOULDER, RF5_BOLTS, 0};
// What a badly wounded smart monster keeps. The f4 mask is empty, so arrows, breaths, boulders and
// shrieks all go.
constexpr spell_set DESPERATE = {0, RF5_HINDER, RF6_HASTE | RF6_HEAL | RF6_ESCAPES | RF6_TRAPS | RF6_SUMMONS};

// The spells of an element and the defences against it. Known immunity drops each of them at 100 in 100,
// both resistances together at 80, either one alone at 30 (poison has no immunity).
struct element_defence {
    uint32_t immune, oppose, resist;
    uint32_t f4, f5;
};

// Poison has 0 for immunity, so the first test in element_chance can never succeed for it. The ice
// bolt is listed under cold, matching what it teaches when cast.
constexpr element_defence element_defences[] = {
    {SM_IMM_ACID, SM_OPP_ACID, SM_RES_ACID, RF4_BR_ACID, RF5_BA_ACID | RF5_BO_ACID},
    {SM_IMM_ELEC, SM_OPP_ELEC, SM_RES_ELEC, RF4_BR_ELEC, RF5_BA_ELEC | RF5_BO_ELEC},
    {SM_IMM_FIRE, SM_OPP_FIRE, SM_RES_FIRE, RF4_BR_FIRE, RF5_BA_FIRE | RF5_BO_FIRE},
    {SM_IMM_COLD, SM_OPP_COLD, SM_RES_COLD, RF4_BR_COLD, RF5_BA_COLD | RF5_BO_COLD | RF5_BO_ICEE},
    {0, SM_OPP_POIS, SM_RES_POIS, RF4_BR_POIS, RF5_BA_POIS},
};

// The strongest defence is tested first, as the 30 test would also match a player with both
// resistances.
int element_chance(const element_defence &e, uint32_t known) {
    if (known & e.immune) return 100;
    if ((known & e.oppose) && (known & e.resist)) return 80;
    if (known & (e.oppose | e.resist)) return 30;
    return 0;
}

// A spell the monster drops, by a roll of its own, when it knows the defence.
struct other_defence {
    uint32_t known;
    uint32_t f4, f5, f6;
    int chance;
};

// A defence may have several rows with different chances: known confusion resistance rules out the
// confusion spell at 100 but the breath at 50.
constexpr other_defence other_defences[] = {
    {SM_RES_FEAR, 0, RF5_SCARE, 0, 100},
    {SM_RES_LITE, RF4_BR_LITE, 0, 0, 50},
    {SM_RES_DARK, RF4_BR_DARK, RF5_BA_DARK, 0, 50},
    {SM_RES_BLIND, 0, RF5_BLIND, 0, 100},
    {SM_RES_CONFU, 0, RF5_CONF, 0, 100},
    {SM_RES_CONFU, RF4_BR_CONF, 0, 0, 50},
    {SM_RES_SOUND, RF4_BR_SOUN, 0, 0, 50},
    {SM_RES_SHARD, RF4_BR_SHAR, 0, 0, 50},
    {SM_RES_NEXUS, RF4_BR_NEXU, 0, RF6_TELE_LEVEL, 50},
    {SM_RES_NETHR, RF4_BR_NETH, RF5_BA_NETH | RF5_BO_NETH, 0, 50},
    {SM_RES_CHAOS, RF4_BR_CHAO, 0, 0, 50},
    {SM_RES_DISEN, RF4_BR_DISE, 0, 0, 100},
    {SM_IMM_FREE, 0, RF5_HOLD | RF5_SLOW, 0, 100},
    {SM_IMM_MANA, 0, RF5_DRAIN_MANA, 0, 100},
};

// Rolls separately for each listed spell the monster has, so a ball may be dropped while the bolt
// of the same element stays. The roll is 0 to 99, so a chance of 100 always drops. The loop ends
// when the bit is shifted out of the word and becomes 0.
void drop_each(uint32_t *word, uint32_t spells, int chance) {
    for (uint32_t bit = 1; bit; bit <<= 1)
        if ((spells & bit) && (*word & bit) && rand_int(100) < chance) *word &= ~bit;
}

bool option(int index) { return op_ptr->opt[index]; }

// Gates the choice by groups, the checks for a wasted bolt or summons, and the chance of a failed
// casting.
bool smart_caster(const monster_race &r) { return option(OPT_smart_monsters) && !(r.flags2 & RF2_STUPID); }

// The group of spells the monster turns to, or an empty set when it casts nothing.
spell_set narrowed(const monster_type &m, const monster_race &r, const spell_set &have) {
    // Below a quarter, with the quarter rounded down: for a maximum of 50 that is 12, so 11 hit
    // points or fewer.
    bool hurt = m.hp < m.maxhp / 4;
    // The tests run in order of urgency and the first to pass decides. Each roll is fresh, and a
    // failed one moves on to the next group.
    if ((have & ESCAPE).any() && (hurt || m.monfear)) return have & ESCAPE;
    if ((have & HEAL).any() && hurt) return have & HEAL;
    // Blinks away from a player within 3 squares, provided there is an attack to use from further
    // off.
    if ((have & TACTIC).any() && m.cdis <= 3 && (have & ATTACK).any() && rand_int(100) < 75) return have & TACTIC;
    if ((have & HEAL).any() && m.hp < m.maxhp * 3 / 4 && rand_int(100) < 60) return have & HEAL;
    if ((have & SUMMON).any() && rand_int(100) < 50) return have & SUMMON;
    if ((have & ATTACK).any() && rand_int(100) < 85) return have & ATTACK;
    if ((have & TACTIC).any() && rand_int(100) < 50) return have & TACTIC;
    // The chance shrinks as the monster speeds up: 20 in 100 at its race's speed, 10 when 10
    // faster, and none from 20 faster on.
    if ((have & HASTE).any() && rand_int(100) < r.speed - m.mspeed + 20) return have & HASTE;
    if ((have & ANNOY).any() && rand_int(100) < 85) return have & ANNOY;
    // Reached when the rolls fail or no group matches. choose_monster_spell then returns 0 and
    // nothing is cast.
    return {0, 0, 0};
}

}  // namespace

// Clears spells from the caller's three masks, in place, according to the defences the monster
// knows of. It may leave them all empty, so the caller must check afterwards. Stupid races are
// left alone, as is everyone when both learning options are off.
void remove_useless_spells(int m_idx, uint32_t *f4, uint32_t *f5, uint32_t *f6) {
    monster_type &m = mon_list[m_idx];
    const monster_race &r = mr_info[m.r_idx];
    if (r.flags2 & RF2_STUPID) return;
    if (!option(OPT_smart_learn) && !option(OPT_smart_cheat)) return;

    uint32_t known = 0;
    if (option(OPT_smart_learn)) {
        // Done before the flags are read, so the lapse already counts for this turn.
        if (m.sm_flags && rand_int(100) < 1) m.sm_flags = 0;  // forgets everything now and then
        known = m.sm_flags;
    }
    // Adds the player's defences to whatever was learned, so with both options on the two sources
    // combine.
    if (option(OPT_smart_cheat)) known |= player_smart_flags();
    if (!known) return;

    int divisor = (r.flags2 & RF2_SMART) ? 1 : 2;  // other races drop spells half as often
    for (const element_defence &e : element_defences) {
        // For other races 100, 80 and 30 become 50, 40 and 15, so even a known immunity leaves
        // them an even chance to try the spell.
        int chance = element_chance(e, known) / divisor;
        if (!chance) continue;
        drop_each(f4, e.f4, chance);
        drop_each(f5, e.f5, chance);
    }
    for (const other_defence &d : other_defences) {
        if (!(known & d.known)) continue;
        drop_each(f4, d.f4, d.chance / divisor);
        drop_each(f5, d.f5, d.chance / divisor);
        drop_each(f6, d.f6, d.chance / divisor);
    }
}

// Picks one spell number from the masks, or 0 for no spell. Casters that pass smart_caster first
// settle on a group; the others draw from everything they have.
int choose_monster_spell(int m_idx, uint32_t f4, uint32_t f5, uint32_t f6) {
    const monster_type &m = mon_list[m_idx];
    const monster_race &r = mr_info[m.r_idx];
    spell_set have = {f4, f5, f6};
    if (smart_caster(r)) have = narrowed(m, r, have);
    // Needed before the draw, because rand_int below would otherwise get a range of 0.
    if (!have.any()) return 0;

    // Room for all three words of 32 bits, so the list cannot overflow.
    std::array<int, 96> spells;
    int n = 0;
    const uint32_t words[] = {have.f4, have.f5, have.f6};
    for (int w = 0; w < 3; ++w)
        for (int i = 0; i < 32; ++i)
            if (words[w] & (1u << i)) spells[static_cast<size_t>(n++)] = SPELL_RF4_FIRST + 32 * w + i;
    // Every remaining spell is equally likely, whichever word it comes from.
    return spells[static_cast<size_t>(rand_int(n))];
}

// Looks for one free square within distance 2 of the given point and in its line of sight, and
// stops at the first.
bool summon_space_near(int y1, int x1) {
    for (int y = y1 - 2; y <= y1 + 2; ++y) {
        for (int x = x1 - 2; x <= x1 + 2; ++x) {
            // The bounds test must come before the grid arrays are indexed.
            if (!in_bounds(y, x) || grid_distance(y1, x1, y, x) > 2) continue;
            if (grid_terrain[y][x] == TERRAIN_GLYPH) continue;
            if ((grid_flags[y][x] & GRID_WALL) || grid_monster[y][x]) continue;
            if (line_of_sight(y1, x1, y, x)) return true;
        }
    }
    return false;
}

// Decides whether the monster casts this turn and sees it through: the frequency roll, range and
// line of fire, trimming the spell masks, the pick, the failure roll, the casting and the lore. It
// returns true when the turn went on a spell, including one that failed, and false when nothing
// was tried.
bool make_attack_spell(int m_idx) {
    monster_type &m = mon_list[m_idx];
    const monster_race &r = mr_info[m.r_idx];
    monster_lore &l = lore_list[m.r_idx];
    if (m.confused || (m.mflag & MFLAG_NICE)) return false;

    // Integer average of the two frequencies: 10 and 5 give 7, while 1 and 0 give 0 and so never
    // cast.
    int chance = (r.freq_innate + r.freq_spell) / 2;
    if (!chance) return false;
    bool innate_allowed = true;
    if (option(OPT_smart_monsters)) {
        int roll = rand_int(100);
        // With a chance of 20, rolls of 0 to 19 allow everything, 20 to 39 allow spells but not
        // innate attacks, and 40 or more end the attempt.
        if (roll >= 2 * chance) return false;
        if (roll >= chance) innate_allowed = false;  // the extra window: spells only
    } else if (rand_int(100) >= chance) {
        return false;
    }

    if (m.cdis > SPELL_RANGE) return false;
    if (!grid_projectable(m.fy, m.fx, player.py, player.px)) return false;

    // Working copies: the trimming below must not alter the race record, which all monsters of the
    // race share.
    uint32_t f4 = r.flags4, f5 = r.flags5, f6 = r.flags6;
    if (!innate_allowed) f4 &= RF4_UNUSED;
    // Depends on the race flag alone, not on the smart_monsters option. For a maximum of 95 the
    // limit is 9, so it applies at 8 hit points or fewer, half the time.
    if ((r.flags2 & RF2_SMART) && m.hp < m.maxhp / 10 && rand_int(100) < 50) {
        f4 &= DESPERATE.f4;
        f5 &= DESPERATE.f5;
        f6 &= DESPERATE.f6;
        if (!f4 && !f5 && !f6) return false;
    }

    remove_useless_spells(m_idx, &f4, &f5, &f6);
    if (!f4 && !f5 && !f6) return false;

    if (smart_caster(r)) {
        // Removes bolts that another monster would intercept. Balls and breaths stay.
        if (((f4 & BOLT.f4) || (f5 & BOLT.f5)) && !clear_bolt_path(m.fy, m.fx, player.py, player.px)) {
            f4 &= ~BOLT.f4;
            f5 &= ~BOLT.f5;
        }
        if ((f6 & RF6_SUMMONS) && !summon_space_near(m.fy, m.fx)) f6 &= ~RF6_SUMMONS;
        if (!f4 && !f5 && !f6) return false;
    }

    if (player.leaving) return false;

    bool blind = player.blind != 0;
    // Taken before the casting, so a spell that blinds the player or moves the caster does not
    // change whether it counts as seen.
    bool seen = !blind && m.ml;
    int spell = choose_monster_spell(m_idx, f4, f5, f6);
    if (!spell) return false;

    int rlev = r.level >= 1 ? r.level : 1;
    // The rate falls with level: 24 in 100 at level 1, 15 at level 40 and 0 from level 97. Beyond
    // that it turns negative, which the roll can never be below.
    int failrate = smart_caster(r) ? 25 - (rlev + 3) / 4 : 0;
    // Spells of the first word, such as arrows and breaths, are numbered below SPELL_RF5_FIRST and
    // so cannot fail.
    if (spell >= SPELL_RF5_FIRST && rand_int(100) < failrate) {
        char m_name[80];
        monster_desc(m_name, sizeof(m_name), &m, 0);
        msg_print_fmt("%^sは呪文を唱えようとしたが失敗した。", m_name);
        // The failure costs the turn but adds nothing to the lore.
        return true;
    }

    cast_monster_spell(m_idx, spell, seen, blind);

    if (seen) {
        // The reverse of the numbering in choose_monster_spell: the index within the word becomes
        // the flag to record.
        uint32_t bit = 1u << ((spell - SPELL_RF4_FIRST) % 32);
        if (spell < SPELL_RF5_FIRST) {
            l.flags4 |= bit;
            // Stops at 255 so that the counter does not wrap round to 0.
            if (l.cast_innate < 255) ++l.cast_innate;
        } else {
            (spell < SPELL_RF6_FIRST ? l.flags5 : l.flags6) |= bit;
            if (l.cast_spell < 255) ++l.cast_spell;
        }
    }
    // Counts a death by this race's spell even when the caster was not seen, since it stands
    // outside the test above.
    if (player.is_dead && l.deaths < 32767) ++l.deaths;
    return true;
}
