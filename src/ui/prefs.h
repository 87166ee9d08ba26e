// Preference files: keymaps, macros, visuals, colours and options read from pref files.
#pragma once

// Processes a pref file from the system directory, then the user directory.
int process_pref_file(const char *name);
