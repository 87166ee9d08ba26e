// The help viewer.
#include "ui/help.h"

#include "engine/dispatch.h"

// Not built yet: each says so and takes no game time.
void do_cmd_help() { command_not_ready(); }
