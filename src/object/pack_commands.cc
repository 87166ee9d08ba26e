// The pack and equipment commands: lists, wearing, taking off, dropping, destroying, inscribing, refuelling.
#include "object/pack_commands.h"

#include "engine/dispatch.h"

// Not built yet: each says so and takes no game time.
void do_cmd_toggle_inven_equip() { command_not_ready(); }
void do_cmd_refill() { command_not_ready(); }
void do_cmd_observe() { command_not_ready(); }
void do_cmd_drop() { command_not_ready(); }
void do_cmd_show_equip() { command_not_ready(); }
void do_cmd_show_inven() { command_not_ready(); }
void do_cmd_destroy() { command_not_ready(); }
void do_cmd_takeoff() { command_not_ready(); }
void do_cmd_wield() { command_not_ready(); }
void do_cmd_inscribe() { command_not_ready(); }
void do_cmd_uninscribe() { command_not_ready(); }
