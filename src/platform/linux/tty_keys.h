// The tty front end's special keys: curses key codes and Escape sequences as the game's key bytes,
// special keys as trigger sequences (31, the modifiers C, S and A, "x", the scan code, 13).
#pragma once

#include <cwchar>
#include <string>
#include <vector>

// Learns the codes the terminal gives keys with Ctrl, Shift and Alt (after the screen is set up).
void tty_keys_init();
// The trigger sequence of a curses key code; "" when it is not a special key.
std::string curses_key_trigger(int code);
// The keys of an Escape followed at once by these characters: a lone Escape, Alt and one key
// (the key alone), or an unknown terminal sequence (nothing).
std::string escape_sequence_keys(const std::vector<wint_t> &following);
