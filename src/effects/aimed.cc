// The player's aimed and area projections: bolts, beams, balls, lines and touch effects, by keypad direction.
#include "effects/aimed.h"

#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "effects/project.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "player/player.h"
#include "player/target.h"

// Turns a keypad direction or the current target into calls of project and passes back their
// answer. The aimed effects get their grid from aim_grid: balls and swarms 99 steps out, bolts and
// beams through project_hook with the next grid as heading. Touch effects centre on the player's
// own grid, and project_los makes one call for each monster in view. The small wrappers differ
// only in effect type, strength and flags.
static bool direction_ok(int dir) { return dir >= 1 && dir <= 9; }

// The grid `steps` grids away in the direction, or the target's grid for 5 with a valid target.
static bool aim_grid(int dir, int steps, int *ty, int *tx) {
    if (dir == 5 && target_is_valid()) {
        *ty = player.target_row, *tx = player.target_col;
        return true;
    }
    // Keeps the index into the step tables within 1 to 9. The resulting grid may lie off the
    // level: 99 steps with a row step of -1 from row 10 give row -89.
    if (!direction_ok(dir)) dir = 5;
    *ty = player.py + steps * dir_row_step[dir];
    *tx = player.px + steps * dir_col_step[dir];
    return false;
}

constexpr uint8_t BALL_FLAGS = PROJ_STOP_AT_MONSTER | PROJ_AFFECT_GRIDS | PROJ_AFFECT_OBJECTS | PROJ_AFFECT_MONSTERS;

bool fire_ball(int typ, int dir, int dam, int rad) {
    int ty, tx;
    uint8_t flags = BALL_FLAGS;
    // Only a valid target drops the stop flag, so that a monster on the way does not hold up the
    // ball. A plain direction keeps it, as its aim grid is just a far point on the line.
    if (aim_grid(dir, 99, &ty, &tx)) flags &= ~PROJ_STOP_AT_MONSTER;
    return project(-1, rad, ty, tx, dam, typ, flags);
}

bool fire_swarm(int count, int typ, int dir, int dam, int rad) {
    int ty, tx;
    // The aim is taken once, and the stop flag stays on even for a target, unlike in fire_ball.
    // Every shot is made whatever the earlier ones returned; a count of 0 makes none and returns
    // false.
    aim_grid(dir, 99, &ty, &tx);
    bool noticed = false;
    for (int i = 0; i < count; ++i)
        if (project(-1, rad, ty, tx, dam, typ, BALL_FLAGS)) noticed = true;
    return noticed;
}

static bool project_hook(int typ, int dir, int dam, uint8_t flags) {
    int ty, tx;
    aim_grid(dir, 1, &ty, &tx);
    // PROJ_PASS_TARGET goes with the single step: the adjacent grid gives the heading, not the end
    // of the path.
    return project(-1, 0, ty, tx, dam, typ, flags | PROJ_PASS_TARGET);
}

constexpr uint8_t BOLT = PROJ_STOP_AT_MONSTER | PROJ_AFFECT_MONSTERS;
constexpr uint8_t BEAM = PROJ_BEAM | PROJ_AFFECT_MONSTERS;

bool fire_bolt(int typ, int dir, int dam) { return project_hook(typ, dir, dam, BOLT); }
bool fire_beam(int typ, int dir, int dam) { return project_hook(typ, dir, dam, BEAM); }
bool fire_bolt_or_beam(int chance, int typ, int dir, int dam) {
    // A chance of 30 makes a beam for the draws 0 to 29 and a bolt for the rest.
    return rand_int(100) < chance ? fire_beam(typ, dir, dam) : fire_bolt(typ, dir, dam);
}

bool lite_line(int dir) { return project_hook(GF_LITE_WEAK, dir, damroll(6, 8), BEAM | PROJ_AFFECT_GRIDS); }
bool strong_lite_line(int dir) { return project_hook(GF_LITE, dir, damroll(10, 8), BEAM | PROJ_AFFECT_GRIDS); }
bool drain_life(int dir, int dam) { return project_hook(GF_OLD_DRAIN, dir, dam, BOLT); }
bool wall_to_mud(int dir) {
    return project_hook(GF_KILL_WALL, dir, 20 + randint(30), BEAM | PROJ_AFFECT_GRIDS | PROJ_AFFECT_OBJECTS);
}
bool destroy_door(int dir) {
    return project_hook(GF_KILL_DOOR, dir, 0, PROJ_BEAM | PROJ_AFFECT_GRIDS | PROJ_AFFECT_OBJECTS);
}
bool disarm_trap(int dir) {
    return project_hook(GF_KILL_TRAP, dir, 0, PROJ_BEAM | PROJ_AFFECT_GRIDS | PROJ_AFFECT_OBJECTS);
}
bool heal_monster(int dir) { return project_hook(GF_OLD_HEAL, dir, damroll(4, 6), BOLT); }
// Here dam is not damage: the player's level goes in as the strength, as it does for slowing,
// sleep and polymorph.
bool speed_monster(int dir) { return project_hook(GF_OLD_SPEED, dir, player.lev, BOLT); }
bool slow_monster(int dir) { return project_hook(GF_OLD_SLOW, dir, player.lev, BOLT); }
bool sleep_monster(int dir) { return project_hook(GF_OLD_SLEEP, dir, player.lev, BOLT); }
bool confuse_monster(int dir, int plev) { return project_hook(GF_OLD_CONF, dir, plev, BOLT); }
bool poly_monster(int dir) { return project_hook(GF_OLD_POLY, dir, player.lev, BOLT); }
bool clone_monster(int dir) { return project_hook(GF_OLD_CLONE, dir, 0, BOLT); }
bool fear_monster(int dir, int plev) { return project_hook(GF_TURN_ALL, dir, plev, BOLT); }
bool teleport_monster(int dir) { return project_hook(GF_AWAY_ALL, dir, 100, BEAM); }

static bool touch(int typ, int dam, uint8_t flags) {
    return project(-1, 1, player.py, player.px, dam, typ, flags | PROJ_HIDDEN);
}

bool door_creation() { return touch(GF_MAKE_DOOR, 0, PROJ_AFFECT_GRIDS | PROJ_AFFECT_OBJECTS); }
bool trap_creation() { return touch(GF_MAKE_TRAP, 0, PROJ_AFFECT_GRIDS | PROJ_AFFECT_OBJECTS); }
bool destroy_doors_touch() { return touch(GF_KILL_DOOR, 0, PROJ_AFFECT_GRIDS | PROJ_AFFECT_OBJECTS); }
bool sleep_monsters_touch() { return touch(GF_OLD_SLEEP, player.lev, PROJ_AFFECT_MONSTERS); }

bool project_los(int typ, int dam) {
    bool noticed = false;
    for (int i = 1; i < mon_max; ++i) {
        const monster_type &m = mon_list[i];
        if (!m.r_idx || !in_bounds(m.fy, m.fx)) continue;
        // The test is GRID_VIEW, not GRID_SEEN, so monsters in unlit grids count too. It also
        // holds while the player is blind, since compute_view then clears GRID_SEEN only.
        if (!(grid_flags[m.fy][m.fx] & GRID_VIEW)) continue;
        if (project(-1, 0, m.fy, m.fx, dam, typ, PROJ_FROM_TARGET | PROJ_AFFECT_MONSTERS | PROJ_HIDDEN))
            noticed = true;
    }
    return noticed;
}

bool speed_monsters() { return project_los(GF_OLD_SPEED, player.lev); }
bool slow_monsters() { return project_los(GF_OLD_SLOW, player.lev); }
bool sleep_monsters() { return project_los(GF_OLD_SLEEP, player.lev); }
bool banish_evil(int dist) { return project_los(GF_AWAY_EVIL, dist); }
bool turn_undead() { return project_los(GF_TURN_UNDEAD, player.lev); }
bool dispel_undead(int dam) { return project_los(GF_DISP_UNDEAD, dam); }
bool dispel_evil(int dam) { return project_los(GF_DISP_EVIL, dam); }
bool dispel_monsters(int dam) { return project_los(GF_DISP_ALL, dam); }
