// The key reader: macros and triggers expanded under inkey, keymap delivery, flushing.
#pragma once

constexpr char ESCAPE = '\033';
constexpr char KEY_TRIGGER_START = 31;
constexpr char KEY_MACRO_END = 30;
constexpr char KEY_IGNORED = 29;
constexpr char KTRL(char c) { return static_cast<char>(c & 0x1F); }

extern bool raw_key_mode;
extern bool flush_pending;
extern bool no_wait_mode;
extern bool in_macro;
extern bool in_trigger;
extern char keymap_buffer[256];
extern const char *keymap_next;
// Set while the command prompt waits for a command key: the cursor stays hidden on the map.
extern bool waiting_for_command;

char inkey();
void flush();
void flush_fail();
// Shows the prompt on the top row and reads one key; false for Escape.
bool ask_key(const char *prompt, char *key);
// Forgets the reader's macro, trigger and keymap state (a new game, or a test).
void inkey_reset();
// The key state's one reset: the reader's modes, the pending keymap action, the repeat buffer, and the
// macros, keymaps and triggers the pref files defined.
void key_state_reset();
