// Knowledge lists, notes, the version, the previous message and screen dumps.
#include "ui/knowledge.h"

#include "engine/dispatch.h"

// Not built yet: each says so and takes no game time.
void do_cmd_message_one() { command_not_ready(); }
void do_cmd_load_screen() { command_not_ready(); }
void do_cmd_save_screen() { command_not_ready(); }
void do_cmd_note() { command_not_ready(); }
void do_cmd_version() { command_not_ready(); }
void do_cmd_knowledge() { command_not_ready(); }
