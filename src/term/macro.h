// The macro store, the two keysets' keymaps and the keyboard trigger tables.
#pragma once

#include <cstdint>

constexpr int MACRO_SLOTS = 256;
constexpr int MACRO_MAX = 255;
constexpr int KEYSET_COUNT = 2;  // 0 the standard keyset, 1 the roguelike one
constexpr int TRIGGER_MAX = 200;
constexpr int TRIGGER_MODIFIER_MAX = 12;

extern char *macro_patterns[MACRO_SLOTS];
extern char *macro_actions[MACRO_SLOTS];
extern int16_t macro_count;
extern bool macro_first_byte[256];

extern char *keymap_actions[KEYSET_COUNT][256];

extern char *trigger_template;
extern char *trigger_modifier_chars;
extern char *trigger_modifier_names[TRIGGER_MODIFIER_MAX];
extern char *trigger_names[TRIGGER_MAX];
extern char *trigger_keycodes[2][TRIGGER_MAX];  // unshifted, shifted
extern int16_t trigger_count;

// -1 for a missing pattern or action, -2 when the table is full (refused with a message), else 0.
int macro_define(const char *pattern, const char *action);
int macro_lookup_exact(const char *keys);
int macro_lookup_prefix(const char *keys);
int macro_lookup_longer(const char *keys);
int macro_lookup_ready(const char *keys);
// Removes the macro whose pattern equals the keys; false when there is none.
bool macro_remove(const char *pattern);
void macros_clear();

// The keymap entry of a key in a keyset, or nullptr; setting nullptr or "" removes it.
const char *keymap_action(int keyset, unsigned char key);
void keymap_set(int keyset, unsigned char key, const char *action);
void keymaps_clear();
// The keyset that rogue_like_commands selects.
int keymap_current_set();

void triggers_clear();
// 0, or 1 when the modifier names do not match the modifier characters.
int trigger_set_template(const char *templ, const char *modifier_chars, const char *const *modifier_names,
                         int name_count);
// 0, or 1 when TRIGGER_MAX triggers exist.
int trigger_add(const char *name, const char *keycode, const char *shifted_keycode);
