// The script state. The hooks the game calls in the scripts are declared in data/script_hooks.h.
#pragma once

// Creates the script state and runs init.lua; 0 on success.
int script_init();
