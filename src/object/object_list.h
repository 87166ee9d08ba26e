// Deleting the level's objects: one grid's pile, or the whole list.
#pragma once

// Deletes the whole pile of the grid.
void delete_object(int y, int x);
// Deletes every object of the level.
void wipe_o_list();
