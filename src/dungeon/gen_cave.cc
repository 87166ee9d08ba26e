// Dungeon levels: rooms over the block grid, tunnels between them, veins, destruction, stairs and contents.
#include <iterator>
#include <utility>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "dungeon/gen_workspace.h"
#include "dungeon/generate.h"
#include "dungeon/quest.h"
#include "dungeon/sight.h"
#include "foundation/random.h"
#include "foundation/report.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "object/make.h"
#include "object/object_list.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"

// Builds a dungeon level in the grid arrays, with gen_work carrying the room, block and door
// records from step to step. cave_level_gen starts from solid granite; room_build carves rooms
// into free blocks and records their centres, which tunnels then join. Veins and destruction
// reshape the rock next. Stairs, rubble, traps, the player, monsters and objects come after that,
// because the searches here accept only floor that is empty at that moment.
gen_workspace gen_work;
room_entry *room_in_progress;

namespace {

struct room_profile_entry {
    int dy1, dy2, dx1, dx2;  // blocks taken, relative to the chosen block
    int least_depth;
    void (*build)(int yc, int xc);
};

// Indexed by room type, so the rows must follow the ROOM_ constants; row 0 is a blank without a
// builder. The last row spans -1 to 2 and -2 to 3, which is 4 by 6 blocks.
constexpr room_profile_entry room_profile[ROOM_TYPES + 1] = {
    {0, 0, 0, 0, 0, nullptr},
    {0, 0, -1, 1, 1, build_simple_room},
    {0, 0, -1, 1, 1, build_overlapping_rooms},
    {0, 0, -1, 1, 3, build_cross_room},
    {0, 0, -1, 1, 3, build_inner_room},
    {0, 0, -1, 1, 5, build_monster_nest},
    {0, 0, -1, 1, 5, build_monster_pit},
    {0, 1, -1, 1, 5, build_lesser_vault},
    {-1, 2, -2, 3, 10, build_greater_vault},
};
static_assert(std::size(room_profile) == ROOM_TYPES + 1);

constexpr int ROOM_ATTEMPTS = 50;
constexpr int UNUSUAL_ROOM = 200;
constexpr int DESTROY_ODDS = 30;
constexpr int STAIR_TRIES = 3001;

bool is_room_floor_choice(int y, int x, int where) {
    bool room = grid_flags[y][x] & GRID_ROOM;
    if (where == ALLOC_CORRIDOR && room) return false;
    if (where == ALLOC_ROOM && !room) return false;
    return true;
}

// Granite neighbours of (y, x) among its four orthogonal ones.
int walls_beside(int y, int x) {
    int n = 0;
    // Permanent rock counts as well, being numbered above granite, but magma, quartz and rubble do
    // not. The neighbours are read unchecked, so the grid must be fully in bounds.
    for (int k = 0; k < 4; ++k) n += grid_terrain[y + orth_dy[k]][x + orth_dx[k]] >= TERRAIN_GRANITE;
    return n;
}

void place_quest_monsters() {
    int depth = player.depth;
    for (int i = 1; i < limits->max_monster_races; ++i) {
        const monster_race &race = mr_info[i];
        // Only questors whose own level is exactly this depth are placed, and one with a count
        // above 0 is not placed again.
        if (!(race.flags1 & RF1_QUESTOR) || race.level != depth || race.cur_num > 0) continue;
        int tries = 0, y, x;
        do {
            if (++tries > GRID_SEARCH_TRIES) fatal_error("クエストのモンスターを置く床がありません。");
            y = rand_int(DUNGEON_ROWS);
            x = rand_int(DUNGEON_COLS);
        } while (!grid_empty_floor(y, x));
        place_monster_aux(y, x, i, true, true);
    }
}

}  // namespace

// Every refusal comes before anything is changed, so after false the caller can try another type
// at the same block.
bool room_build(int block_row, int block_col, int type) {
    const room_profile_entry &p = room_profile[type];
    if (player.depth < p.least_depth) return false;
    // The first nest or pit sets crowded, which limits a level to one of the two.
    if (gen_work.crowded && (type == ROOM_NEST || type == ROOM_PIT)) return false;

    int y1 = block_row + p.dy1, y2 = block_row + p.dy2;
    int x1 = block_col + p.dx1, x2 = block_col + p.dx2;
    if (y1 < 0 || y2 >= BLOCK_ROWS || x1 < 0 || x2 >= BLOCK_COLS) return false;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (gen_work.block_used[y][x]) return false;
        }
    }

    // The centre is the middle of the block span: rows 2 to 2 give 2.5 blocks, rows 1 to 4 give 3
    // blocks.
    int yc = ((y1 + y2 + 1) * BLOCK_SIZE) / 2;
    int xc = ((x1 + x2 + 1) * BLOCK_SIZE) / 2;
    // Once the list is full a room is still built, but its entry goes to scratch and no tunnel
    // will aim at it.
    room_entry scratch{};
    room_entry *entry = gen_work.room_count < CENTRE_MAX ? &gen_work.rooms[gen_work.room_count] : &scratch;
    *entry = {};
    entry->centre = {static_cast<int16_t>(yc), static_cast<int16_t>(xc)};
    entry->type = static_cast<uint8_t>(type);
    // Valid only while the builder runs; it may point at the local scratch, so it is cleared
    // straight afterwards.
    room_in_progress = entry;
    p.build(yc, xc);
    room_in_progress = nullptr;
    if (entry != &scratch) ++gen_work.room_count;

    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) gen_work.block_used[y][x] = true;
    }
    if (type == ROOM_NEST || type == ROOM_PIT) gen_work.crowded = true;
    return true;
}

// Lays a vein in a straight line from near the middle of the map until it leaves the level, with
// five spots tried within 2 grids of each step.
void build_streamer(int terrain, int chance) {
    int y = 23 + rand_int(21);
    int x = 84 + rand_int(31);
    int dir = rand_int(8);
    for (;;) {
        for (int i = 0; i < 5; ++i) {
            int ty, tx;
            do {
                ty = y - 2 + rand_int(5);
                tx = x - 2 + rand_int(5);
            } while (!in_bounds(ty, tx));
            int t = grid_terrain[ty][tx];
            // Only the four plain granites are replaced, so rooms, tunnels, earlier veins and the
            // permanent edge stay whole.
            if (t < TERRAIN_GRANITE || t > TERRAIN_GRANITE_SOLID) continue;
            set_terrain(ty, tx, terrain);
            // One grid in chance holds treasure, whose index is 4 higher: magma 50 becomes 54,
            // quartz 51 becomes 55.
            if (rand_int(chance) == 0) set_terrain(ty, tx, terrain + 4);
        }
        y += moving_row_step[dir];
        x += moving_col_step[dir];
        if (!in_bounds(y, x)) break;
    }
}

void destroy_level() {
    if (op_ptr->opt[OPT_cheat_room]) msg_print("破壊された階");
    // The bound is rolled again before each pass: the first area is certain, each further one is
    // less likely, and five is the limit.
    for (int n = 0; n < randint(5); ++n) {
        int x0 = rand_int(188);
        int y0 = rand_int(56);
        // The square reaches 15 grids either way from its centre at (y0 + 5, x0 + 5), and the
        // distance test rounds it off.
        for (int y = y0 - 10; y <= y0 + 20; ++y) {
            for (int x = x0 - 10; x <= x0 + 20; ++x) {
                if (!in_bounds_fully(y, x)) continue;
                if (grid_distance(y0 + 5, x0 + 5, y, x) >= 16) continue;
                delete_monster(y, x);
                // Monsters are already gone by now, even from grids that stay. Leaving here spares
                // artifacts from delete_object.
                if (!grid_is_changeable(y, x)) continue;
                delete_object(y, x);
                int t = rand_int(200);
                if (t < 20) set_terrain(y, x, TERRAIN_GRANITE);
                else if (t < 70) set_terrain(y, x, TERRAIN_QUARTZ);
                else if (t < 100) set_terrain(y, x, TERRAIN_MAGMA);
                else set_terrain(y, x, TERRAIN_FLOOR);
                // The rubbled grids now count as corridor for alloc_things and no longer as vault
                // for new_player_spot.
                grid_flags[y][x] &= static_cast<uint8_t>(~(GRID_ROOM | GRID_VAULT | GRID_GLOW));
            }
        }
    }
}

void alloc_stairs(int terrain, int count, int walls) {
    int depth = player.depth;
    // The town gets only stairs down; quest levels and depths from 127 get only stairs up,
    // whatever was asked for.
    if (depth == 0) terrain = TERRAIN_DOWN_STAIR;
    else if (is_quest_level(depth) || depth >= 127) terrain = TERRAIN_UP_STAIR;
    for (int i = 0; i < count; ++i) {
        for (bool placed = false; !placed;) {
            for (int j = 0; j < STAIR_TRIES && !placed; ++j) {
                int y = rand_int(DUNGEON_ROWS);
                int x = rand_int(DUNGEON_COLS);
                if (!in_bounds_fully(y, x) || !grid_empty_floor(y, x)) continue;
                if (walls_beside(y, x) < walls) continue;
                set_terrain(y, x, terrain);
                placed = true;
            }
            if (placed) break;
            if (walls == 0) return;  // no empty floor left: give up rather than search for ever
            // After 3001 misses the demand drops by one wall, and it stays lowered for the
            // remaining stairs of this call.
            --walls;
        }
    }
}

// A count of zero or less, which Rand_normal may give, places nothing.
void alloc_things(int where, int what, int count) {
    for (int k = 0; k < count; ++k) {
        int y, x, tries = 0;
        do {
            if (++tries > GRID_SEARCH_TRIES) return;  // no such grid is left
            y = rand_int(DUNGEON_ROWS);
            x = rand_int(DUNGEON_COLS);
        } while (!grid_empty_floor(y, x) || !is_room_floor_choice(y, x, where));
        switch (what) {
        case ALLOC_RUBBLE: set_terrain(y, x, TERRAIN_RUBBLE); break;
        case ALLOC_TRAP: place_trap(y, x); break;
        case ALLOC_GOLD: place_gold(y, x); break;
        default: place_object(y, x, false, false); break;
        }
    }
}

void new_player_spot() {
    int y, x, tries = 0;
    do {
        if (++tries > GRID_SEARCH_TRIES) fatal_error("プレイヤーを置く床がありません。");
        // Adding 1 keeps the choice off the outer ring: rows 1 to 64, columns 1 to 196.
        y = rand_int(DUNGEON_ROWS - 2) + 1;
        x = rand_int(DUNGEON_COLS - 2) + 1;
    } while (!grid_empty_floor(y, x) || (grid_flags[y][x] & GRID_VAULT));
    player_place(y, x);
}

void cave_level_gen() {
    int depth = player.depth;
    fill_rect(0, 0, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, TERRAIN_GRANITE);

    gen_work = {};
    if (depth > 10 && rand_int(DESTROY_ODDS) == 0) gen_work.destroyed = true;
    if (is_quest_level(depth)) gen_work.destroyed = false;

    for (int i = 0; i < ROOM_ATTEMPTS; ++i) {
        int by = rand_int(BLOCK_ROWS);
        int bx = rand_int(BLOCK_COLS);
        if (op_ptr->opt[OPT_dungeon_align]) {
            // Moves the column to the middle of its group of three, 3 and 5 both becoming 4, so
            // that rooms three blocks wide line up.
            if (bx % 3 == 0) ++bx;
            else if (bx % 3 == 2) --bx;
        }
        if (gen_work.destroyed) {
            room_build(by, bx, ROOM_SIMPLE);
            continue;
        }
        if (rand_int(UNUSUAL_ROOM) < depth) {
            // One k serves the whole chain, and a refused type falls through to the next. With
            // both depth rolls passed, k = 30 tries pit, nest, cross and overlap, then simple.
            int k = rand_int(100);
            if (rand_int(UNUSUAL_ROOM) < depth) {
                if (k < 10 && room_build(by, bx, ROOM_GREATER_VAULT)) continue;
                if (k < 25 && room_build(by, bx, ROOM_LESSER_VAULT)) continue;
                if (k < 40 && room_build(by, bx, ROOM_PIT)) continue;
                if (k < 50 && room_build(by, bx, ROOM_NEST)) continue;
            }
            if (k < 25 && room_build(by, bx, ROOM_INNER)) continue;
            if (k < 50 && room_build(by, bx, ROOM_CROSS)) continue;
            if (room_build(by, bx, ROOM_OVERLAP)) continue;
        }
        room_build(by, bx, ROOM_SIMPLE);
    }

    draw_rect(0, 0, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, TERRAIN_PERMANENT_SOLID);

    int n = gen_work.room_count;
    for (int i = 0; i < n; ++i) {
        int a = rand_int(n);
        int b = rand_int(n);
        std::swap(gen_work.rooms[a], gen_work.rooms[b]);
    }
    gen_work.door_count = 0;
    if (n > 0) {
        // Starting from the last room closes the tunnels into a ring: three rooms are joined 0-2,
        // 1-0 and 2-1.
        grid_point prev = gen_work.rooms[n - 1].centre;
        for (int i = 0; i < n; ++i) {
            grid_point here = gen_work.rooms[i].centre;
            build_tunnel(here.y, here.x, prev.y, prev.x);
            prev = here;
        }
    }
    for (int i = 0; i < gen_work.door_count; ++i) {
        int y = gen_work.doors[i].y, x = gen_work.doors[i].x;
        try_door(y, x - 1);
        try_door(y, x + 1);
        try_door(y - 1, x);
        try_door(y + 1, x);
    }

    for (int i = 0; i < 3; ++i) build_streamer(TERRAIN_MAGMA, 90);
    for (int i = 0; i < 2; ++i) build_streamer(TERRAIN_QUARTZ, 40);

    if (gen_work.destroyed) destroy_level();

    alloc_stairs(TERRAIN_DOWN_STAIR, rand_int(2) + 3, 3);
    alloc_stairs(TERRAIN_UP_STAIR, rand_int(2) + 1, 3);

    // k is kept within 2 to 10: depth 3 gives 2, depth 15 gives 5, depth 40 gives 10. It also
    // raises the monster count below, to between 17 and 32.
    int k = depth / 3;
    if (k > 10) k = 10;
    if (k < 2) k = 2;
    alloc_things(ALLOC_CORRIDOR, ALLOC_RUBBLE, randint(k));
    alloc_things(ALLOC_BOTH, ALLOC_TRAP, randint(k));

    new_player_spot();

    int monsters = k + 15 + rand_int(8);
    for (int i = 0; i < monsters; ++i) alloc_monster(0, true);

    if (is_quest_level(depth)) place_quest_monsters();

    alloc_things(ALLOC_ROOM, ALLOC_OBJECT, Rand_normal(9, 3));
    alloc_things(ALLOC_BOTH, ALLOC_OBJECT, Rand_normal(3, 3));
    alloc_things(ALLOC_BOTH, ALLOC_GOLD, Rand_normal(3, 3));
}
