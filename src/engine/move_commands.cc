// Moving, running and terrain commands: walking, stairs, doors, traps, tunnels, resting, searching.
#include "engine/move_commands.h"

#include "engine/dispatch.h"

// Not built yet: each says so and takes no game time.
void do_cmd_walk() { command_not_ready(); }
void do_cmd_jump() { command_not_ready(); }
void do_cmd_hold() { command_not_ready(); }
void do_cmd_pickup() { command_not_ready(); }
void do_cmd_run() { command_not_ready(); }
void do_cmd_go_up() { command_not_ready(); }
void do_cmd_go_down() { command_not_ready(); }
void do_cmd_search() { command_not_ready(); }
void do_cmd_toggle_search() { command_not_ready(); }
void do_cmd_rest() { command_not_ready(); }
void do_cmd_open() { command_not_ready(); }
void do_cmd_close() { command_not_ready(); }
void do_cmd_tunnel() { command_not_ready(); }
void do_cmd_disarm() { command_not_ready(); }
void do_cmd_bash() { command_not_ready(); }
void do_cmd_alter() { command_not_ready(); }
void do_cmd_spike() { command_not_ready(); }
