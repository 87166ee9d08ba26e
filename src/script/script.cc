// The script state and the hooks the game calls.
#include "script/script.h"

// Runs no scripts yet.
int script_init() { return 0; }
