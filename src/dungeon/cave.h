// The level grid: its size, the per-grid arrays and flag bits, and the terrain indexes the rules test.
#pragma once

#include <cstdint>

#include "data/game_state.h"

constexpr int DUNGEON_ROWS = 66;
constexpr int DUNGEON_COLS = 198;
constexpr int TOWN_ROWS = 22;
constexpr int TOWN_COLS = 66;
constexpr int GRID_STRIDE = 256;  // row length of grid_flags: a grid's offset is y * 256 + x

// grid_flags bits.
constexpr uint8_t GRID_MEMO = 0x01;   // the player remembers the terrain
constexpr uint8_t GRID_GLOW = 0x02;   // permanently lit
constexpr uint8_t GRID_VAULT = 0x04;
constexpr uint8_t GRID_ROOM = 0x08;
constexpr uint8_t GRID_SEEN = 0x10;   // in view and lit, this turn
constexpr uint8_t GRID_VIEW = 0x20;   // in line of sight, this turn
constexpr uint8_t GRID_TEMP = 0x40;   // scratch mark; clear whenever no operation runs
constexpr uint8_t GRID_WALL = 0x80;   // blocks sight and projections: terrain >= TERRAIN_CLOSED_DOOR

// Terrain indexes with fixed meanings.
enum : uint8_t {
    TERRAIN_NOTHING = 0,
    TERRAIN_FLOOR = 1,
    TERRAIN_HIDDEN_TRAP = 2,
    TERRAIN_GLYPH = 3,
    TERRAIN_OPEN_DOOR = 4,
    TERRAIN_BROKEN_DOOR = 5,
    TERRAIN_UP_STAIR = 6,
    TERRAIN_DOWN_STAIR = 7,
    TERRAIN_SHOP_FIRST = 8,  // store 0; store n is 8 + n
    TERRAIN_SHOP_LAST = 15,
    TERRAIN_TRAP_FIRST = 16,
    TERRAIN_TRAP_LAST = 31,
    TERRAIN_CLOSED_DOOR = 32,
    TERRAIN_LOCKED_DOOR_FIRST = 33,  // lock power 1 .. 7
    TERRAIN_LOCKED_DOOR_LAST = 39,
    TERRAIN_JAMMED_DOOR_FIRST = 40,
    TERRAIN_JAMMED_DOOR_LAST = 47,
    TERRAIN_SECRET_DOOR = 48,
    TERRAIN_RUBBLE = 49,
    TERRAIN_MAGMA = 50,
    TERRAIN_QUARTZ = 51,
    TERRAIN_MAGMA_HIDDEN_TREASURE = 52,
    TERRAIN_QUARTZ_HIDDEN_TREASURE = 53,
    TERRAIN_MAGMA_TREASURE = 54,
    TERRAIN_QUARTZ_TREASURE = 55,
    TERRAIN_GRANITE = 56,
    TERRAIN_GRANITE_INNER = 57,
    TERRAIN_GRANITE_OUTER = 58,
    TERRAIN_GRANITE_SOLID = 59,
    TERRAIN_PERMANENT = 60,
    TERRAIN_PERMANENT_INNER = 61,
    TERRAIN_PERMANENT_OUTER = 62,
    TERRAIN_PERMANENT_SOLID = 63,
};

// The ranges the rules read.
inline bool terrain_floor_like(int t) { return t <= TERRAIN_HIDDEN_TRAP; }       // drawn as floor
inline bool terrain_blocks_sight(int t) { return t >= TERRAIN_CLOSED_DOOR; }
inline bool terrain_wall_like(int t) { return t >= TERRAIN_SECRET_DOOR; }        // for mapping
inline bool terrain_stops_flow(int t) { return t >= TERRAIN_RUBBLE; }

extern uint8_t grid_flags[DUNGEON_ROWS][GRID_STRIDE];
extern uint8_t grid_terrain[DUNGEON_ROWS][DUNGEON_COLS];
extern int16_t grid_object[DUNGEON_ROWS][DUNGEON_COLS];   // first object of the pile in o_list, 0 = none
extern int16_t grid_monster[DUNGEON_ROWS][DUNGEON_COLS];  // index in mon_list, 0 = none, -1 = the player
extern uint8_t flow_cost[DUNGEON_ROWS][DUNGEON_COLS];
extern uint8_t flow_stamp[DUNGEON_ROWS][DUNGEON_COLS];

// The flags of the grid at offset y * 256 + x.
inline uint8_t &grid_flags_at(int offset) { return (&grid_flags[0][0])[offset]; }
inline int grid_offset(int y, int x) { return y * GRID_STRIDE + x; }

// Fully inside the level: not on the permanent outer ring.
inline bool in_bounds_fully(int y, int x) { return y >= 1 && y < DUNGEON_ROWS - 1 && x >= 1 && x < DUNGEON_COLS - 1; }
inline bool in_bounds(int y, int x) { return y >= 0 && y < DUNGEON_ROWS && x >= 0 && x < DUNGEON_COLS; }

// Remembers and redraws a grid whose terrain changed on a finished level.
void show_terrain_change(int y, int x);

// Stores the terrain and keeps GRID_WALL in step; on a finished level also remembers and redraws the grid.
inline void set_terrain(int y, int x, int terrain) {
    grid_terrain[y][x] = static_cast<uint8_t>(terrain);
    if (terrain_blocks_sight(terrain)) {
        grid_flags[y][x] |= GRID_WALL;
    } else {
        grid_flags[y][x] &= ~GRID_WALL;
    }
    if (level_exists) show_terrain_change(y, x);
}
// set_terrain on every grid of row y from x1 to x2; a level being made is filled a row at a time.
void set_terrain_span(int y, int x1, int x2, int terrain);
// False for permanent rock, stairs, shop entrances and grids holding an artifact.
bool grid_is_changeable(int y, int x);
// The player's grid is not lit this turn.
bool player_in_dark();
// Clears every per-grid array (a new level begins).
void wipe_grid_arrays();
