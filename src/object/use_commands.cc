// Using items up or setting them off: eat, quaff, read, use a staff, aim a wand, zap a rod, activate.
#include "object/use_commands.h"

#include "engine/dispatch.h"

// Not built yet: each says so and takes no game time.
void do_cmd_eat_food() { command_not_ready(); }
void do_cmd_quaff_potion() { command_not_ready(); }
void do_cmd_read_scroll() { command_not_ready(); }
void do_cmd_use_staff() { command_not_ready(); }
void do_cmd_aim_wand() { command_not_ready(); }
void do_cmd_zap_rod() { command_not_ready(); }
void do_cmd_activate() { command_not_ready(); }
