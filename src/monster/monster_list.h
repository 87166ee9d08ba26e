// Removing monsters from the level's monster list.
#pragma once

// Removes the monster standing at (y, x), if any.
void delete_monster(int y, int x);
// Removes every monster of the level.
void wipe_mon_list();
