// Save files: writing the game to its file and reading it back.
#pragma once

#include <cstddef>
#include <cstdint>

// The header of the save file: kept from the last load and bumped on every save.
extern uint32_t save_extra, save_time;
extern uint16_t save_lives, save_count;

// Front-end settings read while loading: Wizard resumes a dead character, Fiddle shows every step.
extern bool arg_wizard, arg_fiddle;

// Writes the game to savefile_path through a ".new" file renamed over it at the end, keeping the
// save it replaces as ".old"; false when nothing was saved (the previous file is then untouched).
bool save_game_file();
// Told of the bytes of each save file once it holds the save file's name; a recorder of games notes them.
extern void (*save_written_hook)(const uint8_t *bytes, size_t n);
// True when the game may go on: a character was loaded, or there is none and a new one is made.
// A save that is missing or not whole is recovered from a whole ".new" or ".old" beside it.
bool load_game_file();
// Whether a character is saved under the path: the file, a copy beside it, or either under the
// Shift_JIS name of older versions; a file that cannot be read counts.
bool save_file_exists(const char *path);
