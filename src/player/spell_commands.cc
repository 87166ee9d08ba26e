// Spell books: browsing, studying and casting.
#include "player/spell_commands.h"

#include "player/request_command.h"

// Not built yet: each says so and takes no game time.
void do_cmd_browse() { command_not_ready(); }
void do_cmd_study() { command_not_ready(); }
void do_cmd_cast() { command_not_ready(); }
void do_cmd_pray() { command_not_ready(); }
