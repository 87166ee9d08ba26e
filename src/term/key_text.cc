// The text form of key sequences, as pref files and the macro editor store them.
#include "term/key_text.h"

#include <cstring>

#include "foundation/strings.h"
#include "term/inkey.h"
#include "term/macro.h"

namespace {

// Converts key bytes to printable text and back, with both directions writing through a bounded
// writer that drops what does not fit and keeps one byte free for the terminator its users add.
// Trigger sequences, a 31 up to a 13, are translated through the template, modifier and keycode
// tables of the macro store, so those tables must be loaded before names can be resolved either
// way.
struct key_writer {
    char *out;
    size_t size, len;
    void put(char c) {
        if (len + 1 < size) out[len++] = c;
    }
    void put_text(const char *s) {
        while (*s) put(*s++);
    }
};

// Decodes the trigger name after "\[" at text; returns where decoding continues.
const char *decode_trigger(key_writer &w, const char *text) {
    const char *close = std::strchr(text, ']');
    // Without a template or a closing bracket the "\[" is dropped and the text after it is decoded
    // as ordinary characters.
    if (!trigger_template || !close) return text;
    int mods = trigger_modifier_chars ? static_cast<int>(std::strlen(trigger_modifier_chars)) : 0;
    bool marked[TRIGGER_MODIFIER_MAX] = {};
    bool shift = false;
    const char *p = text;
    // Passes repeat until one matches nothing, so modifiers are accepted in whatever order they
    // were typed.
    for (bool again = true; again;) {
        again = false;
        for (int i = 0; i < mods; ++i) {
            size_t n = std::strlen(trigger_modifier_names[i]);
            if (n && compare_nocase_n(p, trigger_modifier_names[i], n) == 0) {
                marked[i] = true;
                if (trigger_modifier_chars[i] == 'S') shift = true;
                p += n;
                again = true;
            }
        }
    }
    for (int t = 0; t < trigger_count; ++t) {
        size_t n = std::strlen(trigger_names[t]);
        // The bracket test makes the whole name match: "F1" does not claim "F10]".
        if (compare_nocase_n(p, trigger_names[t], n) != 0 || p[n] != ']') continue;
        w.put(KEY_TRIGGER_START);
        // With template "&_#", modifier S marked and a shifted keycode of "51", this writes "S_51"
        // between the 31 and the 13.
        for (const char *s = trigger_template; *s; ++s) {
            if (*s == '#') {
                w.put_text(trigger_keycodes[shift ? 1 : 0][t]);
            } else if (*s == '&') {
                // Modifiers come out in the order of trigger_modifier_chars, not in the order
                // typed.
                for (int i = 0; i < mods; ++i)
                    if (marked[i]) w.put(trigger_modifier_chars[i]);
            } else {
                w.put(*s);
            }
        }
        w.put('\r');
        return p + n + 1;
    }
    // An unknown name still yields a 31 and a 13, an empty trigger sequence, and its text is
    // skipped.
    w.put(KEY_TRIGGER_START);
    w.put('\r');
    return close + 1;
}

}  // namespace

void text_to_keys(char *output, size_t size, const char *text) {
    if (size == 0) return;
    key_writer w{output, size, 0};
    const char *s = text;
    while (*s) {
        if (*s == '\\') {
            ++s;
            switch (*s) {
            // A lone backslash at the end adds nothing; s stays on the terminator, so the loop
            // ends.
            case '\0': continue;
            case 'e': w.put(ESCAPE); break;
            case 's': w.put(' '); break;
            case 'b': w.put('\b'); break;
            case 'n': w.put('\n'); break;
            case 'r': w.put('\r'); break;
            case 't': w.put('\t'); break;
            case 'a': w.put('\a'); break;
            case '\\': w.put('\\'); break;
            case '^': w.put('^'); break;
            case 'x': {
                int hi = hex_value(s[1]);
                // The second digit is read only after the first proved valid, which keeps the read
                // inside the string.
                int lo = hi >= 0 ? hex_value(s[2]) : -1;
                if (hi < 0 || lo < 0) {
                    w.put('?');
                    // Only the x is skipped, so "\xG1" decodes to "?G1".
                    ++s;
                    continue;
                }
                w.put(static_cast<char>(hi * 16 + lo));
                s += 2;
                break;
            }
            case '[':
                s = decode_trigger(w, s + 1);
                continue;
            default: break;
            }
            ++s;
        } else if (*s == '^') {
            ++s;
            if (!*s) break;
            w.put(static_cast<char>(*s & 0x1F));  // ^? too, unlike the headless key files
            ++s;
        } else {
            w.put(*s++);
        }
    }
    output[w.len] = '\0';
}

namespace {

// Names the trigger sequence after a 31 at keys; returns the keys after its closing 13, or
// nullptr when it cannot be named (nothing is written then).
const char *encode_trigger(key_writer &w, const char *keys) {
    if (!trigger_template) return nullptr;
    char names[512];
    key_writer mods{names, sizeof(names), 0};
    char code[100];
    size_t code_len = 0;
    const char *p = keys;
    for (const char *t = trigger_template; *t; ++t) {
        if (*t == '&') {
            // The test for the terminator is needed because strchr would find it at the end of the
            // modifier characters and the loop would run past the keys.
            while (*p && trigger_modifier_chars) {
                const char *m = std::strchr(trigger_modifier_chars, *p);
                if (!m) break;
                mods.put_text(trigger_modifier_names[m - trigger_modifier_chars]);
                ++p;
            }
        } else if (*t == '#') {
            while (*p && *p != '\r' && code_len < 99) code[code_len++] = *p++;
        } else {
            if (*p != *t) return nullptr;
            ++p;
        }
    }
    code[code_len] = '\0';
    names[mods.len] = '\0';
    // Nothing has gone to w before this point, so a failed match leaves the output untouched.
    if (*p != '\r') return nullptr;
    for (int i = 0; i < trigger_count; ++i) {
        // Either keycode column identifies the trigger; the shift itself is carried by the
        // modifier names.
        if (compare_nocase(code, trigger_keycodes[0][i]) != 0 && compare_nocase(code, trigger_keycodes[1][i]) != 0)
            continue;
        w.put_text("\\[");
        w.put_text(names);
        w.put_text(trigger_names[i]);
        w.put(']');
        return p + 1;
    }
    return nullptr;
}

}  // namespace

void keys_to_text(char *output, size_t size, const char *keys) {
    if (size == 0) return;
    key_writer w{output, size, 0};
    const char *s = keys;
    // Five bytes are the longest single-key form, "\xNN", plus the terminator, so such an escape
    // is not cut in half. A size below 5 gives an empty string.
    while (*s && w.len + 5 <= size) {
        unsigned char c = static_cast<unsigned char>(*s++);
        switch (c) {
        case '\a': w.put_text("\\a"); continue;
        case '\b': w.put_text("\\b"); continue;
        case '\t': w.put_text("\\t"); continue;
        case '\n': w.put_text("\\n"); continue;
        case '\r': w.put_text("\\r"); continue;
        case ESCAPE: w.put_text("\\e"); continue;
        case ' ': w.put_text("\\s"); continue;
        case '\\': w.put_text("\\\\"); continue;
        case '^': w.put_text("\\^"); continue;
        default: break;
        }
        if (c == KEY_TRIGGER_START) {
            if (const char *after = encode_trigger(w, s)) {
                s = after;
            } else {
                // text_to_keys turns "^_" back into 31, and the keys after it are encoded one by
                // one.
                w.put_text("^_");
            }
        } else if (c < 32) {
            w.put('^');
            // Key 1 becomes "^A", since 1 + 64 is 65.
            w.put(static_cast<char>(c + 64));
        } else if (c > 126) {
            w.put_text("\\x");
            w.put(hex_digit(c >> 4));
            w.put(hex_digit(c));
        } else {
            w.put(static_cast<char>(c));
        }
    }
    output[w.len] = '\0';
}
