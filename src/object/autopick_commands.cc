// The pick-up rules command.
#include "object/autopick_commands.h"

#include "engine/dispatch.h"

// Not built yet: each says so and takes no game time.
void do_cmd_reload_autopick() { command_not_ready(); }
