// Making new objects: finding kinds, choosing them by depth, enchanting, gold, and placing
// objects, traps and doors on the level.
#pragma once

// The first kind from index 1 with this family and sub-type; 0, with a message, when none.
int lookup_kind(int tval, int sval);

void place_object(int y, int x, bool good, bool great);
void place_gold(int y, int x);
// A hidden trap on plain floor with nothing on it.
void place_trap(int y, int x);
// A hidden trap shows which of the sixteen kinds it is.
void pick_trap(int y, int x);
void place_secret_door(int y, int x);
// A closed door, now and then locked or stuck.
void place_closed_door(int y, int x);
// An open, broken, secret or closed door.
void place_random_door(int y, int x);
