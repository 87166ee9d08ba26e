// The live monsters of the level: the list itself, and what the player sees or senses of each monster.
#include "monster/monster.h"

#include <algorithm>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/disturb.h"
#include "dungeon/map_display.h"
#include "dungeon/sight.h"
#include "dungeon/view.h"
#include "monster/lore.h"
#include "monster/race_flags.h"
#include "player/player.h"
#include "term/options.h"

// Holds the monster list and decides which monsters the player is aware of. update_mon gathers
// detection, telepathy, infravision and plain sight into two results: m.ml for awareness by any
// means and MFLAG_VIEW for sight by eye. It redraws and disturbs when one of them changes, and
// writes what was learned into the race's lore. monster_swap moves occupants between grids and
// runs update_mon on the monsters it moved.
monster_type *mon_list;
int16_t mon_max = 1;
int16_t mon_cnt;
int16_t breeder_count;

namespace {

// Lore writes go here while no lore array exists (tests of the grid alone).
monster_lore spare_lore;

monster_lore &race_lore(int r_idx) { return lore_list ? lore_list[r_idx] : spare_lore; }

void disturb_if(int option) {
    if (op_ptr->opt[option]) disturb_player(false);
}

}  // namespace

void update_mon(int m_idx, bool full) {
    monster_type &m = mon_list[m_idx];
    const monster_race &race = mr_info[m.r_idx];
    monster_lore &lore = race_lore(m.r_idx);

    int d = m.cdis;
    if (full) {
        // cdis is a single byte, so a distance of 300 would wrap to 44 without the cap. Without
        // full the stored distance is trusted, so pass full after a move.
        d = std::min(grid_distance(player.py, player.px, m.fy, m.fx), 255);
        m.cdis = static_cast<uint8_t>(d);
    }

    bool flag = m.mflag & MFLAG_MARK;
    bool easy = false;
    bool seen_cold = false, seen_invisible = false;

    if (d <= SIGHT_RANGE) {
        if (player.telepathy) {
            uint32_t wits = race.flags2 & (RF2_SMART | RF2_STUPID);
            if (race.flags2 & RF2_EMPTY_MIND) {
                lore.flags2 |= RF2_EMPTY_MIND;
            } else if (race.flags2 & RF2_WEIRD_MIND) {
                // The slot number decides, so slots 5, 15, 25 and so on are sensed, and the answer
                // stays the same from call to call while the monster keeps its slot.
                if (m_idx % 10 == 5) {
                    flag = true;
                    lore.flags2 |= RF2_WEIRD_MIND | wits;
                }
            } else {
                flag = true;
                lore.flags2 |= wits;
            }
        }

        uint8_t grid = grid_flags[m.fy][m.fx];
        if ((grid & GRID_VIEW) && !player.blind) {
            if (d <= player.see_infra) {
                if (race.flags2 & RF2_COLD_BLOOD) {
                    seen_cold = true;
                } else {
                    easy = flag = true;
                }
            }
            if (grid & GRID_SEEN) {
                if (race.flags2 & RF2_INVISIBLE) {
                    seen_invisible = true;
                    if (player.see_inv) easy = flag = true;
                } else {
                    easy = flag = true;
                }
            }
            // These traits are learned only when the player is aware of the monster by some means,
            // telepathy included; an unnoticed one teaches nothing here.
            if (flag) {
                if (seen_invisible) lore.flags2 |= RF2_INVISIBLE;
                if (seen_cold) lore.flags2 |= RF2_COLD_BLOOD;
            }
        }
    }

    if (flag != m.ml) {
        m.ml = flag;
        redraw_grid(m.fy, m.fx);
        if (player.health_who == m_idx) player.redraw |= PR_HEALTH;
        if (flag) {
            if (lore.sights < 32767) ++lore.sights;
            player.window |= PW_MONLIST;
        }
        disturb_if(OPT_disturb_move);
    }

    // Checked apart from m.ml, because a monster already sensed by telepathy can step into view:
    // m.ml stays true while this flag changes.
    if (easy != static_cast<bool>(m.mflag & MFLAG_VIEW)) {
        m.mflag = static_cast<uint8_t>(easy ? m.mflag | MFLAG_VIEW : m.mflag & ~MFLAG_VIEW);
        disturb_if(OPT_disturb_near);
    }
}

void update_monsters(bool full) {
    for (int i = 1; i < mon_max; ++i) {
        if (mon_list[i].r_idx) update_mon(i, full);
    }
}

void monster_swap(int y1, int x1, int y2, int x2) {
    // Both occupants are read before either grid is written. Positive is a monster, negative the
    // player and 0 nobody, so either grid may be empty.
    int16_t m1 = grid_monster[y1][x1];
    int16_t m2 = grid_monster[y2][x2];
    grid_monster[y1][x1] = m2;
    grid_monster[y2][x2] = m1;

    auto arrive = [](int16_t who, int y, int x) {
        if (who > 0) {
            // The position must be set before update_mon, which measures the distance from it.
            mon_list[who].fy = static_cast<uint8_t>(y);
            mon_list[who].fx = static_cast<uint8_t>(x);
            update_mon(who, true);
        } else if (who < 0) {
            player.py = static_cast<int16_t>(y);
            player.px = static_cast<int16_t>(x);
            player.update |= PU_PANEL | PU_UPDATE_VIEW | PU_UPDATE_FLOW | PU_DISTANCE;
            player.window |= PW_OVERHEAD | PW_MAP;
        }
    };
    arrive(m1, y2, x2);
    arrive(m2, y1, x1);

    redraw_grid(y1, x1);
    redraw_grid(y2, x2);
}
