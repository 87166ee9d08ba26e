// Tunnels between room centres, with the wall piercings and door candidates they leave behind.
#include <cstdlib>

#include "dungeon/cave.h"
#include "dungeon/gen_workspace.h"
#include "dungeon/generate.h"
#include "foundation/random.h"
#include "object/make.h"

namespace {

constexpr int TUNNEL_STEPS = 2000;  // one more step is taken before the test stops it
constexpr int CHANGE_CHANCE = 30;   // a bend toward the target
constexpr int RANDOM_CHANCE = 10;   // a bend anywhere
constexpr int STOP_CHANCE = 15;     // going on after meeting a passage
constexpr int PIERCED_DOOR_CHANCE = 25;

int sign(int v) { return (v > 0) - (v < 0); }

// Steers along one axis only: from (10, 10) to (20, 40) it picks down or right with equal chance.
// Once a row or column matches, it heads straight along the other.
void correct_dir(int *dy, int *dx, int y1, int x1, int y2, int x2) {
    *dy = sign(y2 - y1);
    *dx = sign(x2 - x1);
    if (*dy && *dx) {
        if (rand_int(100) < 50) *dy = 0;
        else *dx = 0;
    }
}

void random_dir(int *dy, int *dx) {
    int k = rand_int(4);
    *dy = orth_dy[k];
    *dx = orth_dx[k];
}

template <int N>
void record(grid_point (&list)[N], int16_t *count, int y, int x) {
    // The array's own size is the limit, and a grid that no longer fits is left out of the list.
    if (*count < N) list[(*count)++] = {static_cast<int16_t>(y), static_cast<int16_t>(x)};
}

bool stops_piercing(int t) {
    return t == TERRAIN_PERMANENT_SOLID || t == TERRAIN_PERMANENT_OUTER || t == TERRAIN_GRANITE_OUTER ||
           t == TERRAIN_GRANITE_SOLID;
}

}  // namespace

void build_tunnel(int row1, int col1, int row2, int col2) {
    int start_row = row1, start_col = col1;
    int dy, dx;
    bool door_taken = false;
    // The tunnel and wall lists belong to this tunnel alone, while door_count is not reset, so
    // door candidates gather over several tunnels. The walk below only records grids, and digging
    // waits until it has ended, so a tunnel does not take its own path for an existing passage.
    gen_work.tunnel_count = 0;
    gen_work.wall_count = 0;
    correct_dir(&dy, &dx, row1, col1, row2, col2);

    for (int steps = 0; row1 != row2 || col1 != col2; ) {
        // Refused moves count as steps too, which ends a walk that is stuck against rock.
        if (steps++ > TUNNEL_STEPS) break;
        if (rand_int(100) < CHANGE_CHANCE) {
            correct_dir(&dy, &dx, row1, col1, row2, col2);
            // Reached only after the 30 percent bend, so a random turn happens in about 3 percent
            // of steps.
            if (rand_int(100) < RANDOM_CHANCE) random_dir(&dy, &dx);
        }
        int ty = row1 + dy, tx = col1 + dx;
        // Keeps the walk off the level's border, so the reads one grid beyond (ty, tx) stay inside
        // the grid.
        while (!in_bounds_fully(ty, tx)) {
            correct_dir(&dy, &dx, row1, col1, row2, col2);
            if (rand_int(100) < RANDOM_CHANCE) random_dir(&dy, &dx);
            ty = row1 + dy;
            tx = col1 + dx;
        }

        int t = grid_terrain[ty][tx];
        // The position does not change; a later step gets past only after the direction bends.
        if (t == TERRAIN_PERMANENT_SOLID || t == TERRAIN_PERMANENT_OUTER || t == TERRAIN_GRANITE_SOLID) continue;
        if (t == TERRAIN_GRANITE_OUTER) {
            // Looks at the grid behind the wall and refuses to pierce where the tunnel would run
            // straight into another barrier.
            if (stops_piercing(grid_terrain[ty + dy][tx + dx])) continue;
            record(gen_work.walls, &gen_work.wall_count, ty, tx);
            for (int y = ty - 1; y <= ty + 1; ++y) {  // no other tunnel may pierce next to this one
                for (int x = tx - 1; x <= tx + 1; ++x) {
                    // The pierced grid hardens too and stays solid until the digging below opens
                    // it from the list.
                    if (grid_terrain[y][x] == TERRAIN_GRANITE_OUTER) set_terrain(y, x, TERRAIN_GRANITE_SOLID);
                }
            }
        } else if (grid_flags[ty][tx] & GRID_ROOM) {
            // rooms are crossed without digging
        } else if (t < TERRAIN_GRANITE) {
            row1 = ty;
            col1 = tx;
            // Only the first grid of a run of open ones becomes a door candidate; digging through
            // rock again allows the next.
            if (!door_taken) record(gen_work.doors, &gen_work.door_count, ty, tx);
            door_taken = true;
            // More than 10 rows or columns from its start, the tunnel ends here 85 times in 100,
            // without having reached its target.
            if (rand_int(100) >= STOP_CHANCE &&
                (std::abs(row1 - start_row) > 10 || std::abs(col1 - start_col) > 10))
                break;
            continue;
        } else {
            record(gen_work.tunnels, &gen_work.tunnel_count, ty, tx);
            door_taken = false;
        }
        row1 = ty;
        col1 = tx;
    }

    for (int i = 0; i < gen_work.tunnel_count; ++i) set_terrain(gen_work.tunnels[i].y, gen_work.tunnels[i].x, TERRAIN_FLOOR);
    for (int i = 0; i < gen_work.wall_count; ++i) {
        set_terrain(gen_work.walls[i].y, gen_work.walls[i].x, TERRAIN_FLOOR);
        // The wall becomes floor first, so the three in four that get no door remain open.
        if (rand_int(100) < PIERCED_DOOR_CHANCE) place_random_door(gen_work.walls[i].y, gen_work.walls[i].x);
    }
}

// Floor corridor grids beside (y, x), room floors left out.
static int corridors_beside(int y, int x) {
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        int ny = y + orth_dy[k], nx = x + orth_dx[k];
        if (grid_flags[ny][nx] & GRID_WALL) continue;
        if (grid_terrain[ny][nx] != TERRAIN_FLOOR) continue;
        if (grid_flags[ny][nx] & GRID_ROOM) continue;
        ++n;
    }
    return n;
}

// The walls must face each other: above and below, or left and right. Rock above and to the left
// alone does not count.
static bool walled_on_two_sides(int y, int x) {
    if (grid_terrain[y - 1][x] >= TERRAIN_MAGMA && grid_terrain[y + 1][x] >= TERRAIN_MAGMA) return true;
    return grid_terrain[y][x - 1] >= TERRAIN_MAGMA && grid_terrain[y][x + 1] >= TERRAIN_MAGMA;
}

void try_door(int y, int x) {
    if (!in_bounds_fully(y, x)) return;
    if (grid_terrain[y][x] >= TERRAIN_MAGMA) return;
    if (grid_flags[y][x] & GRID_ROOM) return;
    // A straight corridor has two corridor neighbours and facing walls, so it gets a door nine
    // times in ten; an open four-way crossing has no facing walls and gets none.
    if (rand_int(100) < 90 && corridors_beside(y, x) >= 2 && walled_on_two_sides(y, x)) place_random_door(y, x);
}
