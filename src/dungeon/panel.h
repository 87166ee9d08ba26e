// The map panels: which part of the level each map terminal shows, and moving them with the player.
#pragma once

struct term;

// The terminal in this slot when it shows the map: the main terminal, or a sub-window with PW_MAP.
term *map_terminal(int slot);
// Rows and columns of grids a map terminal shows.
void panel_size(int slot, int *rows, int *cols);
// The rows and columns of the current level: the town's or the full level's.
void level_size(int *rows, int *cols);

bool set_panel_offsets(int slot, int y, int x);
bool panel_follow_grid(int y, int x);
bool panel_shift(int direction);
bool panel_recenter_player();
