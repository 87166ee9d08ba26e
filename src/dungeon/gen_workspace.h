// What one dungeon generation keeps while it builds: rooms, blocks, door candidates and tunnel grids,
// and the small helpers the room builders share.
#pragma once

#include <cstdint>

constexpr int BLOCK_SIZE = 11;
constexpr int BLOCK_ROWS = 6;
constexpr int BLOCK_COLS = 18;
constexpr int CENTRE_MAX = 100;
constexpr int DOOR_MAX = 200;
constexpr int WALL_MAX = 500;
constexpr int TUNNEL_MAX = 900;

struct grid_point {
    int16_t y, x;
};

struct grid_rect {
    int16_t y1, x1, y2, x2;
};

// A built room: its centre, type, the rectangles it marked and, for vaults, the plan.
struct room_entry {
    grid_point centre;
    uint8_t type;
    uint8_t rect_count;
    grid_rect rects[2];
    int16_t plan;  // vault_info index, 0 for other rooms
};

struct gen_workspace {
    int16_t room_count;
    room_entry rooms[CENTRE_MAX];
    int16_t door_count;
    grid_point doors[DOOR_MAX];
    int16_t wall_count;
    grid_point walls[WALL_MAX];
    int16_t tunnel_count;
    grid_point tunnels[TUNNEL_MAX];
    bool block_used[BLOCK_ROWS][BLOCK_COLS];
    bool crowded;  // a nest or a pit exists
    bool destroyed;
};

// The workspace of the level being built, or of the last one built.
extern gen_workspace gen_work;

// The room being built by room_build: builders note their marked rectangles and plan here.
extern room_entry *room_in_progress;

// Orthogonal steps (dy, dx) in the order (+1,0), (-1,0), (0,+1), (0,-1).
inline constexpr int orth_dy[4] = {1, -1, 0, 0};
inline constexpr int orth_dx[4] = {0, 0, 1, -1};

// Sets GRID_ROOM, and GRID_GLOW when lit, over the rectangle.
void mark_room(int y1, int x1, int y2, int x2, bool lit);
void fill_rect(int y1, int x1, int y2, int x2, int terrain);
void draw_rect(int y1, int x1, int y2, int x2, int terrain);
void plus_rect(int y1, int x1, int y2, int x2, int terrain);
void open_rect(int y1, int x1, int y2, int x2, int terrain);
void hole_rect(int y1, int x1, int y2, int x2, int terrain);

// The large room of inner rooms, nests and pits: a 9 by 23 floor in an outer wall, with an inner wall.
void build_large_room(int yc, int xc, bool lit);

// Floor with no object and no monster or player.
bool grid_empty_floor(int y, int x);

void vault_monsters(int y, int x, int count);
void vault_objects(int y, int x, int count);
void vault_traps(int y, int x, int yd, int xd, int count);
// randint(count) monsters at (y, x - dx) and randint(count) at (y, x + dx).
void vault_monster_pairs(int y, int x, int dx, int count);
void place_random_stairs(int y, int x);

// Bound on the random searches for a grid, far above what any real level needs.
constexpr int GRID_SEARCH_TRIES = 100000;
