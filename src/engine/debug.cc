// The debug commands.
#include "engine/debug.h"

#include "player/request_command.h"

// Not built yet: each says so and takes no game time.
void do_cmd_debug() { command_not_ready(); }
