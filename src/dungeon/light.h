// Map memory and light: remembering seen grids, magic mapping, and lighting the level, the town and rooms.
#pragma once

#include <cstdint>

constexpr int TEMP_GRIDS_MAX = 1536;

// The grids of the room being lit or darkened.
extern uint8_t temp_rows[TEMP_GRIDS_MAX];
extern uint8_t temp_cols[TEMP_GRIDS_MAX];
extern int temp_count;

// A seen grid: its pile is noticed and, by the memory options, its terrain remembered.
void remember_grid(int y, int x);
// Maps the grids around the main panel: passable terrain and the walls that bound it.
void map_area();
// Lights and maps the whole level and notices every floor object; wiz_dark forgets it all.
void wiz_lite();
void wiz_dark();
// Lights the town by day and darkens its open ground by night; shop entrances always glow.
void light_town(bool daytime);
// Lights or darkens the room holding (y, x).
void lite_room(int y, int x);
void unlite_room(int y, int x);
