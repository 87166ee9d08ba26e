// Firing missiles and throwing items.
#include "player/missile.h"

#include "engine/dispatch.h"

// Not built yet: each says so and takes no game time.
void fire_command() { command_not_ready(); }
void throw_command() { command_not_ready(); }
