// Moving the player and monsters: teleports by distance, to a grid, and between levels.
#pragma once

// Moves the monster to a free grid about dis away; it stays where it is when the level has none.
void teleport_away(int m_idx, int dis);
// Moves the player to an empty floor grid outside vaults about dis away; no move when there is none.
void teleport_player(int dis);
// Moves the player to the empty floor grid nearest to (y, x) that a widening search finds.
void teleport_player_to(int y, int x);
// Through the floor or the ceiling to the next level, up or down.
void teleport_player_level();
