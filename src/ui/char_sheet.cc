// The character sheet.
#include "ui/char_sheet.h"

#include "engine/dispatch.h"

// Not built yet: each says so and takes no game time.
void do_cmd_character_sheet() { command_not_ready(); }
