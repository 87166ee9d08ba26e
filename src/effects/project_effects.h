// What an element does to the terrain, the floor objects, the monster and the player on one affected grid.
#pragma once

// Each takes the source (as for project), the grid's distance r from the centre, the grid, damage and element,
// and tells whether the player noticed anything.
bool project_grid_effect(int who, int r, int y, int x, int dam, int typ);
bool project_object_effect(int who, int r, int y, int x, int dam, int typ);
bool project_monster_effect(int who, int r, int y, int x, int dam, int typ);
// True whenever the player stands on the grid and the source is not the player.
bool project_player_effect(int who, int r, int y, int x, int dam, int typ);

// The race a polymorph turns a monster of this race into: a non-unique near its level, or the same race.
int poly_r_idx(int r_idx);
