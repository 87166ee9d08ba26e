// The hooks the game calls in the scripts, each with its default when no script answers.
#include "script/hooks.h"

// Always the default: hooks reach the scripts once the script state lands.
bool script_generate_level(int depth) { return false; }
