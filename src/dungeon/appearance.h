// How a grid looks: terrain, the noticed pile, a visible monster or the player, with shading and hallucination.
#pragma once

#include <cstdint>

// Set by the front end: 0 text, 1 8x8 pictures, 2 16x16, 3 32x32.
extern uint8_t graphics_mode;

struct grid_look {
    uint8_t attr;
    char ch;
    uint8_t terrain_attr;  // the terrain alone, drawn beneath pictures
    char terrain_ch;
};

grid_look grid_appearance(int y, int x);
// grid_appearance of the n grids from (y, x) eastwards, in that order.
void grid_appearance_row(int y, int x, int n, grid_look *looks);
// Whether drawing the map draws random numbers: while hallucinating, or when a visible monster
// shifts its colour.
bool map_looks_random();
// The same from the default visuals, without random looks (for the HTML screen dump).
void grid_appearance_plain(int y, int x, uint8_t *attr, char *ch);

bool terrain_allows_shading(int terrain);
void shade_floor(uint8_t *attr, char *ch, uint8_t flags);
void shade_wall(uint8_t *attr, char *ch, int terrain, uint8_t flags);

// Random looks for hallucination; each leaves the look alone when the content has no candidate.
void random_monster_image(uint8_t *attr, char *ch);
void random_object_image(uint8_t *attr, char *ch);
void random_image(uint8_t *attr, char *ch);
