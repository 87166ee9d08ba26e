// The pack, equipment and floor lists: overlays on the main screen and the sub-window contents.
#pragma once

#include <cstdint>

// Lists the objects of the grid's pile into items (at most size); mode 1 keeps those passing the
// filter, mode 2 only those the player has noticed.
int scan_floor(int16_t *items, int size, int y, int x, int mode);

void display_inven();
void display_equip();
void show_inven();
void show_equip();
// The floor list of the given objects, lettered by their place in it.
void show_floor(const int16_t *floor_list, int floor_num);
// Windows showing the pack show the equipment instead, and the other way round.
void toggle_inven_equip();
