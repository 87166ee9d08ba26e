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

// The projection types (GF_*), one list so that the script bridge builds its constants from it.
#define PROJECTION_TYPE_LIST(X) \
    X(XXX1, 1) X(ARROW, 2) X(MISSILE, 3) X(MANA, 4) X(HOLY_ORB, 5) X(LITE_WEAK, 6) X(DARK_WEAK, 7) X(WATER, 8) \
    X(PLASMA, 9) X(METEOR, 10) X(ICE, 11) X(GRAVITY, 12) X(INERTIA, 13) X(FORCE, 14) X(TIME, 15) X(ACID, 16) \
    X(ELEC, 17) X(FIRE, 18) X(COLD, 19) X(POIS, 20) X(XXX2, 21) X(LITE, 22) X(DARK, 23) X(XXX3, 24) \
    X(CONFUSION, 25) X(SOUND, 26) X(SHARD, 27) X(NEXUS, 28) X(NETHER, 29) X(CHAOS, 30) X(DISENCHANT, 31) \
    X(XXX4, 32) X(KILL_WALL, 33) X(KILL_DOOR, 34) X(KILL_TRAP, 35) X(MAKE_WALL, 36) X(MAKE_DOOR, 37) \
    X(MAKE_TRAP, 38) X(XXX5, 39) X(XXX6, 40) X(AWAY_UNDEAD, 41) X(AWAY_EVIL, 42) X(AWAY_ALL, 43) \
    X(TURN_UNDEAD, 44) X(TURN_EVIL, 45) X(TURN_ALL, 46) X(DISP_UNDEAD, 47) X(DISP_EVIL, 48) X(DISP_ALL, 49) \
    X(XXX7, 50) X(OLD_CLONE, 51) X(OLD_POLY, 52) X(OLD_HEAL, 53) X(OLD_SPEED, 54) X(OLD_SLOW, 55) \
    X(OLD_CONF, 56) X(OLD_SLEEP, 57) X(OLD_DRAIN, 58) X(XXX8, 59)

#define PROJECTION_TYPE_ENUM(name, value) GF_##name = value,
enum : int { PROJECTION_TYPE_LIST(PROJECTION_TYPE_ENUM) };
#undef PROJECTION_TYPE_ENUM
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
