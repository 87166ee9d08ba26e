// Running: following a corridor round its corners, or a wall or opening across a room, until
// something worth a look comes into reach.
#include <array>

#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "dungeon/disturb.h"
#include "engine/move_commands.h"
#include "monster/monster.h"
#include "object/object.h"
#include "player/player.h"
#include "term/options.h"

namespace {

// The eight directions going round, twice and one more, so that every direction has
// two neighbours on each side.
constexpr std::array<int, 17> RUN_CYCLE = {1, 2, 3, 6, 9, 8, 7, 4, 1, 2, 3, 6, 9, 8, 7, 4, 1};
// Where each direction sits in RUN_CYCLE with room on both sides.
constexpr std::array<int, 10> RUN_CYCLE_START = {0, 8, 9, 10, 7, 0, 11, 6, 5, 4};

// Checks the two tables against each other at compile time, so a slip in either stops the build. 5
// is skipped because it is not a direction.
constexpr bool cycle_start_finds_itself() {
    for (int d = 1; d <= 9; ++d) {
        if (d != 5 && RUN_CYCLE[RUN_CYCLE_START[d]] != d) return false;
    }
    return true;
}
static_assert(cycle_start_finds_itself());

// Turns dir by k eighths, positive to the left: from 8, k = 1 gives 7 and k = -1 gives 9. Starts
// lie between 4 and 11, so k from -4 to 4 stays inside the table.
int cycle(int dir, int k) { return RUN_CYCLE[RUN_CYCLE_START[dir] + k]; }

bool remembered(int y, int x) { return grid_flags[y][x] & GRID_MEMO; }

// Remembered terrain that is worth stopping beside.
bool interesting(int t) {
    switch (t) {
        // Stopping beside these would give away a trap, door or treasure that the player has not
        // found.
        case TERRAIN_FLOOR:
        case TERRAIN_HIDDEN_TRAP:
        case TERRAIN_SECRET_DOOR:
        case TERRAIN_MAGMA:
        case TERRAIN_QUARTZ:
        case TERRAIN_MAGMA_HIDDEN_TREASURE:
        case TERRAIN_QUARTZ_HIDDEN_TREASURE:
            return false;
        case TERRAIN_OPEN_DOOR:
        case TERRAIN_BROKEN_DOOR:
            return !op_ptr->opt[OPT_run_ignore_doors];
        case TERRAIN_UP_STAIR:
        case TERRAIN_DOWN_STAIR:
            return !op_ptr->opt[OPT_run_ignore_stairs];
        default:
            // Depends on the numbering of terrain: whatever is not listed above and comes before
            // granite stops the run.
            return t < TERRAIN_GRANITE;
    }
}

bool marked_object_at(int y, int x) {
    for (int o = grid_object[y][x]; o; o = o_list[o].next_o_idx) {
        if (o_list[o].marked) return true;
    }
    return false;
}

}  // namespace

// Tests the grid one step from y, x. A secret door counts as wall, so a run passes it without a
// hint. Unknown grids and those off the map are not walls.
bool wall_seen(int dir, int y, int x) {
    y += dir_row_step[dir];
    x += dir_col_step[dir];
    return in_bounds(y, x) && remembered(y, x) && grid_terrain[y][x] >= TERRAIN_SECRET_DOOR;
}

// Not the opposite of wall_seen: for a remembered floor grid both are false.
bool nothing_seen(int dir, int y, int x) {
    y += dir_row_step[dir];
    x += dir_col_step[dir];
    return !in_bounds(y, x) || !remembered(y, x);
}

// Looks at the diagonals ahead of the player (near) and the same ones from the next grid (far). A
// wall on one side or none means an open area; walls on both sides mean a corridor. run_cur_dir is
// the step to take, while run_old_dir is the heading round which run_check looks next.
void run_start(int dir) {
    player.run_cur_dir = player.run_old_dir = static_cast<int16_t>(dir);
    player.run_open_area = true;
    player.run_break_left = player.run_break_right = false;
    int i = RUN_CYCLE_START[dir];
    int ay = player.py + dir_row_step[dir];
    int ax = player.px + dir_col_step[dir];

    bool near_left = false, far_left = false, near_right = false, far_right = false;
    if (wall_seen(RUN_CYCLE[i + 1], player.py, player.px)) {
        player.run_break_left = near_left = true;
    } else if (wall_seen(RUN_CYCLE[i + 1], ay, ax)) {
        player.run_break_left = far_left = true;
    }
    if (wall_seen(RUN_CYCLE[i - 1], player.py, player.px)) {
        player.run_break_right = near_right = true;
    } else if (wall_seen(RUN_CYCLE[i - 1], ay, ax)) {
        player.run_break_right = far_right = true;
    }
    if (!(player.run_break_left && player.run_break_right)) return;

    player.run_open_area = false;
    // One wall starts a grid later than the other, so the heading is turned away from the later
    // one, to line up with the corridor.
    if (dir_is_diagonal(dir)) {
        if (far_left && !far_right) {
            player.run_old_dir = static_cast<int16_t>(RUN_CYCLE[i - 1]);
        } else if (far_right && !far_left) {
            player.run_old_dir = static_cast<int16_t>(RUN_CYCLE[i + 1]);
        }
    } else if (wall_seen(RUN_CYCLE[i], ay, ax)) {
        if (near_left && !near_right) {
            player.run_old_dir = static_cast<int16_t>(RUN_CYCLE[i - 2]);
        } else if (near_right && !near_left) {
            player.run_old_dir = static_cast<int16_t>(RUN_CYCLE[i + 2]);
        }
    }
}

// Returns true when the run must stop; otherwise run_cur_dir holds the next step. It scans three
// grids round a straight heading and five round a diagonal one.
bool run_check() {
    int p = player.run_old_dir;
    int m = dir_is_diagonal(p) ? 2 : 1;
    int first = 0, second = 0, check_dir = 0;

    for (int k = -m; k <= m; ++k) {
        int nd = cycle(p, k);
        int y = player.py + dir_row_step[nd];
        int x = player.px + dir_col_step[nd];
        if (!in_bounds(y, x)) continue;
        int mi = grid_monster[y][x];
        if (mi > 0 && mon_list[mi].ml) return true;
        if (marked_object_at(y, x)) return true;

        bool known = remembered(y, x);
        if (known && interesting(grid_terrain[y][x])) return true;

        // Unknown grids count as openings, so a run can enter a corridor not yet seen.
        if (!known || !(grid_flags[y][x] & GRID_WALL)) {
            if (player.run_open_area) continue;
            if (!first) {
                first = nd;
            } else if (second) {
                return true;
            } else if (first != cycle(p, k - 1)) {
                return true;
            } else if (dir_is_diagonal(nd)) {
                // Of two neighbouring openings, first ends up as the straight one and second as
                // the diagonal. check_dir is the diagonal on the other side of first: heading 6
                // with 6 and 9 open, it is 3.
                check_dir = cycle(p, k - 2);
                second = nd;
            } else {
                check_dir = cycle(p, k + 1);
                second = first;
                first = nd;
            }
        } else if (player.run_open_area) {
            if (k < 0) player.run_break_right = true;
            if (k > 0) player.run_break_left = true;
        }
    }

    if (player.run_open_area) {
        // The wall or the opening followed on each side must not change.
        for (int k = -m; k < 0; ++k) {
            // These are the grids to the right. The scan above has already noted new walls, so the
            // run stops where a followed right wall opens, or where a wall appears while one is
            // followed on the left.
            int nd = cycle(p, k);
            int y = player.py + dir_row_step[nd];
            int x = player.px + dir_col_step[nd];
            bool open = !remembered(y, x) || grid_terrain[y][x] < TERRAIN_SECRET_DOOR;
            if (open ? player.run_break_right : player.run_break_left) return true;
        }
        for (int k = m; k > 0; --k) {
            int nd = cycle(p, k);
            int y = player.py + dir_row_step[nd];
            int x = player.px + dir_col_step[nd];
            bool open = !remembered(y, x) || grid_terrain[y][x] < TERRAIN_SECRET_DOOR;
            if (open ? player.run_break_left : player.run_break_right) return true;
        }
    } else if (!first) {
        // No way on: a dead end.
        return true;
    } else if (!second) {
        player.run_cur_dir = player.run_old_dir = static_cast<int16_t>(first);
    } else {
        bool use_corners = op_ptr->opt[OPT_run_use_corners];
        bool cut_corners = op_ptr->opt[OPT_run_cut_corners];
        int hy = player.py + dir_row_step[first];
        int hx = player.px + dir_col_step[first];
        if (use_corners && !cut_corners) {
            player.run_cur_dir = static_cast<int16_t>(first);
            // Walls beyond the straight grid show a plain corner, so the diagonal step may cut it.
            player.run_old_dir = static_cast<int16_t>(second);
        } else if (wall_seen(first, hy, hx) && wall_seen(check_dir, hy, hx)) {
            player.run_cur_dir = static_cast<int16_t>(cut_corners ? second : first);
            player.run_old_dir = static_cast<int16_t>(second);
        } else if (use_corners && nothing_seen(first, hy, hx) && nothing_seen(second, hy, hx)) {
            player.run_cur_dir = static_cast<int16_t>(first);
            player.run_old_dir = static_cast<int16_t>(second);
        } else {
            return true;
        }
    }
    // In an open area the direction never changes, so this is what stops the run at a wall ahead.
    return wall_seen(player.run_cur_dir, player.py, player.px);
}

// A nonzero dir begins a run and takes its first step without run_check; zero continues the run.
// Stopping returns before any energy is spent.
void run_one_step(int dir) {
    if (dir) {
        run_start(dir);
        player.running = static_cast<int16_t>(player.command_arg ? player.command_arg : 1000);
        player.update |= PU_TORCH;
    } else if (run_check()) {
        disturb_player(false);
        return;
    }
    player.running--;
    player.energy_use = 100;
    move_player(player.run_cur_dir, false);
}
