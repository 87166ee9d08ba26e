// Moving the player: teleports by distance, to a grid, and between levels.
#pragma once

void teleport_player(int distance);
