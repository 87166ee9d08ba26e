// Moving the player and monsters: teleports by distance, to a grid, and between levels.
#include "effects/teleport.h"

#include "dungeon/cave.h"
#include "dungeon/sight.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "term/message.h"

// Moves nothing yet.
void teleport_player(int distance) {}

void teleport_away(int m_idx, int dis) {
    monster_type &m = mon_list[m_idx];
    if (!m.r_idx) return;
    int oy = m.fy, ox = m.fx;
    int min = dis / 2;
    // A level with no free grid at all would keep the search going for ever: after the widest passes
    // the monster stays where it is.
    for (int pass = 0; pass < 12; ++pass) {
        if (dis > 200) dis = 200;
        for (int tries = 0; tries < 500; ++tries) {
            int ny, nx;
            for (;;) {
                ny = rand_spread(oy, dis);
                nx = rand_spread(ox, dis);
                int d = grid_distance(oy, ox, ny, nx);
                if (d >= min && d <= dis) break;
            }
            if (!in_bounds_fully(ny, nx) || ny > DUNGEON_ROWS - 2 || nx > DUNGEON_COLS - 2) continue;
            if (grid_flags[ny][nx] & GRID_WALL) continue;
            if (grid_monster[ny][nx] != 0) continue;
            if (grid_terrain[ny][nx] == TERRAIN_GLYPH) continue;
            sound(MSG_TPOTHER);
            monster_swap(oy, ox, ny, nx);
            return;
        }
        dis *= 2;
        min /= 2;
    }
}
