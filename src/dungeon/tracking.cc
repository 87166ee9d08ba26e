// What the side panel and sub-windows follow: the monster whose health is shown, the recalled race and kind.
#include "dungeon/tracking.h"

#include "player/player.h"

void track_health(int m_idx) {
    player.health_who = static_cast<int16_t>(m_idx);
    player.redraw |= PR_HEALTH;
}

void track_race(int r_idx) {
    player.monster_race_idx = static_cast<int16_t>(r_idx);
    player.window |= PW_MONSTER;
}

void track_kind(int k_idx) {
    player.object_kind_idx = static_cast<int16_t>(k_idx);
    player.window |= PW_OBJECT;
}
