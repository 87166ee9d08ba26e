// Level generation: the town and the dungeon levels.
#pragma once

// Builds the current level for the player's depth.
void generate_level_entry();
