// Preference files: keymaps, macros, visuals, colours and options read from pref files.
#include "ui/prefs.h"

// Reads nothing yet.
int process_pref_file(const char *name) { return 0; }
