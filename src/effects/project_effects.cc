// What an element does to the terrain, the floor objects, the monster and the player on one affected grid.
#include "effects/project_effects.h"

// Changes no terrain yet.
bool project_grid_effect(int, int, int, int, int, int) { return false; }
// Harms no object yet.
bool project_object_effect(int, int, int, int, int, int) { return false; }
// Harms no monster yet.
bool project_monster_effect(int, int, int, int, int, int) { return false; }
// Harms the player not yet.
bool project_player_effect(int, int, int, int, int, int) { return false; }
