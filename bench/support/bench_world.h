// A game for the benchmarks to measure: the real start-up on a silent terminal, a new character
// made with typed keys, and levels made and entered the way the game makes and enters them.
#pragma once

#include <string>

// Starts the game on the lib tree as the program does, on an 80 x 24 terminal that draws nothing;
// messages never wait for a key. A game that waits for a key no one types ends the program.
void world_start(const std::string &lib);

// Makes a new character, as the start menu's "n" does, and leaves it in the town.
void world_new_character();

// Leaves the current level as the game does (its monsters and objects wiped) and makes a new one at
// the depth; the player is not yet on the screen.
void world_make_level(int depth);

// Puts the player on the level made: the view, the map and the side panel, as on arrival.
void world_enter_level();

// Keys for the game to read when it next waits for one.
void world_type(const std::string &keys);
