// The level grid: its size, the per-grid arrays and flag bits, and the terrain indexes the rules test.
#include "dungeon/cave.h"

#include <cstring>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/light.h"
#include "dungeon/map_display.h"
#include "object/object.h"
#include "player/player.h"

// Holds the level's grid arrays and the larger operations on them. Terrain is written through
// set_terrain or, for a run along one row, set_terrain_span; both keep GRID_WALL equal to
// terrain_blocks_sight of the stored terrain. On a finished level either route ends in
// show_terrain_change for each grid.
static_assert(TERRAIN_PERMANENT_SOLID + 1 == TERRAIN_FIXED_COUNT, "the loader checks terrain tables hold these");

uint8_t grid_flags[DUNGEON_ROWS][GRID_STRIDE];
uint8_t grid_terrain[DUNGEON_ROWS][DUNGEON_COLS];
int16_t grid_object[DUNGEON_ROWS][DUNGEON_COLS];
int16_t grid_monster[DUNGEON_ROWS][DUNGEON_COLS];
uint8_t flow_cost[DUNGEON_ROWS][DUNGEON_COLS];
uint8_t flow_stamp[DUNGEON_ROWS][DUNGEON_COLS];

void show_terrain_change(int y, int x) {
    remember_grid(y, x);
    redraw_grid(y, x);
}

void set_terrain_span(int y, int x1, int x2, int terrain) {
    // A finished level needs every grid remembered and redrawn, so it takes the slow route. An
    // empty span also lands here and does nothing, which keeps n below at least 1 for memset.
    if (level_exists || x2 < x1) {
        for (int x = x1; x <= x2; ++x) set_terrain(y, x, terrain);
        return;
    }
    int n = x2 - x1 + 1;
    std::memset(&grid_terrain[y][x1], terrain, static_cast<size_t>(n));
    uint8_t *flags = &grid_flags[y][x1];
    if (terrain_blocks_sight(terrain)) {
        for (int i = 0; i < n; ++i) flags[i] |= GRID_WALL;
    } else {
        for (int i = 0; i < n; ++i) flags[i] &= static_cast<uint8_t>(~GRID_WALL);
    }
}

bool grid_is_changeable(int y, int x) {
    int t = grid_terrain[y][x];
    if (t >= TERRAIN_PERMANENT) return false;
    if (t == TERRAIN_UP_STAIR || t == TERRAIN_DOWN_STAIR) return false;
    if (t >= TERRAIN_SHOP_FIRST && t <= TERRAIN_SHOP_LAST) return false;
    // One artifact anywhere in the pile protects the grid, so the chain is walked until index 0.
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
