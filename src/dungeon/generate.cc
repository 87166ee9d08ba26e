// Level generation: the town and the dungeon levels.
#include "dungeon/generate.h"

#include "engine/game.h"
#include "player/player.h"

// Builds a single room with the player in its middle; the level grid and the generators come later.
void generate_level_entry() {
    player.py = 11;
    player.px = 39;
    level_exists = true;
}
