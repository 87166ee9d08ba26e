// Moving the player: teleports by distance, to a grid, and between levels.
#include "effects/teleport.h"

// Moves nothing yet.
void teleport_player(int distance) {}
