// Save files: writing the game to its file and reading it back.
#include "engine/savefile.h"

// Writes nothing yet: saving is refused, so a save reports failure.
bool save_game_file() { return false; }

// Reads nothing yet: every game starts as a new one.
bool load_game_file() { return true; }
