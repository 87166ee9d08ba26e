// The help viewer.
#include "ui/help.h"

#include "engine/dispatch.h"

// Not built yet: each says so and takes no game time.
void do_cmd_help() { command_not_ready(); }

// Shows nothing yet: the viewer comes with the help screens.
bool show_text_file(const char *name, const char *caption, int line, int mode) { return true; }
