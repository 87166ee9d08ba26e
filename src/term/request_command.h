// Turning keys into a command with its count, and keys into directions.
#pragma once

// Sets the player's command_cmd and possibly command_arg; shopping translates the store keys.
void request_command(bool shopping);
// A direction 1-9 other than 5 from a digit or from the digit its keymap action ends with; else 0.
int key_to_direction(char key);
