// Monsters hurt by the player: hit points, panic, death with its message and experience, and what the
// dead leave behind: their hoard, their race's treasure and, for a quest monster, the way down.
#include "monster/damage.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/quest.h"
#include "dungeon/sight.h"
#include "dungeon/tracking.h"
#include "foundation/random.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "object/make.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "player/experience.h"
#include "player/player.h"
#include "term/message.h"


namespace {

// Takes a hit from lost hit points through to the monster's removal. mon_take_hit is the entry: a
// fatal hit gives the message, the experience, the drops through monster_death and the kill
// counts, in that order, and deletes the monster last because the earlier steps still read its
// record. A survivor may lose or gain fear instead. monster_death sets the shared forced_coin_type
// and object_alloc_level around its random drops, then hands a quest monster to complete_quests,
// which raises the stairs.
void kill_message(const monster_type *m, const monster_race &race, const char *note) {
    char name[80];
    monster_desc(name, sizeof(name), m, 0);
    int sound_type = MSG_KILL;
    if (race.flags1 & RF1_UNIQUE) sound_type = (race.flags1 & RF1_DROP_CHOSEN) ? MSG_KILL_KING : MSG_KILL_UNIQUE;
    if (note && *note) {
        message_fmt(sound_type, m->r_idx, "%^s%s", name, note);
    } else if (!m->ml) {
        message_fmt(sound_type, m->r_idx, "%sを殺した。", name);
    } else if ((race.flags3 & (RF3_DEMON | RF3_UNDEAD)) || (race.flags2 & RF2_STUPID) || race.d_char == 'E' ||
               race.d_char == 'v' || race.d_char == 'g') {
        message_fmt(sound_type, m->r_idx, "%sを倒した。", name);
    } else {
        message_fmt(sound_type, m->r_idx, "%sを葬り去った。", name);
    }
}

// Experience in whole points and 1/65536ths: race experience times race level over the player's level.
void award_kill_experience(const monster_race &race) {
    int32_t p = std::max<int32_t>(player.lev, 1);
    int32_t worth = race.mexp * race.level;
    // Race experience 30 at level 5 against player level 4 is 150 / 4: 37 whole points and a
    // remainder of 2, which becomes 2 * 65536 / 4 = 32768 in the fraction.
    int32_t whole = worth / p;
    int32_t frac = static_cast<int32_t>((static_cast<int64_t>(worth % p) * 0x10000) / p) + player.exp_frac;
    // The new fraction and the stored one are each below 0x10000, so a single carry is enough.
    if (frac >= 0x10000) {
        ++whole;
        frac -= 0x10000;
    }
    player.exp_frac = static_cast<uint16_t>(frac);
    gain_exp(whole);
}

}  // namespace

bool mon_take_hit(int m_idx, int dam, bool *fear, const char *note) {
    monster_type *m = &mon_list[m_idx];
    monster_race &race = mr_info[m->r_idx];
    if (player.health_who == m_idx) player.redraw |= PR_HEALTH;
    m->csleep = 0;
    // The lower bound keeps a huge hit from wrapping to positive hit points in the 16-bit field.
    m->hp = static_cast<int16_t>(std::max(m->hp - dam, -32768));
    // A monster left with exactly 0 hit points is still alive; death needs a negative value.
    if (m->hp < 0) {
        kill_message(m, race, note);
        award_kill_experience(race);
        monster_death(m_idx);
        if (race.flags1 & RF1_UNIQUE) race.max_num = 0;
        // The kill of an unseen monster is counted only when it is unique; both counters stop at
        // 32767.
        if (m->ml || (race.flags1 & RF1_UNIQUE)) {
            monster_lore &lore = lore_list[m->r_idx];
            if (lore.pkills < 32767) ++lore.pkills;
            if (lore.tkills < 32767) ++lore.tkills;
            track_race(m->r_idx);
        }
        delete_monster_idx(m_idx);
        if (fear) *fear = false;
        return true;
    }
    if (m->monfear && dam > 0) {
        // A roll below the remaining fear only shortens it; otherwise the fear ends. The next
        // block then sees monfear at 0, so the same hit can start a new panic and set the caller's
        // flag again.
        int t = randint(dam);
        if (t < m->monfear) {
            m->monfear = static_cast<uint8_t>(m->monfear - t);
        } else {
            m->monfear = 0;
            if (fear) *fear = false;
        }
    }
    if (!m->monfear && !(race.flags3 & RF3_NO_FEAR) && dam > 0) {
        int pct = m->maxhp > 0 ? 100 * m->hp / m->maxhp : 0;
        // m->hp is already reduced here, so dam >= m->hp means the hit took at least half of what
        // the monster had: 40 hit points hit for 25 leave 15.
        if (randint(10) >= pct || (dam >= m->hp && rand_int(100) < 80)) {
            if (fear) *fear = true;
            // A heavy hit that leaves more than 7 per cent adds a flat 20 turns. Otherwise the
            // addition grows as health falls: 3 per cent left gives (11 - 3) * 5 = 40.
            int turns = randint(10) + ((dam >= m->hp && pct > 7) ? 20 : (11 - pct) * 5);
            m->monfear = static_cast<uint8_t>(std::clamp(turns, 0, 255));
        }
    }
    return false;
}

namespace {

// Where the race's English name says what it is made of: the coin sub-type of its gold.
struct coin_name {
    const char *word;
    int16_t coin_type;
};
// Each metal appears twice: in lower case with a space on both sides for a word inside the name,
// and capitalised with only a trailing space so that it also matches at the start. The trailing
// space stops longer words such as "Golden" from matching.
constexpr coin_name COIN_NAMES[] = {
    {" copper ", 3},  {" silver ", 6},  {" gold ", 11},  {" skysteel ", 17},  {" adamantite ", 18},
    {"Copper ", 3},   {"Silver ", 6},   {"Gold ", 11},   {"Skysteel ", 17},   {"Adamantite ", 18},
};
static_assert(std::size(COIN_NAMES) == 10);

// The fixed artifacts a DROP_CHOSEN monster leaves: the kind's family and sub-type, and the artifact.
struct chosen_drop {
    int tval, sval, artifact;
};
constexpr chosen_drop CHOSEN_DROPS[] = {
    {ART_MAUL_TVAL, ART_MAUL_SVAL, ART_MAUL_OF_LIGHTLESS_TIDES},
    {ART_CROWN_TVAL, ART_CROWN_SVAL, ART_CROWN_OF_DROWNED_BELLS},
};
static_assert(std::size(CHOSEN_DROPS) == 2);

void drop_hoard(monster_type *m) {
    int y = m->fy, x = m->fx;
    int next = 0;
    for (int this_o = m->hold_o_idx; this_o; this_o = next) {
        // The link is read before the entry is deleted, and the object is copied out for the same
        // reason.
        next = o_list[this_o].next_o_idx;
        object_type copy;
        object_copy(&copy, &o_list[this_o]);
        // The copy goes to the floor, so it must not keep its ties to the monster or to the next
        // object of the hoard.
        copy.held_m_idx = 0;
        copy.next_o_idx = 0;
        delete_object_idx(this_o);  // unlinks it from the hoard
        drop_near(&copy, -1, y, x);
    }
    m->hold_o_idx = 0;
}

void drop_chosen(int y, int x) {
    for (const chosen_drop &d : CHOSEN_DROPS) {
        int k_idx = lookup_kind(d.tval, d.sval);
        // An artifact whose kind is not found is passed over; the others still drop.
        if (!k_idx) continue;
        object_type o;
        object_wipe(&o);
        object_prep(&o, k_idx);
        o.name1 = static_cast<uint8_t>(d.artifact);
        apply_magic(&o, -1, true, true, true);
        drop_near(&o, -1, y, x);
    }
}

// The flags add up instead of excluding one another: RF1_DROP_90 with RF1_DROP_2D2 gives 2 to 5
// drops.
int drop_count(uint32_t flags1) {
    int n = 0;
    if ((flags1 & RF1_DROP_60) && rand_int(100) < 60) ++n;
    if ((flags1 & RF1_DROP_90) && rand_int(100) < 90) ++n;
    if (flags1 & RF1_DROP_1D2) n += damroll(1, 2);
    if (flags1 & RF1_DROP_2D2) n += damroll(2, 2);
    if (flags1 & RF1_DROP_3D2) n += damroll(3, 2);
    if (flags1 & RF1_DROP_4D2) n += damroll(4, 2);
    return n;
}

void complete_quests(const monster_race &race, int y, int x) {
    int open = 0;
    for (quest_entry &q : quest_list) {
        // A level of 0 marks a finished quest. The stairs rise after each quest monster's death,
        // but the game is won only when no entry keeps a level.
        if (q.level == race.level) q.level = 0;
        if (q.level) ++open;
    }
    build_quest_stairs(y, x);
    if (open) return;
    player.total_winner = true;
    player.redraw |= PR_TITLE;
    msg_print("*** おめでとう ***");
    msg_print("あなたはゲームをコンプリートしました。");
    msg_print("準備が整ったら引退(自殺コマンド)しても結構です。");
}

}  // namespace

int coin_type_of_race(int r_idx) {
    const monster_race &race = mr_info[r_idx];
    if (race.d_char != '$') return 0;
    const char *name = mr_name + race.name;
    for (const coin_name &c : COIN_NAMES) {
        if (std::strstr(name, c.word)) return c.coin_type;
    }
    return 0;
}

// The grid the quest stairs rise on: a short random walk from the monster's grid to one that may
// change, else the nearest such grid; false when the level has none (all permanent, say).
static bool find_quest_stair_grid(int *y, int *x) {
    constexpr int WALK_STEPS = 1000;
    int wy = *y, wx = *x;
    for (int step = 0; step < WALK_STEPS; ++step) {
        // The starting grid is tested before the first step, so the stairs stay under the monster
        // whenever that grid may change.
        if (grid_is_changeable(wy, wx)) {
            *y = wy;
            *x = wx;
            return true;
        }
        int ny = wy, nx = wx;
        scatter_grid(&ny, &nx, wy, wx, 1);
        wy = ny;
        wx = nx;
    }
    // The scan leaves out the outer border and measures from the original grid, since *y and *x
    // are not overwritten during the walk. On equal distances the first grid found is kept.
    int best = -1;
    for (int gy = 1; gy < DUNGEON_ROWS - 1; ++gy) {
        for (int gx = 1; gx < DUNGEON_COLS - 1; ++gx) {
            if (!grid_is_changeable(gy, gx)) continue;
            int d = grid_distance(*y, *x, gy, gx);
            if (best >= 0 && d >= best) continue;
            best = d;
            wy = gy;
            wx = gx;
        }
    }
    if (best < 0) return false;
    *y = wy;
    *x = wx;
    return true;
}

void build_quest_stairs(int y, int x) {
    if (!find_quest_stair_grid(&y, &x)) return;
    // From here y and x are the grid that was found, which may differ from the one passed in.
    delete_object(y, x);
    msg_print("魔法の階段が現れた...");
    set_terrain(y, x, TERRAIN_DOWN_STAIR);
    player.update |= PU_UPDATE_VIEW | PU_MONSTERS | PU_FORGET_FLOW | PU_UPDATE_FLOW;
}

void monster_death(int m_idx) {
    monster_type *m = &mon_list[m_idx];
    const monster_race &race = mr_info[m->r_idx];
    int y = m->fy, x = m->fx;
    bool visible = m->ml || (race.flags1 & RF1_UNIQUE);
    bool good = race.flags1 & RF1_DROP_GOOD;
    bool great = race.flags1 & RF1_DROP_GREAT;
    bool gold_ok = !(race.flags1 & RF1_ONLY_ITEM);
    bool item_ok = !(race.flags1 & RF1_ONLY_GOLD);

    drop_hoard(m);
    if (race.flags1 & RF1_DROP_CHOSEN) drop_chosen(y, x);

    int count = drop_count(race.flags1);
    int dump_item = 0, dump_gold = 0;
    forced_coin_type = static_cast<int16_t>(coin_type_of_race(m->r_idx));
    // The drop level lies halfway between depth and race level: depth 20 and level 30 give 25.
    object_alloc_level = static_cast<int16_t>((player.depth + race.level) / 2);
    for (int j = 0; j < count; ++j) {
        object_type o;
        object_wipe(&o);
        // The coin toss happens only when both sorts are allowed. If both ONLY flags are set,
        // gold_ok is false and an item is made.
        bool gold = gold_ok && (!item_ok || rand_int(100) < 50);
        // A drop that could not be made uses up its turn in the loop but is not counted for the
        // lore.
        if (gold ? !make_gold(&o) : !make_object(&o, good, great)) continue;
        ++(gold ? dump_gold : dump_item);
        drop_near(&o, -1, y, x);
    }
    object_alloc_level = player.depth;
    forced_coin_type = 0;

    // Only the random drops are counted here; the hoard and the chosen artifacts do not enter the
    // lore.
    if (visible && (dump_item || dump_gold)) lore_treasure(m_idx, dump_item, dump_gold);
    player.window |= PW_MONLIST;
    if (race.flags1 & RF1_QUESTOR) complete_quests(race, y, x);
}
