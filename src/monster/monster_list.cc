// Removing monsters from the level's monster list.
#include "monster/monster_list.h"

#include "monster/monster.h"

// Removes nothing yet: no monster is ever placed until the monster lifecycle lands.
void delete_monster(int y, int x) {}

// Only resets the list's end: no monster records exist yet.
void wipe_mon_list() { mon_max = 1; }
