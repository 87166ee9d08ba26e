// The macro store, the two keysets' keymaps and the keyboard trigger tables.
#include "term/macro.h"

#include <cstring>

#include "foundation/memory.h"
#include "foundation/strings.h"
#include "term/message.h"
#include "term/options.h"

// Stores macros, keymaps and keyboard triggers in fixed tables of owned strings, which are set and
// freed mostly through one helper. Macro lookups first consult a table of known first bytes, then
// scan the patterns in use, which stay packed at the front. The trigger template must be set
// before triggers are added, because setting it clears the whole trigger table.
char *macro_patterns[MACRO_SLOTS];
char *macro_actions[MACRO_SLOTS];
int16_t macro_count;
// Set for the first byte of a defined pattern, so a key that begins no macro is rejected without a
// scan.
bool macro_first_byte[256];

char *keymap_actions[KEYSET_COUNT][256];

char *trigger_template;
char *trigger_modifier_chars;
char *trigger_modifier_names[TRIGGER_MODIFIER_MAX];
char *trigger_names[TRIGGER_MAX];
char *trigger_keycodes[2][TRIGGER_MAX];
int16_t trigger_count;

// The old string is released before the new one is copied, so text must not point into the slot's
// own string.
static void replace_text(char **slot, const char *text) {
    if (*slot) string_release(*slot);
    *slot = text ? string_copy_new(text) : nullptr;
}

static bool first_byte_known(const char *keys) {
    return keys && keys[0] && macro_first_byte[static_cast<unsigned char>(keys[0])];
}

int macro_lookup_exact(const char *keys) {
    if (!first_byte_known(keys)) return -1;
    for (int i = 0; i < macro_count; ++i)
        if (text_equal(macro_patterns[i], keys)) return i;
    return -1;
}

int macro_lookup_prefix(const char *keys) {
    if (!first_byte_known(keys)) return -1;
    for (int i = 0; i < macro_count; ++i)
        if (text_begins_with(macro_patterns[i], keys)) return i;
    return -1;
}

// A hit means that more keys could still complete a longer macro, which is why the key reader goes
// on gathering.
int macro_lookup_longer(const char *keys) {
    if (!first_byte_known(keys)) return -1;
    for (int i = 0; i < macro_count; ++i)
        if (text_begins_with(macro_patterns[i], keys) && !text_equal(macro_patterns[i], keys)) return i;
    return -1;
}

// Here the keys must begin with the pattern, the reverse of macro_lookup_prefix. With patterns "a"
// and "ab", the keys "abc" give "ab".
int macro_lookup_ready(const char *keys) {
    if (!first_byte_known(keys)) return -1;
    int best = -1;
    size_t best_len = 0;
    for (int i = 0; i < macro_count; ++i) {
        size_t len = std::strlen(macro_patterns[i]);
        if (len < best_len || !text_begins_with(keys, macro_patterns[i])) continue;
        best = i;
        best_len = len;
    }
    return best;
}

int macro_define(const char *pattern, const char *action) {
    if (!pattern || !pattern[0] || !action) return -1;
    int n = macro_lookup_exact(pattern);
    // Looking for an existing pattern before testing for a full table lets a macro be redefined
    // even when no slot is left.
    if (n >= 0) {
        replace_text(&macro_actions[n], action);
        return 0;
    }
    if (macro_count >= MACRO_MAX) {
        msg_print("これ以上マクロを登録できません。");
        return -2;
    }
    n = macro_count++;
    replace_text(&macro_patterns[n], pattern);
    replace_text(&macro_actions[n], action);
    macro_first_byte[static_cast<unsigned char>(pattern[0])] = true;
    return 0;
}

bool macro_remove(const char *pattern) {
    int n = macro_lookup_exact(pattern);
    if (n < 0) return false;
    string_release(macro_patterns[n]);
    string_release(macro_actions[n]);
    // The pointers move down without copying: removing slot 1 of 4 moves 2 to 1 and 3 to 2. Order
    // is kept.
    for (int i = n; i + 1 < macro_count; ++i) {
        macro_patterns[i] = macro_patterns[i + 1];
        macro_actions[i] = macro_actions[i + 1];
    }
    --macro_count;
    // The last slot's strings now belong to the slot below or were just released, so clearing it
    // prevents a second release. The first-byte flag stays set, which costs at most a fruitless
    // scan.
    macro_patterns[macro_count] = macro_actions[macro_count] = nullptr;
    return true;
}

void macros_clear() {
    for (int i = 0; i < MACRO_SLOTS; ++i) {
        replace_text(&macro_patterns[i], nullptr);
        replace_text(&macro_actions[i], nullptr);
    }
    macro_count = 0;
    std::memset(macro_first_byte, 0, sizeof(macro_first_byte));
}

const char *keymap_action(int keyset, unsigned char key) {
    if (keyset < 0 || keyset >= KEYSET_COUNT) return nullptr;
    return keymap_actions[keyset][key];
}

void keymap_set(int keyset, unsigned char key, const char *action) {
    if (keyset < 0 || keyset >= KEYSET_COUNT) return;
    // An empty action is stored as nullptr, so keymap_action reports the key as unmapped.
    replace_text(&keymap_actions[keyset][key], action && action[0] ? action : nullptr);
}

void keymaps_clear() {
    for (auto &set : keymap_actions)
        for (auto &slot : set) replace_text(&slot, nullptr);
}

int keymap_current_set() { return op_ptr->opt[OPT_rogue_like_commands] ? 1 : 0; }

void triggers_clear() {
    replace_text(&trigger_template, nullptr);
    replace_text(&trigger_modifier_chars, nullptr);
    for (auto &name : trigger_modifier_names) replace_text(&name, nullptr);
    for (int i = 0; i < TRIGGER_MAX; ++i) {
        replace_text(&trigger_names[i], nullptr);
        replace_text(&trigger_keycodes[0][i], nullptr);
        replace_text(&trigger_keycodes[1][i], nullptr);
    }
    trigger_count = 0;
}

int trigger_set_template(const char *templ, const char *modifier_chars, const char *const *modifier_names,
                         int name_count) {
    // Clearing comes first, so the arguments must not point into the trigger tables. An empty
    // template leaves triggers switched off, and a mismatch returns 1 with the tables empty.
    triggers_clear();
    if (!templ || !templ[0]) return 0;
    int chars = static_cast<int>(std::strlen(modifier_chars));
    if (chars != name_count || chars > TRIGGER_MODIFIER_MAX) return 1;
    replace_text(&trigger_template, templ);
    replace_text(&trigger_modifier_chars, modifier_chars);
    for (int i = 0; i < chars; ++i) replace_text(&trigger_modifier_names[i], modifier_names[i]);
    return 0;
}

int trigger_add(const char *name, const char *keycode, const char *shifted_keycode) {
    if (trigger_count >= TRIGGER_MAX) {
        msg_print("Too many macro triggers!");
        return 1;
    }
    char plain[1024];
    size_t n = 0;
    for (const char *s = name; *s && n + 1 < sizeof(plain); ++s)
        if (*s != '\\') plain[n++] = *s;
    plain[n] = '\0';
    int i = trigger_count++;
    replace_text(&trigger_names[i], plain);
    replace_text(&trigger_keycodes[0][i], keycode);
    // Without a shifted keycode both columns hold the same code, so decoding with shift still
    // finds a string.
    replace_text(&trigger_keycodes[1][i], shifted_keycode ? shifted_keycode : keycode);
    return 0;
}
