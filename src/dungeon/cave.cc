// The level grid: its size, the per-grid arrays and flag bits, and the terrain indexes the rules test.
#include "dungeon/cave.h"

#include <cstring>

#include "data/game_state.h"
#include "dungeon/light.h"
#include "dungeon/map_display.h"
#include "object/object.h"
#include "player/player.h"

uint8_t grid_flags[DUNGEON_ROWS][GRID_STRIDE];
uint8_t grid_terrain[DUNGEON_ROWS][DUNGEON_COLS];
int16_t grid_object[DUNGEON_ROWS][DUNGEON_COLS];
int16_t grid_monster[DUNGEON_ROWS][DUNGEON_COLS];
uint8_t flow_cost[DUNGEON_ROWS][DUNGEON_COLS];
uint8_t flow_stamp[DUNGEON_ROWS][DUNGEON_COLS];

void set_terrain(int y, int x, int terrain) {
    grid_terrain[y][x] = static_cast<uint8_t>(terrain);
    if (terrain_blocks_sight(terrain)) {
        grid_flags[y][x] |= GRID_WALL;
    } else {
        grid_flags[y][x] &= ~GRID_WALL;
    }
    if (level_exists) {
        remember_grid(y, x);
        redraw_grid(y, x);
    }
}

bool grid_is_changeable(int y, int x) {
    int t = grid_terrain[y][x];
    if (t >= TERRAIN_PERMANENT) return false;
    if (t == TERRAIN_UP_STAIR || t == TERRAIN_DOWN_STAIR) return false;
    if (t >= TERRAIN_SHOP_FIRST && t <= TERRAIN_SHOP_LAST) return false;
    for (int o = grid_object[y][x]; o; o = o_list[o].next_o_idx) {
        if (o_list[o].name1) return false;
    }
    return true;
}

bool player_in_dark() { return !(grid_flags[player.py][player.px] & GRID_SEEN); }

void wipe_grid_arrays() {
    std::memset(grid_flags, 0, sizeof(grid_flags));
    std::memset(grid_terrain, 0, sizeof(grid_terrain));
    std::memset(grid_object, 0, sizeof(grid_object));
    std::memset(grid_monster, 0, sizeof(grid_monster));
    std::memset(flow_cost, 0, sizeof(flow_cost));
    std::memset(flow_stamp, 0, sizeof(flow_stamp));
}
