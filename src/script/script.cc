// The script state and the hooks the game calls.
#include "script/script.h"

// Runs no scripts yet.
int script_init() { return 0; }

// No script runs yet.
void script_player_turn() {}

// No script handles commands yet.
bool script_process_command(int command) { return false; }
