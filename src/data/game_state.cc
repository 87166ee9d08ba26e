// The state of the game beside the level and the character.
#include "data/game_state.h"

bool game_generated;
bool level_exists;
int32_t game_turn;
char savefile_path[1024];
uint32_t flavour_seed, town_seed, artifact_seed;
int16_t monster_alloc_level, object_alloc_level;
int16_t refresh_hold_depth;
