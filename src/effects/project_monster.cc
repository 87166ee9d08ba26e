// What an element does to the monster on one grid: its resistances, the damage it takes and the
// polymorphs, teleports, stuns, confusion, fear and sleep that go with it; and the race a polymorph makes.
#include "effects/project_effects.h"

#include <algorithm>
#include <iterator>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/map_display.h"
#include "effects/project.h"
#include "effects/teleport.h"
#include "foundation/random.h"
#include "monster/damage.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "player/player.h"
#include "term/message.h"

namespace {

// Works out what an element does to the monster on one grid, then carries it out.
// project_monster_effect filters by monster_elements and race_answers, fills a monster_hit through
// special_effects and then apply_answer, and afterwards picks at most one outcome: death,
// polymorph, teleport, stun or confusion. Healing, cloning and speed changes are the exception and
// act at once in special_effects. Damage comes last, through mon_take_hit for the player or no
// source and by hand for a monster source; the grid and count left in the proj_monster variables
// let project track a lone target.
constexpr const char *NO_EFFECT = "には効果がなかった！";

// How a race with the flag takes the element.
enum class takes : uint8_t {
    full,     // the damage stands, with the row's notes
    doubled,  // twice the damage, with the row's notes
    resists,  // dam * n / (7..12)
    ninth,    // dam / 9
    immune,   // no damage
    half,     // dam / 2, shrugged off in part
};

// Whether the element touches races without the flag at all.
enum class reach : uint8_t {
    all,       // every race; the flag only changes the damage
    harmless,  // others take no damage and the player notices nothing
    skips,     // others are not affected at all
};

// One row says how races with a flag take one element, and what happens to the others. An element
// may have several rows, and their order decides: an evil undead race hit by GF_NETHER matches the
// undead row first and is immune, never reaching the evil row that halves.
struct race_answer {
    int typ;
    uint8_t word;  // race flag word 3 or 4; 0 with flag 0 matches every race
    uint32_t flag;
    takes how;
    int factor;  // for resists
    reach others;
    bool learn;  // the lore learns the flag when the monster is seen
    const char *note, *death_note;
};

constexpr const char *SHRIVELS = "は光に身をすくめた！";
constexpr const char *WITHERS = "は光を受けてしぼんでしまった！";
constexpr const char *SHUDDERS = "は身震いした。";
constexpr const char *DISSOLVES = "はドロドロに溶けた！";

// Rows of one element are tried in order; the first whose flag the race has applies.
constexpr race_answer race_answers[] = {
    {GF_HOLY_ORB, 3, RF3_EVIL, takes::doubled, 0, reach::all, true, "はひどい痛手を受けた。", nullptr},
    {GF_LITE_WEAK, 3, RF3_HURT_LITE, takes::full, 0, reach::harmless, true, SHRIVELS, WITHERS},
    {GF_LITE, 4, RF4_BR_LITE, takes::resists, 2, reach::all, false, nullptr, nullptr},
    {GF_LITE, 3, RF3_HURT_LITE, takes::doubled, 0, reach::all, true, SHRIVELS, WITHERS},
    {GF_DARK, 4, RF4_BR_DARK, takes::resists, 2, reach::all, false, nullptr, nullptr},
    {GF_WATER, 3, RF3_IM_WATER, takes::immune, 0, reach::all, true, nullptr, nullptr},
    {GF_PLASMA, 3, RF3_RES_PLAS, takes::resists, 3, reach::all, true, nullptr, nullptr},
    {GF_ICE, 3, RF3_IM_COLD, takes::ninth, 0, reach::all, true, nullptr, nullptr},
    {GF_GRAVITY, 4, RF4_BR_GRAV, takes::resists, 3, reach::all, false, nullptr, nullptr},
    {GF_INERTIA, 4, RF4_BR_INER, takes::resists, 3, reach::all, false, nullptr, nullptr},
    {GF_FORCE, 4, RF4_BR_WALL, takes::resists, 3, reach::all, false, nullptr, nullptr},
    {GF_TIME, 4, RF4_BR_TIME, takes::resists, 3, reach::all, false, nullptr, nullptr},
    {GF_ACID, 3, RF3_IM_ACID, takes::ninth, 0, reach::all, true, nullptr, nullptr},
    {GF_ELEC, 3, RF3_IM_ELEC, takes::ninth, 0, reach::all, true, nullptr, nullptr},
    {GF_FIRE, 3, RF3_IM_FIRE, takes::ninth, 0, reach::all, true, nullptr, nullptr},
    {GF_COLD, 3, RF3_IM_COLD, takes::ninth, 0, reach::all, true, nullptr, nullptr},
    {GF_POIS, 3, RF3_IM_POIS, takes::ninth, 0, reach::all, true, nullptr, nullptr},
    {GF_CONFUSION, 4, RF4_BR_CONF, takes::resists, 2, reach::all, false, nullptr, nullptr},
    {GF_CONFUSION, 3, RF3_NO_CONF, takes::half, 0, reach::all, false, nullptr, nullptr},
    {GF_SOUND, 4, RF4_BR_SOUN, takes::resists, 2, reach::all, false, nullptr, nullptr},
    {GF_SHARD, 4, RF4_BR_SHAR, takes::resists, 3, reach::all, false, nullptr, nullptr},
    {GF_NEXUS, 3, RF3_RES_NEXUS, takes::resists, 3, reach::all, true, nullptr, nullptr},
    {GF_NETHER, 3, RF3_UNDEAD, takes::immune, 0, reach::all, true, nullptr, nullptr},
    {GF_NETHER, 4, RF4_BR_NETH, takes::resists, 3, reach::all, false, nullptr, nullptr},
    {GF_NETHER, 3, RF3_EVIL, takes::half, 0, reach::all, true, nullptr, nullptr},
    {GF_CHAOS, 4, RF4_BR_CHAO, takes::resists, 3, reach::all, false, nullptr, nullptr},
    {GF_DISENCHANT, 3, RF3_RES_DISE, takes::resists, 3, reach::all, true, nullptr, nullptr},
    {GF_KILL_WALL, 3, RF3_HURT_ROCK, takes::full, 0, reach::harmless, true, "の皮膚がただれた！", DISSOLVES},
    {GF_AWAY_UNDEAD, 3, RF3_UNDEAD, takes::full, 0, reach::skips, true, nullptr, nullptr},
    {GF_AWAY_EVIL, 3, RF3_EVIL, takes::full, 0, reach::skips, true, nullptr, nullptr},
    {GF_TURN_UNDEAD, 3, RF3_UNDEAD, takes::full, 0, reach::skips, true, nullptr, nullptr},
    {GF_TURN_EVIL, 3, RF3_EVIL, takes::full, 0, reach::skips, true, nullptr, nullptr},
    {GF_DISP_UNDEAD, 3, RF3_UNDEAD, takes::full, 0, reach::skips, true, SHUDDERS, DISSOLVES},
    {GF_DISP_EVIL, 3, RF3_EVIL, takes::full, 0, reach::skips, true, SHUDDERS, DISSOLVES},
    {GF_DISP_ALL, 0, 0, takes::full, 0, reach::all, false, SHUDDERS, DISSOLVES},
};

// The stun or confusion an element deals: (1+R(die) + add, plus r when it grows with distance) / (r + 1).
struct daze_row {
    int typ;
    bool confuses;  // else stuns
    int die, add;
    bool with_distance;
};

constexpr daze_row daze_rows[] = {
    {GF_ICE, false, 15, 1, false},      {GF_FORCE, false, 15, 0, true}, {GF_SOUND, false, 15, 10, true},
    {GF_CONFUSION, true, 15, 10, true}, {GF_CHAOS, true, 11, 5, true},
};

// Every element that reaches monsters at all; the others pass them by.
constexpr int monster_elements[] = {
    GF_ARROW,      GF_MISSILE,    GF_MANA,       GF_METEOR,     GF_HOLY_ORB,   GF_LITE_WEAK,  GF_LITE,
    GF_DARK,       GF_WATER,      GF_PLASMA,     GF_ICE,        GF_GRAVITY,    GF_INERTIA,    GF_FORCE,
    GF_TIME,       GF_ACID,       GF_ELEC,       GF_FIRE,       GF_COLD,       GF_POIS,       GF_CONFUSION,
    GF_SOUND,      GF_SHARD,      GF_NEXUS,      GF_NETHER,     GF_CHAOS,      GF_DISENCHANT, GF_KILL_WALL,
    GF_AWAY_UNDEAD, GF_AWAY_EVIL, GF_AWAY_ALL,   GF_TURN_UNDEAD, GF_TURN_EVIL, GF_TURN_ALL,   GF_DISP_UNDEAD,
    GF_DISP_EVIL,  GF_DISP_ALL,   GF_OLD_CLONE,  GF_OLD_POLY,   GF_OLD_HEAL,   GF_OLD_SPEED,  GF_OLD_SLOW,
    GF_OLD_CONF,   GF_OLD_SLEEP,  GF_OLD_DRAIN,
};

bool reaches_monsters(int typ) {
    return std::find(std::begin(monster_elements), std::end(monster_elements), typ) != std::end(monster_elements);
}

// What the element will do to the monster, gathered before any of it happens.
struct monster_hit {
    // dam, noticed and death_note have no default and must be set before the struct is handed on.
    int dam;
    bool noticed;
    const char *note = nullptr;
    bool resisted = false;  // the note tells of a defence: "しかし..." when it is shown
    const char *death_note;
    bool polymorph = false, sleep = false;
    int teleport = 0, stun = 0, confuse = 0, fear = 0;

    // Each call replaces the text before it, so the last step to speak decides what is shown.
    void say(const char *text, bool defence) { note = text, resisted = defence; }
    void shrug() { say(NO_EFFECT, true), noticed = false; }
};

uint32_t race_word(const monster_race &race, int word) { return word == 3 ? race.flags3 : race.flags4; }

void learn_flag(int r_idx, int word, uint32_t flag) {
    monster_lore &lore = lore_list[r_idx];
    (word == 3 ? lore.flags3 : lore.flags4) |= flag;
}

// The first row of the element's answers that fits the race; nullptr when none does. *others tells what
// the element does to a race that no row fits.
const race_answer *answer_of_race(int typ, const monster_race &race, reach *others) {
    *others = reach::all;
    // With no fitting row *others comes from the element's last row, so rows of one element must
    // agree on it; an element with no row keeps reach::all.
    for (const race_answer &a : race_answers) {
        if (a.typ != typ) continue;
        *others = a.others;
        if (!a.word || (race_word(race, a.word) & a.flag)) return &a;
    }
    return nullptr;
}

void apply_answer(const race_answer *a, reach others, int r_idx, bool seen, monster_hit *h) {
    if (!a) {
        // Weak light or stone to mud on a race it cannot hurt: no damage, and nothing is reported
        // as noticed.
        if (others == reach::harmless) h->dam = 0, h->noticed = false;
        return;
    }
    if (a->learn && seen) learn_flag(r_idx, a->word, a->flag);
    if (a->note) h->say(a->note, false);
    if (a->death_note) h->death_note = a->death_note;
    switch (a->how) {
        case takes::full: break;
        case takes::doubled: h->dam *= 2; break;
        // The divisor is 7 to 12: 120 damage at factor 3 becomes 360 / 7 = 51 at most and 360 / 12
        // = 30 at least.
        case takes::resists: h->dam = h->dam * a->factor / (rand_int(6) + 7), h->say("には耐性がある。", true); break;
        case takes::ninth: h->dam /= 9, h->say("にはかなり耐性がある！", true); break;
        case takes::immune: h->dam = 0, h->say("は免疫を持っている。", true); break;
        case takes::half: h->dam /= 2, h->say("はいくらか耐性を示した。", false); break;
    }
}

// A charm fails against a race above what the power reaches.
bool shakes_off(int power, const monster_race &race) {
    // The roll runs from 11 to power, or is 11 when power is 11 or less. At power 40 a race of
    // level 11 or below never resists, level 25 does in 14 of 30 rolls and level 41 always.
    int m = power - 10 >= 1 ? power - 10 : 1;
    return rand_int(m) + 11 < race.level;
}

void speed_up(monster_type &m) {
    if (m.mspeed < 150) m.mspeed += 10;
}

// The element's own effects beyond damage: teleports, charms, healing and cloning.
void special_effects(int typ, int m_idx, int r, bool seen, monster_hit *h) {
    monster_type &m = mon_list[m_idx];
    const monster_race &race = mr_info[m.r_idx];
    bool unique = race.flags1 & RF1_UNIQUE;
    // Damage after distance but before resistance, because the caller runs this ahead of
    // apply_answer; it serves as the strength of charms, healing and teleports.
    int power = h->dam;
    for (const daze_row &d : daze_rows) {
        if (d.typ != typ) continue;
        // GF_SOUND at distance 2 gives (1..15 + 10 + 2) / 3, which is 4 to 9. GF_ICE there gives
        // (1..15 + 1) / 3, 0 to 5, and 0 means no stun.
        int amount = (randint(d.die) + d.add + (d.with_distance ? r : 0)) / (r + 1);
        (d.confuses ? h->confuse : h->stun) = amount;
    }
    switch (typ) {
        case GF_GRAVITY:
            if (randint(127) > race.level && !(race.flags4 & RF4_BR_GRAV)) h->teleport = 10;
            break;
        case GF_CHAOS:
            // Only a request: the caller still drops it for uniques and rolls against the race's
            // level.
            if (!(race.flags4 & RF4_BR_CHAO)) h->polymorph = true;
            break;
        case GF_AWAY_UNDEAD:
        case GF_AWAY_EVIL:
        case GF_AWAY_ALL:
            h->teleport = power;
            h->dam = 0;
            break;
        case GF_TURN_UNDEAD:
        case GF_TURN_EVIL:
        case GF_TURN_ALL:
            // Power 20 gives 3 dice of 10 plus 1, so 4 to 31 is added to the fear unless the tests
            // below cancel it.
            h->fear = damroll(3, power / 2) + 1;
            if ((typ == GF_TURN_ALL && (unique || (race.flags3 & RF3_NO_FEAR))) || shakes_off(power, race))
                h->fear = 0, h->shrug();
            h->dam = 0;
            break;
        case GF_OLD_CLONE:
            // The original is healed and hastened even when no copy can be made; only the message
            // depends on the copy.
            m.hp = m.maxhp;
            speed_up(m);
            if (multiply_monster(m_idx)) h->say("が殖えた！", false);
            h->dam = 0;
            break;
        case GF_OLD_POLY:
            if (unique || shakes_off(power, race))
                h->shrug();
            else
                h->polymorph = true;
            h->dam = 0;
            break;
        case GF_OLD_HEAL:
            // Healing wakes the monster, and the sum is limited as int before it is stored in 16
            // bits.
            m.csleep = 0;
            m.hp = static_cast<int16_t>(std::min<int>(m.hp + power, m.maxhp));
            if (player.health_who == m_idx) player.redraw |= PR_HEALTH;
            h->say("は体力を回復したようだ。", false);
            h->dam = 0;
            break;
        case GF_OLD_SPEED:
            speed_up(m);
            h->say("の動きが速くなった。", false);
            h->dam = 0;
            break;
        case GF_OLD_SLOW:
            if (unique || shakes_off(power, race)) {
                h->shrug();
            } else {
                if (m.mspeed > 60) m.mspeed -= 10;
                h->say("の動きが遅くなった。", false);
            }
            h->dam = 0;
            break;
        case GF_OLD_CONF:
            h->confuse = damroll(3, power / 2) + 1;
            // Tested first so that a seen monster teaches the flag even when it would have shaken
            // the charm off anyway.
            if (race.flags3 & RF3_NO_CONF) {
                if (seen) lore_list[m.r_idx].flags3 |= RF3_NO_CONF;
                h->confuse = 0, h->shrug();
            } else if (unique || shakes_off(power, race)) {
                h->confuse = 0, h->shrug();
            }
            h->dam = 0;
            break;
        case GF_OLD_SLEEP:
            if (race.flags3 & RF3_NO_SLEEP) {
                if (seen) lore_list[m.r_idx].flags3 |= RF3_NO_SLEEP;
                h->shrug();
            } else if (unique || shakes_off(power, race)) {
                h->shrug();
            } else {
                h->say("は眠り込んでしまった！", false);
                h->sleep = true;
            }
            h->dam = 0;
            break;
        case GF_OLD_DRAIN:
            if ((race.flags3 & (RF3_UNDEAD | RF3_DEMON)) || race.d_char == 'E' || race.d_char == 'g' ||
                race.d_char == 'v') {
                if (seen) lore_list[m.r_idx].flags3 |= race.flags3 & (RF3_UNDEAD | RF3_DEMON);
                h->shrug();
                h->dam = 0;
            }
            break;
        default:
            break;
    }
}

// Stun and confusion build on what is left of them, up to 200 turns.
void daze(uint8_t &counter, int amount, const char *again, const char *first, monster_hit *h) {
    h->noticed = true;
    int v;
    // A fresh dose counts half while the old one lasts: 50 left and 20 more make 60. The limit
    // below keeps the result within the byte.
    if (counter) {
        h->say(again, false);
        v = counter + amount / 2;
    } else {
        h->say(first, false);
        v = amount;
    }
    counter = static_cast<uint8_t>(std::min(v, 200));
}

void print_note(const char *name, const monster_hit &h) {
    msg_print_fmt(h.resisted ? "しかし%^s%s" : "%^s%s", name, h.note);
}

}  // namespace

// Uniques, an empty draw or 1000 misses leave the race as it is, and a draw may even be the same
// race; the caller takes either as no change.
int poly_r_idx(int r_idx) {
    const monster_race &start = mr_info[r_idx];
    if (start.flags1 & RF1_UNIQUE) return r_idx;
    // Each bound lies 1 to 21 levels away, since 1 / 9 is 0 and 20 / 1 is 20: a level 30 race gets
    // a floor of 9 to 29 and a ceiling of 31 to 51.
    int lo = start.level - (randint(20) / randint(9) + 1);
    int hi = start.level + (randint(20) / randint(9) + 1);
    int last_level = start.level;
    for (int i = 0; i < 1000; ++i) {
        // Every draw, rejected ones too, moves the level for the next: at depth 20 after a level
        // 30 race it is 50 / 2 + 5 = 30.
        int r = get_mon_num((player.depth + last_level) / 2 + 5);
        if (!r) break;
        const monster_race &race = mr_info[r];
        last_level = race.level;
        if (race.flags1 & RF1_UNIQUE) continue;
        if (race.level < lo || race.level > hi) continue;
        return r;
    }
    return r_idx;
}

bool project_monster_effect(int who, int r, int y, int x, int dam, int typ) {
    if (grid_flags[y][x] & GRID_WALL) return false;
    int m_idx = grid_monster[y][x];
    // The source is spared by its own projection; entries of 0 or less are no monster.
    if (m_idx <= 0 || m_idx == who || !reaches_monsters(typ)) return false;
    monster_type *m = &mon_list[m_idx];
    const monster_race &race = mr_info[m->r_idx];
    reach others;
    const race_answer *answer = answer_of_race(typ, race, &others);
    if (!answer && others == reach::skips) return false;

    // Visibility and name are taken now, because the monster may be gone, moved or replaced when
    // the messages are printed.
    bool seen = m->ml;
    bool unique = race.flags1 & RF1_UNIQUE;
    monster_hit h;
    // The division rounds up: 100 damage at distance 2 is 102 / 3 = 34.
    h.dam = (dam + r) / (r + 1);
    h.noticed = seen;
    bool falls = (race.flags3 & (RF3_DEMON | RF3_UNDEAD)) || (race.flags2 & RF2_STUPID) || race.d_char == 'E' ||
                 race.d_char == 'v' || race.d_char == 'g';
    h.death_note = falls ? "が倒された。" : "は死んだ。";
    char name[80];
    monster_desc(name, sizeof(name), m, 0);

    special_effects(typ, m_idx, r, seen, &h);
    apply_answer(answer, others, m->r_idx, seen, &h);

    if (unique) h.polymorph = false;
    if (who > 0 && unique && h.dam > m->hp) h.dam = m->hp;  // only the player kills a unique

    // Death takes more damage than hit points, since equal damage leaves 0. That is why the cut
    // above saves a unique; a dying monster skips the branches below.
    if (h.dam > m->hp) {
        h.say(h.death_note, false);
    } else if (h.polymorph && randint(90) > race.level) {
        h.say(NO_EFFECT, true);
        int new_race = poly_r_idx(m->r_idx);
        if (new_race != m->r_idx) {
            h.noticed = true;
            h.say("が変身した！", false);
            // The damage was meant for the old monster, so the new one takes none. The old one is
            // deleted first so that the grid is free, and the index is read again after the
            // placing.
            h.dam = 0;
            delete_monster_idx(m_idx);
            place_monster_aux(y, x, new_race, false, false);
            m_idx = grid_monster[y][x];
            if (m_idx <= 0) {  // nothing could take its place
                if (seen) print_note(name, h);
                return h.noticed;
            }
            m = &mon_list[m_idx];
        }
    } else if (h.teleport) {
        h.noticed = true;
        h.say("が消え去った！", false);
        teleport_away(m_idx, h.teleport);
        // The closing steps must follow the monster to redraw it and record where it now stands.
        y = m->fy, x = m->fx;
    } else if (h.stun && !(race.flags4 & (RF4_BR_SOUN | RF4_BR_WALL))) {
        daze(m->stunned, h.stun, "はひどくもうろうとした。", "はもうろうとした。", &h);
    } else if (h.confuse && !(race.flags3 & RF3_NO_CONF) && !(race.flags4 & (RF4_BR_CONF | RF4_BR_CHAO))) {
        daze(m->confused, h.confuse, "はさらに混乱したようだ。", "は混乱したようだ。", &h);
    }
    if (h.fear) m->monfear = static_cast<uint8_t>(std::min(m->monfear + h.fear, 200));

    if (who <= 0) {
        bool fear = false;
        // True means that the monster is dead: m may no longer be used, and the death note was
        // left to the call.
        if (!mon_take_hit(m_idx, h.dam, &fear, h.death_note)) {
            if (h.note && seen)
                print_note(name, h);
            else if (h.dam > 0)
                message_pain(m_idx, h.dam);
            if ((fear || h.fear) && m->ml) message_fmt(MSG_FLEE, 0, "%^sは恐怖して逃げ出した！", name);
            if (h.sleep) m->csleep = 500;
        }
    } else {
        if (player.health_who == m_idx) player.redraw |= PR_HEALTH;
        m->csleep = 0;
        // The sum is worked out as int and held at -32768 so that it fits 16 bits: 100 hit points
        // less 40000 would be -39900.
        m->hp = static_cast<int16_t>(std::max(m->hp - h.dam, -32768));
        if (m->hp < 0) {
            // The death is dealt with while the record still exists, and only then is it deleted.
            // The note needs no null test: hit points below 0 mean that the death note was chosen
            // above.
            monster_death(m_idx);
            delete_monster_idx(m_idx);
            print_note(name, h);
        } else {
            if (h.note && seen)
                print_note(name, h);
            else if (h.dam > 0)
                message_pain(m_idx, h.dam);
            // Set after the damage, because csleep was cleared above.
            if (h.sleep) m->csleep = 500;
        }
    }

    // The grid is read again: a dead monster is gone from it and is not counted, so project tracks
    // only one that is still there.
    int standing = grid_monster[y][x];
    if (standing > 0) {
        update_mon(standing, false);
        redraw_grid(y, x);
        if (player.monster_race_idx == mon_list[standing].r_idx) player.window |= PW_MONSTER;
        ++proj_monster_count;
        proj_monster_y = y, proj_monster_x = x;
    }
    return h.noticed;
}
