// Monsters hurt by the player: hit points, panic, death with its message and experience.
#include "monster/damage.h"

#include <algorithm>

#include "data/records.h"
#include "dungeon/tracking.h"
#include "foundation/random.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "player/experience.h"
#include "player/player.h"
#include "term/message.h"

// Drops nothing yet: neither the carried hoard nor the race's treasure, and completes no quest.
void monster_death(int m_idx) { (void)m_idx; }

namespace {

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
    int32_t whole = worth / p;
    int32_t frac = static_cast<int32_t>((static_cast<int64_t>(worth % p) * 0x10000) / p) + player.exp_frac;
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
    m->hp = static_cast<int16_t>(std::max(m->hp - dam, -32768));
    if (m->hp < 0) {
        kill_message(m, race, note);
        award_kill_experience(race);
        monster_death(m_idx);
        if (race.flags1 & RF1_UNIQUE) race.max_num = 0;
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
        if (randint(10) >= pct || (dam >= m->hp && rand_int(100) < 80)) {
            if (fear) *fear = true;
            int turns = randint(10) + ((dam >= m->hp && pct > 7) ? 20 : (11 - pct) * 5);
            m->monfear = static_cast<uint8_t>(std::clamp(turns, 0, 255));
        }
    }
    return false;
}
