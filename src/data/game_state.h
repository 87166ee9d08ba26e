// The state of the game beside the level and the character, read by the rules and set by the engine:
// whether a game and a level exist, the game turn, the seeds of the parts that stay fixed for a
// character, and the depths that objects and monsters are chosen for. game_state_reset (engine/game.h)
// puts them back for a new game, level_exists with the level (level_state_reset); the save file's path
// stays.
#pragma once

#include <cstdint>

extern bool game_generated;  // a character's game is on the screen
extern bool level_exists;    // the grid holds a level to play or save
extern int32_t game_turn;
// The save file being played: named on the command line, chosen at the start, or made from the name.
extern char savefile_path[1024];
extern uint32_t flavour_seed, town_seed, artifact_seed;
extern int16_t monster_alloc_level, object_alloc_level;
// Non-zero while a level starts: bonuses are recomputed without announcing their changes.
extern int16_t refresh_hold_depth;
