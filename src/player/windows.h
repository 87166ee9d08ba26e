// Sub-window contents: what each window flag draws into the current terminal.
#pragma once

void window_inven();
void window_monlist();
void window_status();
void window_equip();
void window_player_0();
void window_player_1();
void window_player_2();
void window_map();
void window_message();
void window_overhead();
void window_monster();
// True when the tracked race is known better (or is another race) than when the recall window last showed it.
bool recall_window_outdated();
// Forgets what the recall window showed (part of the game state's reset).
void recall_window_forget();
void window_object();
