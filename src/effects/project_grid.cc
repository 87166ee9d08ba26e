// What an element does to the terrain of one grid: light and darkness, stone to mud, doors and traps
// destroyed, doors and traps made.
#include "effects/project_effects.h"

#include "dungeon/cave.h"
#include "dungeon/map_display.h"
#include "effects/project.h"
#include "foundation/random.h"
#include "object/make.h"
#include "player/player.h"
#include "term/message.h"

namespace {

// Applies an element to the terrain of one grid: lights or darkens it, turns walls, doors and
// traps into floor, or floor into doors and traps. project calls project_grid_effect for each
// affected grid before objects and monsters are touched; the switch there changes the maps
// directly and leaves sight updates as bits in player.update, which project carries out after the
// last grid. The result tells whether the player noticed, so a grid can change and the answer
// still be false.
constexpr uint32_t VIEW_CHANGED = PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_MONSTERS;

// Any nonzero grid_monster entry counts as occupied, so nothing is built under the player either.
bool naked_grid(int y, int x) {
    return grid_terrain[y][x] == TERRAIN_FLOOR && !grid_object[y][x] && !grid_monster[y][x];
}

// The grid forgets what it was and becomes floor.
void clear_to_floor(int y, int x) {
    grid_flags[y][x] &= ~GRID_MEMO;
    set_terrain(y, x, TERRAIN_FLOOR);
}

// first and last are inclusive terrain numbers, so the rows depend on the order of the TERRAIN
// constants.
struct melt_row {
    uint8_t first, last;
    const char *text;  // shown when the grid was remembered
};

// Stone to mud, by terrain; permanent rock and everything open are left alone.
constexpr melt_row melt_rows[] = {
    {TERRAIN_CLOSED_DOOR, TERRAIN_SECRET_DOOR, "ドアが溶けて泥になった！"},
    {TERRAIN_RUBBLE, TERRAIN_RUBBLE, "岩石が溶けて泥になった！"},
    {TERRAIN_MAGMA, TERRAIN_QUARTZ_TREASURE, "鉱脈が溶けて泥になった！"},
    {TERRAIN_GRANITE, TERRAIN_GRANITE_SOLID, "壁が溶けて泥になった！"},
};

bool melt_wall(int y, int x) {
    int t = grid_terrain[y][x];
    const melt_row *row = nullptr;
    for (const melt_row &m : melt_rows)
        if (t >= m.first && t <= m.last) row = &m;
    if (!row) return false;
    // Read before clear_to_floor wipes the flag; the old terrain is kept in t for the same reason,
    // since the steps below still ask what stood here.
    bool remembered = grid_flags[y][x] & GRID_MEMO;
    bool noticed = false;
    if (remembered) {
        msg_print(row->text);
        noticed = true;
    }
    bool treasure = t >= TERRAIN_MAGMA_HIDDEN_TREASURE && t <= TERRAIN_QUARTZ_TREASURE;
    if (treasure && remembered) msg_print("何かを見つけた！");
    clear_to_floor(y, x);
    // Hidden treasure yields gold too, while a vein outside that range leaves bare floor; rubble
    // covers an object one time in ten.
    if (treasure) {
        place_gold(y, x);
    } else if (t == TERRAIN_RUBBLE && rand_int(100) < 10) {
        if (grid_flags[y][x] & GRID_SEEN) {
            msg_print("岩石の下に何か隠されていた！");
            noticed = true;
        }
        place_object(y, x, false, false);
    }
    player.update |= PU_UPDATE_VIEW | PU_MONSTERS | PU_FORGET_FLOW | PU_UPDATE_FLOW;
    return noticed;
}

bool is_trap(int t) { return t == TERRAIN_HIDDEN_TRAP || (t >= TERRAIN_TRAP_FIRST && t <= TERRAIN_TRAP_LAST); }

}  // namespace

bool project_grid_effect(int who, int r, int y, int x, int dam, int typ) {
    uint8_t &flags = grid_flags[y][x];
    bool in_view = flags & GRID_VIEW;
    int t = grid_terrain[y][x];
    bool noticed = false;
    switch (typ) {
        case GF_LITE_WEAK:
        case GF_LITE:
            flags |= GRID_GLOW;
            if (in_view) {
                player.update |= VIEW_CHANGED;
                if (!player.blind) noticed = true;
            }
            break;
        case GF_DARK_WEAK:
        case GF_DARK:
            flags &= ~GRID_GLOW;
            // Only floor-like terrain is forgotten; anything else keeps its place on the player's
            // map.
            if (terrain_floor_like(t)) {
                flags &= ~GRID_MEMO;
                redraw_grid(y, x);
            }
            if (in_view) {
                player.update |= VIEW_CHANGED;
                noticed = true;
            }
            break;
        case GF_KILL_WALL:
            noticed = melt_wall(y, x);
            break;
        case GF_KILL_DOOR:
            if (is_trap(t) || t == TERRAIN_OPEN_DOOR || t == TERRAIN_BROKEN_DOOR ||
                (t >= TERRAIN_CLOSED_DOOR && t <= TERRAIN_JAMMED_DOOR_LAST)) {
                if (in_view) {
                    msg_print("まばゆい閃光が走った！");
                    noticed = true;
                }
                // Removing a shut door opens a line of sight; the lower-numbered terrain handled
                // here asks for no new view.
                if (t >= TERRAIN_CLOSED_DOOR) player.update |= PU_UPDATE_VIEW | PU_MONSTERS;
                clear_to_floor(y, x);
            }
            break;
        case GF_KILL_TRAP:
            if (t == TERRAIN_SECRET_DOOR) {
                place_closed_door(y, x);
                if (in_view) noticed = true;
                // t is read again so that a door which came out locked is unlocked by the branch
                // below in the same call.
                t = grid_terrain[y][x];
            }
            if (is_trap(t)) {
                if (in_view) {
                    msg_print("まばゆい閃光が走った！");
                    noticed = true;
                }
                clear_to_floor(y, x);
            } else if (t >= TERRAIN_LOCKED_DOOR_FIRST && t <= TERRAIN_LOCKED_DOOR_LAST) {
                set_terrain(y, x, TERRAIN_CLOSED_DOOR);
                if (in_view) {
                    msg_print("カチッと音がした！");
                    noticed = true;
                }
            }
            break;
        case GF_MAKE_DOOR:
            if (!naked_grid(y, x)) break;
            set_terrain(y, x, TERRAIN_CLOSED_DOOR);
            player.update |= PU_UPDATE_VIEW | PU_MONSTERS;
            if (flags & GRID_MEMO) noticed = true;
            break;
        case GF_MAKE_TRAP:
            // noticed stays false, so the caller is not told of the new trap.
            if (naked_grid(y, x)) place_trap(y, x);
            break;
        default:
            break;
    }
    return noticed;
}
