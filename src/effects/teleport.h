// Moving the player and monsters: teleports by distance, to a grid, and between levels.
#pragma once

void teleport_player(int distance);
// Moves the monster to a free grid about dis away.
void teleport_away(int m_idx, int dis);
