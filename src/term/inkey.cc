// The key reader: macros and triggers expanded under inkey, keymap delivery, flushing.
#include "term/inkey.h"

#include <cstring>

#include "term/macro.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/repeat.h"
#include "term/requests.h"
#include "term/term.h"

bool raw_key_mode;
bool flush_pending;
bool no_wait_mode;
bool in_macro;
bool in_trigger;
char keymap_buffer[256];
const char *keymap_next;
bool waiting_for_command;

// Takes a key without waiting, pausing 10, 20, ... 90 ms between tries; false after that.
static bool take_key_patiently(char *key) {
    for (int pause = 10;; pause += 10) {
        if (Term_get_key(key, false, true) == 0) return true;
        if (pause >= 100) return false;
        Term_action(TERM_ACT_DELAY, pause);
    }
}

// The macro layer: a typed sequence that begins a macro pattern is gathered while more keys
// keep arriving, and the longest pattern it begins with is replaced by its action. False when
// the front end will not wait for a key and none is queued.
static bool read_key_expanding(char *key) {
    char &ch = *key;
    if (Term_get_key(&ch, true, true) != 0) return false;
    if (ch == KEY_MACRO_END) in_macro = false;
    if (ch == KEY_MACRO_END || in_macro || in_trigger) return true;

    char gathered[1024] = {ch, '\0'};
    if (macro_lookup_prefix(gathered) < 0) return true;
    size_t n = 1;
    while (n + 1 < sizeof(gathered) && macro_lookup_longer(gathered) >= 0) {
        if (!take_key_patiently(&gathered[n])) break;
        gathered[++n] = '\0';
    }

    int k = macro_lookup_ready(gathered);
    if (k < 0) {
        for (size_t i = n; i-- > 0;)
            if (Term_key_push_front(gathered[i]) != 0) break;
        Term_get_key(&ch, true, true);
        return true;
    }
    ch = 0;  // the caller reads again and gets the action's first key
    size_t used = std::strlen(macro_patterns[k]);
    for (size_t i = n; i-- > used;)
        if (Term_key_push_front(gathered[i]) != 0) return true;
    in_macro = true;
    if (Term_key_push_front(KEY_MACRO_END) != 0) return true;
    const char *action = macro_actions[k];
    for (size_t i = std::strlen(action); i-- > 0;)
        if (Term_key_push_front(action[i]) != 0) break;
    return true;
}

static void clear_read_modes() {
    no_wait_mode = false;
    waiting_for_command = false;
    flush_pending = false;
    raw_key_mode = false;
}

char inkey() {
    if (keymap_next && *keymap_next && !flush_pending) {
        char ch = *keymap_next++;
        clear_read_modes();
        return ch;
    }
    keymap_next = nullptr;
    if (flush_pending) {
        in_macro = false;
        in_trigger = false;
        Term_flush_keys();
    }

    term *entry = current_term;
    term *main_term = term_list[0] ? term_list[0] : current_term;
    bool shown_cursor[TERM_COUNT] = {};
    bool was_visible[TERM_COUNT] = {};
    if (!no_wait_mode && (!waiting_for_command || op_ptr->opt[OPT_hilite_player] || screen_overlay_depth != 0)) {
        for (int j = 0; j < TERM_COUNT; ++j) {
            if (!term_list[j]) continue;
            if (j > 0 && !(op_ptr && (op_ptr->window_flag[j] & PW_MAP))) continue;
            Term_make_current(term_list[j]);
            Term_get_cursor_visible(&was_visible[j]);
            Term_set_cursor_visible(true);
            if (!was_visible[j]) Term_refresh();
            shown_cursor[j] = true;
        }
    }
    if (main_term) Term_make_current(main_term);

    char ch = 0;
    bool refreshed = false;
    while (!ch) {
        char peek;
        if (!refreshed && Term_get_key(&peek, false, false) != 0) {
            if (entry) Term_make_current(entry);
            Term_refresh();
            if (main_term) Term_make_current(main_term);
            refreshed = true;
        }
        if (raw_key_mode) {
            if (no_wait_mode) {
                take_key_patiently(&ch);
            } else if (Term_get_key(&ch, true, true) != 0) {
                ch = ESCAPE;  // a front end that cannot wait: the reader gives up as if Escape was typed
            }
            break;
        }
        if (no_wait_mode && Term_get_key(&peek, false, false) != 0) break;
        if (!read_key_expanding(&ch)) {
            in_trigger = false;
            ch = ESCAPE;
            break;
        }
        if (ch == KEY_IGNORED) {
            ch = 0;
            continue;  // dropped before it can end a trigger sequence
        }
        if (ch == '`') ch = ESCAPE;
        if (in_trigger) {
            if (static_cast<unsigned char>(ch) <= 32) in_trigger = false;
            ch = 0;
        } else if (ch == KEY_TRIGGER_START) {
            in_trigger = true;
            ch = 0;
        } else if (ch == KEY_MACRO_END) {
            ch = 0;
        }
    }

    for (int j = 0; j < TERM_COUNT; ++j) {
        if (!shown_cursor[j]) continue;
        Term_make_current(term_list[j]);
        Term_set_cursor_visible(was_visible[j]);
        if (!was_visible[j]) Term_refresh();
    }
    if (entry) Term_make_current(entry);
    clear_read_modes();
    return ch;
}

void flush() { flush_pending = true; }

void flush_fail() {
    if (op_ptr->opt[OPT_flush_failure]) flush();
}

bool ask_key(const char *prompt, char *key) {
    message_flush();
    prt(prompt, 0, 0);
    *key = inkey();
    prt("", 0, 0);
    return *key != ESCAPE;
}

void inkey_reset() {
    in_macro = false;
    in_trigger = false;
    keymap_next = nullptr;
    clear_read_modes();
}

void key_state_reset() {
    inkey_reset();
    keymap_buffer[0] = '\0';
    repeat_count = repeat_position = 0;
    for (int32_t &key : repeat_keys) key = 0;
    macros_clear();
    keymaps_clear();
    triggers_clear();
}
