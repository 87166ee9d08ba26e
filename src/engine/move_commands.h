// Moving, running and terrain commands: walking, stairs, doors, traps, tunnels, resting, searching.
#pragma once

void do_cmd_walk();
void do_cmd_jump();
void do_cmd_hold();
void do_cmd_pickup();
void do_cmd_run();
void do_cmd_go_up();
void do_cmd_go_down();
void do_cmd_search();
void do_cmd_toggle_search();
void do_cmd_rest();
void do_cmd_open();
void do_cmd_close();
void do_cmd_tunnel();
void do_cmd_disarm();
void do_cmd_bash();
void do_cmd_alter();
void do_cmd_spike();
