// The script state and the hooks the game calls.
#pragma once

// Creates the script state and runs init.lua; 0 on success.
int script_init();

// The hooks of the player's turn and of each command; true when a script handled the command.
void script_player_turn();
bool script_process_command(int command);
