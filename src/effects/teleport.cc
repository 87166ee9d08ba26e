// Moving the player and monsters: teleports by distance, to a grid, and between levels.
#include "effects/teleport.h"

#include <algorithm>

#include "dungeon/cave.h"
#include "dungeon/quest.h"
#include "dungeon/sight.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"

namespace {

constexpr int TELEPORT_TRIES = 500;   // candidate grids per pass
constexpr int TELEPORT_PASSES = 16;   // the widest search is reached within 9; a few more there, then give up
constexpr int REDRAW_LIMIT = 1000;    // a draw that keeps missing its ring counts as a failed candidate

bool naked_floor(int y, int x) {
    return grid_terrain[y][x] == TERRAIN_FLOOR && !grid_object[y][x] && !grid_monster[y][x];
}

// A grid about dis from (y, x), at least half as far, that the test accepts; the search widens after each
// pass of failures. False when even the widest passes find none.
bool find_teleport_grid(int y, int x, int dis, bool (*good)(int ny, int nx), int *gy, int *gx) {
    int min = dis / 2;
    for (int pass = 0; pass < TELEPORT_PASSES; ++pass) {
        if (dis > 200) dis = 200;
        for (int tries = 0; tries < TELEPORT_TRIES; ++tries) {
            int ny = y, nx = x, redraws = 0, d;
            do {
                ny = rand_spread(y, dis);
                nx = rand_spread(x, dis);
                d = grid_distance(y, x, ny, nx);
            } while ((d < min || d > dis) && ++redraws < REDRAW_LIMIT);
            if (redraws >= REDRAW_LIMIT || !in_bounds_fully(ny, nx) || !good(ny, nx)) continue;
            *gy = ny, *gx = nx;
            return true;
        }
        dis = dis > 0 ? dis * 2 : 1;
        min /= 2;
    }
    return false;
}

bool monster_may_land(int y, int x) {
    return !(grid_flags[y][x] & GRID_WALL) && !grid_monster[y][x] && grid_terrain[y][x] != TERRAIN_GLYPH;
}

bool player_may_land(int y, int x) { return naked_floor(y, x) && !(grid_flags[y][x] & GRID_VAULT); }

void move_player_to(int y, int x) {
    sound(MSG_TELEPORT);
    monster_swap(player.py, player.px, y, x);
    handle_stuff();
}

}  // namespace

void teleport_away(int m_idx, int dis) {
    const monster_type &m = mon_list[m_idx];
    if (!m.r_idx) return;
    int ny, nx;
    if (!find_teleport_grid(m.fy, m.fx, dis, monster_may_land, &ny, &nx)) return;
    sound(MSG_TPOTHER);
    monster_swap(m.fy, m.fx, ny, nx);
}

void teleport_player(int dis) {
    int ny, nx;
    if (find_teleport_grid(player.py, player.px, dis, player_may_land, &ny, &nx)) move_player_to(ny, nx);
}

void teleport_player_to(int y, int x) {
    // Each distance is tried about as many times as its square has grids, up to a limit, before the
    // search widens; past the widest the level has no empty floor to offer.
    constexpr int WIDEST = 200, TRIES_MAX = 1000;
    for (int dis = 0; dis <= WIDEST; ++dis) {
        for (int tries = std::min(4 * dis * dis + 4 * dis + 2, TRIES_MAX); tries > 0; --tries) {
            int ny, nx, redraws = 0;
            do {
                ny = rand_spread(y, dis);
                nx = rand_spread(x, dis);
            } while (!in_bounds_fully(ny, nx) && ++redraws < REDRAW_LIMIT);
            if (redraws >= REDRAW_LIMIT) break;
            if (naked_floor(ny, nx)) {
                move_player_to(ny, nx);
                return;
            }
        }
    }
}

void teleport_player_level() {
    if (op_ptr->opt[OPT_adult_ironman]) {
        msg_print("何も起こらなかった。");
        return;
    }
    bool up;
    if (player.depth == 0) {
        up = false;
    } else if (is_quest_level(player.depth) || player.depth >= 127) {
        up = true;
    } else {
        up = rand_int(100) < 50;
    }
    if (up) {
        message(MSG_TPLEVEL, 0, "あなたは天井を突き破って宙へ浮いていく。");
        player.depth--;
    } else {
        message(MSG_TPLEVEL, 0, "あなたは床を突き破って沈んでいく。");
        player.depth++;
    }
    player.leaving = true;
}
