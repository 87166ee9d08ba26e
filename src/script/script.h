// The script state and the hooks the game calls.
#pragma once

// Creates the script state and runs init.lua; 0 on success.
int script_init();
