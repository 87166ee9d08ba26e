// Level generation: the town and the dungeon levels.
#include "dungeon/generate.h"

#include "dungeon/cave.h"
#include "engine/game.h"
#include "player/player.h"

// Builds one lit room inside permanent rock with the player in its middle; the generators come later.
void generate_level_entry() {
    wipe_grid_arrays();
    for (int y = 0; y < DUNGEON_ROWS; ++y) {
        for (int x = 0; x < DUNGEON_COLS; ++x) {
            bool edge = y == 0 || x == 0 || y == DUNGEON_ROWS - 1 || x == DUNGEON_COLS - 1;
            set_terrain(y, x, edge ? TERRAIN_PERMANENT_SOLID : TERRAIN_GRANITE);
        }
    }
    for (int y = 6; y <= 16; ++y) {
        for (int x = 24; x <= 54; ++x) {
            bool wall = y == 6 || y == 16 || x == 24 || x == 54;
            set_terrain(y, x, wall ? TERRAIN_GRANITE_OUTER : TERRAIN_FLOOR);
            grid_flags[y][x] |= GRID_GLOW | GRID_ROOM;
        }
    }
    player.py = 11;
    player.px = 39;
    grid_monster[player.py][player.px] = -1;
    level_exists = true;
}
