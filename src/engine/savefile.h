// Save files: writing the game to its file and reading it back.
#pragma once

bool save_game_file();
bool load_game_file();
