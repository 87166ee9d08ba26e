// Deleting the level's objects: one grid's pile, or the whole list.
#include "object/object_list.h"

#include "dungeon/cave.h"
#include "object/object.h"

// Only unlinks the pile from its grid: no object records are made yet.
void delete_object(int y, int x) {
    if (in_bounds(y, x)) grid_object[y][x] = 0;
}

// Only resets the list's end: no object records are made yet.
void wipe_o_list() { o_max = 1; }
