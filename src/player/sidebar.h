// The side panel, the status line and the compact side panel: every field with its place, text and colour.
#pragma once

// Each field draws on the current terminal at the given row and column.
void draw_race(int row, int col, bool english);
void draw_class(int row, int col, bool english);
void draw_title(int row, int col);
void draw_level(int row, int col);
void draw_exp(int row, int col);
void draw_gold(int row, int col);
void draw_equippy(int row, int col);
void draw_stat(int stat, int row, int col);
void draw_armour(int row, int col);
void draw_max_hp(int row, int col);
void draw_hp(int row, int col);
void draw_max_sp(int row, int col);
void draw_sp(int row, int col);
void health_bar(int row, int col);
void draw_cut(int row, int col);
void draw_stun(int row, int col);

void draw_hunger(int row, int col);
void draw_blind(int row, int col);
void draw_confused(int row, int col);
void draw_afraid(int row, int col);
void draw_poisoned(int row, int col);
void draw_state(int row, int col);
void draw_speed(int row, int col);
void draw_study(int row, int col);
// Erases the rest of the row first.
void draw_depth(int row, int col);
void draw_oppose_elements(int row, int col);

// Whole panels on the current terminal.
void sidebar();
void status_line(int row);
void compact_sidebar();

// The fields of the main terminal, one per redraw request, each in its own place.
void draw_misc();
void draw_title_field();
void draw_level_field();
void draw_exp_field();
void draw_stats_field();
void draw_armour_field();
void draw_hp_fields();
void draw_mana_fields();
void draw_gold_field();
void draw_equippy_field();
void draw_depth_field();
void draw_oppose_field();
void draw_health_field();
void draw_cut_field();
void draw_stun_field();
void draw_hunger_field();
void draw_blind_field();
void draw_confused_field();
void draw_afraid_field();
void draw_poisoned_field();
void draw_state_field();
void draw_speed_field();
void draw_study_field();
