// Level generation: the town and the dungeon levels, their rooms, tunnels and contents, and the feeling.
#pragma once

#include <cstdint>

// Raised by rooms, vaults, monsters and objects of note while a level is made; gives the feeling.
extern int16_t level_rating;
extern bool good_item_made;
// 0-10, the index of feeling_texts; computed after the level is built.
extern int16_t level_feeling;
// game_turn at the end of the previous generation.
extern int32_t last_level_turn;

// Builds the current level for the player's depth, rebuilding it until it passes its checks.
void generate_level_entry();

// The level state's one reset: the grids, the object and monster lists, the view, the light and flow
// scratch, the generation workspace and the feeling. No level exists afterwards.
void level_state_reset();

void cave_level_gen();
void town_level_gen();

// Room types, as room_build takes them.
enum room_type : int {
    ROOM_SIMPLE = 1,
    ROOM_OVERLAP,
    ROOM_CROSS,
    ROOM_INNER,
    ROOM_NEST,
    ROOM_PIT,
    ROOM_LESSER_VAULT,
    ROOM_GREATER_VAULT,
    ROOM_TYPES = ROOM_GREATER_VAULT
};

// Builds a room of the type over the chosen block and its neighbours; false when it does not fit.
bool room_build(int block_row, int block_col, int type);

// The room builders, each taking the room's centre.
void build_simple_room(int yc, int xc);
void build_overlapping_rooms(int yc, int xc);
void build_cross_room(int yc, int xc);
void build_inner_room(int yc, int xc);
void build_monster_nest(int yc, int xc);
void build_monster_pit(int yc, int xc);
void build_lesser_vault(int yc, int xc);
void build_greater_vault(int yc, int xc);

// Stamps a plan of height rows by width columns, centred on (yc, xc).
void build_vault_plan(int yc, int xc, int height, int width, const char *map);

void build_tunnel(int row1, int col1, int row2, int col2);
void try_door(int y, int x);
void build_streamer(int terrain, int chance);
void destroy_level();

// Places count staircases, preferring grids with at least walls granite neighbours.
void alloc_stairs(int terrain, int count, int walls);

enum alloc_where : int { ALLOC_CORRIDOR = 1, ALLOC_ROOM = 2, ALLOC_BOTH = 3 };
enum alloc_what : int { ALLOC_RUBBLE = 1, ALLOC_TRAP = 3, ALLOC_GOLD = 4, ALLOC_OBJECT = 5 };
void alloc_things(int where, int what, int count);

// Puts the player on a random empty floor grid outside the vaults.
void new_player_spot();

// The text of level_feeling for the feeling command, the town's own in the town.
const char *level_feeling_text();
