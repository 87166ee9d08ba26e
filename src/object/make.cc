// Making new objects: finding kinds, choosing them by depth, enchanting, gold, and placing
// objects, traps and doors on the level.
#include "object/make.h"

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/quest.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "object/object_list.h"
#include "player/player.h"
#include "term/message.h"

// Finds object kinds by family and sub-type and puts new things on level grids. Objects and gold
// are built in a zeroed local record and go to the floor code only when making them succeeded.
// Their functions, like place_trap, quietly do nothing on an unsuitable grid, whereas the door
// functions set the terrain without checking. Traps start out hidden and get their kind later, in
// pick_trap.
int kind_for(int tval, int sval) {
    for (int k = 1; k < limits->max_kinds; ++k) {
        if (k_info[k].tval == tval && k_info[k].sval == sval) return k;
    }
    return 0;
}

int lookup_kind(int tval, int sval) {
    int k = kind_for(tval, sval);
    if (!k) msg_print(format_shared("アイテムがない (%d,%d)", tval, sval));
    return k;
}

namespace {

bool open_floor(int y, int x) {
    return in_bounds(y, x) && grid_terrain[y][x] == TERRAIN_FLOOR && grid_object[y][x] == 0;
}

}  // namespace

void place_object(int y, int x, bool good, bool great) {
    if (!open_floor(y, x)) return;
    object_type made{};
    if (!make_object(&made, good, great)) return;
    // An artifact the floor did not take is lost, so its cur_num returns to 0 and it does not
    // count as existing.
    if (!floor_carry(y, x, &made) && artifact_p(&made)) a_info[made.name1].cur_num = 0;
}

void place_gold(int y, int x) {
    if (!open_floor(y, x)) return;
    object_type made{};
    if (!make_gold(&made)) return;
    floor_carry(y, x, &made);
}

void acquirement(int y, int x, int count, bool great) {
    for (int i = 0; i < count; ++i) {
        object_type made{};
        if (make_object(&made, true, great)) drop_near(&made, -1, y, x);
    }
}

void place_trap(int y, int x) {
    if (!in_bounds(y, x)) return;
    if (grid_terrain[y][x] != TERRAIN_FLOOR || grid_object[y][x] || grid_monster[y][x]) return;
    set_terrain(y, x, TERRAIN_HIDDEN_TRAP);
}

void pick_trap(int y, int x) {
    if (grid_terrain[y][x] != TERRAIN_HIDDEN_TRAP) return;
    int t = rand_int(16);
    // The second roll covers only 1 to 15, so kind 0 cannot come up on these levels.
    if (t == 0 && (is_quest_level(player.depth) || player.depth >= 127))  // no trap door where the way down ends
        t = 1 + rand_int(15);
    set_terrain(y, x, TERRAIN_TRAP_FIRST + t);
}

void place_secret_door(int y, int x) { set_terrain(y, x, TERRAIN_SECRET_DOOR); }

void place_closed_door(int y, int x) {
    // Of 400 rolls, 300 give a plain closed door, 99 a locked one and only 399 a jammed one.
    int r = rand_int(400);
    if (r < 300) set_terrain(y, x, TERRAIN_CLOSED_DOOR);
    else if (r < 399) set_terrain(y, x, TERRAIN_LOCKED_DOOR_FIRST + rand_int(7));
    else set_terrain(y, x, TERRAIN_JAMMED_DOOR_FIRST + rand_int(8));
}

void place_random_door(int y, int x) {
    // Of 1000 rolls, 400 reach place_closed_door, which makes about 300 plain, 99 locked and 1
    // jammed.
    int r = rand_int(1000);
    if (r < 300) set_terrain(y, x, TERRAIN_OPEN_DOOR);
    else if (r < 400) set_terrain(y, x, TERRAIN_BROKEN_DOOR);
    else if (r < 600) set_terrain(y, x, TERRAIN_SECRET_DOOR);
    else place_closed_door(y, x);
}
