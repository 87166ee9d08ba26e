// Chests on the floor: finding them, their traps, opening, disarming and spilling their contents.
#include "engine/move_commands.h"

// No chests yet: the object model gives items their kinds and trap levels.
int chest_at(int y, int x) { return 0; }
int count_adjacent_chests(int *y, int *x, bool trapped_only) { return 0; }
void search_chests_at(int y, int x) {}
void chest_trap_effects(int y, int x, int chest) {}
void chest_spill(int y, int x, int chest) {}
bool open_chest(int y, int x, int chest) { return false; }
bool disarm_chest(int y, int x, int chest) { return false; }
