// What an element does to the terrain, the floor objects, the monster and the player on one affected grid.
#pragma once

// Each takes the source (as for project), the grid's distance r from the centre, the grid, damage and element.
bool project_grid_effect(int who, int r, int y, int x, int dam, int typ);
bool project_object_effect(int who, int r, int y, int x, int dam, int typ);
bool project_monster_effect(int who, int r, int y, int x, int dam, int typ);
bool project_player_effect(int who, int r, int y, int x, int dam, int typ);
