// Reading the player's command into the player record: keys into a command with its count, the
// quantity a command asks for, the repeat of the last command, and keys into directions.
#pragma once

// Sets the player's command_cmd and possibly command_arg; shopping translates the store keys.
void request_command(bool shopping);
// A direction 1-9 other than 5 from a digit or from the digit its keymap action ends with; else 0.
int key_to_direction(char key);
// A number 0..maximum, the command's count first; a null prompt asks with the standard one.
int ask_quantity(const char *prompt, int maximum);
// Before a command runs: Ctrl-V takes the recorded command back; any other command but Escape, space
// and Return starts a new record.
void repeat_prepare();
// Says that the command is not built yet; it takes no game time.
void command_not_ready();
