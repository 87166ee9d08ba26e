// Save files: writing the game to its file and reading it back.
#pragma once

#include <cstdint>

// The header of the save file: kept from the last load and bumped on every save.
extern uint32_t save_extra, save_time;
extern uint16_t save_lives, save_count;

// Front-end settings read while loading: Wizard resumes a dead character, Fiddle shows every step.
extern bool arg_wizard, arg_fiddle;

// Writes the game to savefile_path through a ".new" file swapped in at the end; false when
// nothing was saved (the previous file is then untouched).
bool save_game_file();
// True when the game may go on: a character was loaded, or there is none and a new one is made.
bool load_game_file();
