// Making new objects: finding kinds, choosing them by depth, enchanting, gold, and placing
// objects, traps and doors on the level.
#pragma once

// The first kind from index 1 with this family and sub-type; 0, with a message, when none.
int lookup_kind(int tval, int sval);
