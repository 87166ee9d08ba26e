// The projection engine: paths, the set of grids a bolt, beam or ball affects, its animation, and its elements.
#pragma once

#include <cstdint>

constexpr uint8_t PROJ_FROM_TARGET = 0x01;     // start at the target grid; no path
constexpr uint8_t PROJ_BEAM = 0x02;            // every grid of the path is affected
constexpr uint8_t PROJ_PASS_TARGET = 0x04;     // run on past the target grid to full range
constexpr uint8_t PROJ_STOP_AT_MONSTER = 0x08; // stop at the first monster or the player
constexpr uint8_t PROJ_AFFECT_GRIDS = 0x10;
constexpr uint8_t PROJ_AFFECT_OBJECTS = 0x20;
constexpr uint8_t PROJ_AFFECT_MONSTERS = 0x40; // monsters and the player
constexpr uint8_t PROJ_HIDDEN = 0x80;          // nothing is drawn

constexpr int PROJECT_RANGE = 18;
constexpr int PROJECT_PATH_MAX = PROJECT_RANGE;  // no path is longer than the range
constexpr int PROJECT_BLAST_MAX = 256;
constexpr int PROJECT_RADIUS_MAX = 14;  // the blast count table has 16 entries

enum : int {
    GF_XXX1 = 1, GF_ARROW, GF_MISSILE, GF_MANA, GF_HOLY_ORB, GF_LITE_WEAK, GF_DARK_WEAK, GF_WATER, GF_PLASMA,
    GF_METEOR, GF_ICE, GF_GRAVITY, GF_INERTIA, GF_FORCE, GF_TIME, GF_ACID, GF_ELEC, GF_FIRE, GF_COLD, GF_POIS,
    GF_XXX2, GF_LITE, GF_DARK, GF_XXX3, GF_CONFUSION, GF_SOUND, GF_SHARD, GF_NEXUS, GF_NETHER, GF_CHAOS,
    GF_DISENCHANT, GF_XXX4, GF_KILL_WALL, GF_KILL_DOOR, GF_KILL_TRAP, GF_MAKE_WALL, GF_MAKE_DOOR, GF_MAKE_TRAP,
    GF_XXX5, GF_XXX6, GF_AWAY_UNDEAD, GF_AWAY_EVIL, GF_AWAY_ALL, GF_TURN_UNDEAD, GF_TURN_EVIL, GF_TURN_ALL,
    GF_DISP_UNDEAD, GF_DISP_EVIL, GF_DISP_ALL, GF_XXX7, GF_OLD_CLONE, GF_OLD_POLY, GF_OLD_HEAL, GF_OLD_SPEED,
    GF_OLD_SLOW, GF_OLD_CONF, GF_OLD_SLEEP, GF_OLD_DRAIN, GF_XXX8,
};
static_assert(GF_XXX8 == 59);

// A grid of a path, packed as row * 256 + column.
inline uint16_t path_grid(int y, int x) { return static_cast<uint16_t>(y * 256 + x); }
inline int path_row(uint16_t g) { return g / 256; }
inline int path_col(uint16_t g) { return g % 256; }

// How many monsters the player's current projection affected, and where the last one stood.
extern int proj_monster_count, proj_monster_y, proj_monster_x;

uint8_t projection_colour(int type);
// The attr and char of the missile stepping from (y, x) to (ny, nx); the same grid gives the explosion.
void bolt_picture(int y, int x, int ny, int nx, int type, uint8_t *attr, char *ch);

// The grids from (y1, x1) towards (y2, x2), the start excluded, at most range of them and never more than
// PROJECT_RANGE; the wall grid that stops it is part of the path. The number of grids written.
int projection_path(uint16_t *path, int range, int y1, int x1, int y2, int x2, int flags);
// A plain path from the one grid ends on the other, which is not a wall grid.
bool grid_projectable(int y1, int x1, int y2, int x2);

// The grids a projection reaches, in order, and how many of them lie within each distance of the centre:
// within[d + 1] counts the grids up to distance d (the beam grids count as distance 0).
struct blast_area {
    uint8_t y[PROJECT_BLAST_MAX], x[PROJECT_BLAST_MAX];
    int16_t within[16];
    int grids;
    int centre_y, centre_x;
};

// Traces and shows the projection and collects its grids; false when it reaches none.
bool project_area(blast_area *area, int who, int rad, int y, int x, int typ, uint8_t flags);

// who: -1 the player, 0 nothing, > 0 a monster index. True when the player noticed anything.
bool project(int who, int rad, int y, int x, int dam, int typ, uint8_t flags);
