// Targeting and looking around.
#include "ui/target.h"

#include "player/player.h"

// Picks nothing yet: the target stays as it is.
bool target_interactive(int mode) { return player.target_set != 0; }
