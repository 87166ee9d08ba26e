// The options screens.
#include "ui/options_menu.h"

#include "engine/dispatch.h"

// Not built yet: each says so and takes no game time.
void do_options_menu() { command_not_ready(); }
