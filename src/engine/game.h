// Start-up and the outer game loop: the state that spans levels, and the ways out of a game.
#pragma once

#include <cstdint>

#include "data/game_state.h"

extern bool game_loaded;
extern bool game_in_progress;
extern bool engine_ready;

// The front end's forced keyset: the standard or the roguelike keys whatever the options say.
extern bool arg_force_original, arg_force_roguelike;

// A seed given on the command line (headless front end); -1 when the clock seeds the game.
extern int64_t forced_seed;

// What changes in play is kept in five groups, each with one reset: level_state_reset
// (dungeon/generate.h), game_state_reset (below), message_state_reset (term/message.h), key_state_reset
// (term/inkey.h) and term_state_reset (term/prompt.h). A new game calls the first two; the tests call all
// five after each test. Settings (options, looks, colours, directories) and the info records stay.
//
// The game state's one reset: the character and its pack, the quests, the stores, the clocks and seeds,
// the inscriptions, the birth roller, the pick-up rules, what the recall window last showed and where the
// outer loop stands. What a new character inherits from the save file it replaces stays: the birth menus'
// last choices (the player record's sex, race and class), the monster memory and the count of lives. The
// info records' own counts (artifacts made, kinds known, uniques met) are forgotten by the birth itself.
void game_state_reset();

// Fills in the table of calls that the terminal and the rules make into the layers above them.
void install_game_hooks();
void initialise_game();
void initialise_other_arrays();
// Loads the save file or makes a new character, up to the first level; run_game goes on from there.
void begin_game(bool new_game);
void run_game(bool new_game);
// Arriving on the level: the view, the map, the side panel and the recomputed character.
void enter_level();
void run_level();
// What every level leaves behind it: pending notices and requests served, no target, no tracked
// monster's health, and the view forgotten.
void close_level();
void finish_game();
// Saves with the notes on the top row; false when nothing was saved.
bool save_game_command();
void retire_command();
void show_init_note(const char *text);
[[noreturn]] void quit_lib_broken(const char *text);
