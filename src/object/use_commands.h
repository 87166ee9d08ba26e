// Using items up or setting them off: eat, quaff, read, use a staff, aim a wand, zap a rod, activate.
#pragma once

void do_cmd_eat_food();
void do_cmd_quaff_potion();
void do_cmd_read_scroll();
void do_cmd_use_staff();
void do_cmd_aim_wand();
void do_cmd_zap_rod();
void do_cmd_activate();
