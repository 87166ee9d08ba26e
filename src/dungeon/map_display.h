// The map on the screen: placing grids in every map terminal, big tiles, and the reduced map of the level.
#pragma once

#include <cstdint>

constexpr int MAP_ROW = 1;         // the main terminal's map area starts here
constexpr int MAP_COL = 13;
constexpr int MAP_ROW_MARGIN = 2;  // main terminal rows and columns that are not map
constexpr int MAP_COL_MARGIN = 14;

// Set by the front end: every grid takes two cells.
extern bool use_bigtile;

// Full-width forms of the codes 32-127, for big tiles.
extern const char *const wide_char_table[96];

// While set, redraw_grid draws nothing: the whole map is about to be drawn over it.
extern bool grid_redraws_held;

void redraw_grid(int y, int x);
void show_char_at_grid(uint8_t attr, char ch, int y, int x);
void redraw_map();
void move_cursor_to_grid(int y, int x);

// Draws the whole level shrunk into the current terminal; gives the screen row and column of the player.
void draw_reduced_map(int *row, int *col);
void view_map_command();
