// The pack and equipment commands: lists, wearing, taking off, dropping, destroying, inscribing, refuelling.
#pragma once

void do_cmd_toggle_inven_equip();
void do_cmd_refill();
void do_cmd_observe();
void do_cmd_drop();
void do_cmd_show_equip();
void do_cmd_show_inven();
void do_cmd_destroy();
void do_cmd_takeoff();
void do_cmd_wield();
void do_cmd_inscribe();
void do_cmd_uninscribe();
