// Preference files: keymaps, macros, triggers, visuals, colours, options and message colours.
#include "ui/prefs.h"

#include <cstdlib>
#include <cstring>

#include "data/visuals.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "player/player.h"
#include "term/key_text.h"
#include "term/macro.h"
#include "term/message.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/options.h"
#include "ui/pref_visuals.h"

namespace {

// Applies pref lines to the live keymaps, macros, visuals, colours, options and window flags.
// load_pref_file reads the file of that name from dir_pref and then from dir_user, so the player's
// lines come later and win; take_pref_line passes each line to apply_pref_line, which picks a case
// by the first letter and cuts the rest into fields where needed. pending_action holds the keys of
// the latest A line for the P and C lines that follow, so an A line must come first; it stays in
// force until the next one.
char pending_action[1024];

}  // namespace

// Cuts text in place at ':' or '/' into at most max tokens, which point into text; the last one
// takes the remainder uncut. With max 2, "3:a:b" gives "3" and "a:b". Even empty text gives one
// token, so tokens needs at least one place.
int pref_tokenize(char *text, int max, char **tokens) {
    int n = 0;
    char *s = text;
    while (n < max - 1) {
        char *t = s;
        for (; *t; ++t) {
            if (*t == ':' || *t == '/') break;
            if (*t == '\\') {
                if (!t[1]) break;
                ++t;
            } else if (*t == '\'') {
                // A quoted character is passed over whole, so the colon in ':' does not separate;
                // the quotes stay in the token.
                ++t;
                if (*t == '\\') ++t;
                if (!*t) break;
                ++t;
                if (!*t) break;  // a quote at the line's end keeps the terminating zero
                if (*t != '\'') *t = '\'';
            }
        }
        if (!*t) break;
        *t++ = '\0';
        tokens[n++] = s;
        s = t;
    }
    tokens[n++] = s;
    return n;
}

namespace {

// Base 0 accepts decimal, hex and octal: "0x1F" is 31 and "017" is 15. Text that does not begin
// with a number gives 0.
long parse_number(const char *text) { return std::strtol(text, nullptr, 0); }

int colour_of_letter(char letter) {
    // An empty field gives a zero letter, which strchr would find at the terminator, so it is
    // tested first.
    const char *p = letter ? std::strchr(COLOUR_LETTERS, letter) : nullptr;
    return p ? static_cast<int>(p - COLOUR_LETTERS) : -1;
}

int apply_visual_line(char kind, char *fields) {
    char *t[3];
    if (pref_tokenize(fields, 3, t) != 3) return 1;
    long index = parse_number(t[0]);
    long attr = parse_number(t[1]);
    long ch = parse_number(t[2]);
    if (kind == 'S') {
        if (index < 0 || index > 255) return 1;
        misc_to_attr[index] = static_cast<uint8_t>(attr);
        misc_to_char[index] = static_cast<char>(ch);
        return 0;
    }
    return set_record_visual(kind, index, static_cast<uint8_t>(attr), static_cast<char>(ch)) ? 0 : 1;
}

int apply_trigger_line(char *fields) {
    char *t[14];
    int n = pref_tokenize(fields, 14, t);
    if (n >= 4) {
        triggers_clear();
        if (!t[0][0]) return 0;
        // A template line carries one further field for each letter in t[1]: two letters need 2 +
        // 2 = 4 fields, and the last two are passed on. The limit of 14 tokens thus allows 12
        // letters.
        if (n != static_cast<int>(std::strlen(t[1])) + 2) return 1;
        return trigger_set_template(t[0], t[1], t + 2, n - 2);
    }
    if (n == 2 || n == 3) return trigger_add(t[0], t[1], n == 3 ? t[2] : t[1]);
    return 1;
}

int apply_window_line(char *fields) {
    char *t[3];
    if (pref_tokenize(fields, 3, t) != 3) return 1;
    long window = parse_number(t[0]);
    long flag = parse_number(t[1]);
    long value = parse_number(t[2]);
    if (window <= 0 || window >= TERM_COUNT || flag < 0 || flag >= 32) return 1;
    // A flag without a name is accepted and ignored, so the line does not count as an error.
    if (!window_flag_names[static_cast<int>(flag)]) return 0;
    if (!op_ptr) return 0;
    uint32_t bit = 1u << flag;
    if (value) {
        op_ptr->window_flag[window] |= bit;
    } else {
        op_ptr->window_flag[window] &= ~bit;
    }
    return 0;
}

}  // namespace

// Needs a writable line, because the fields are cut in place; 0 means the line was accepted.
int apply_pref_line(char *line) {
    if (!line || !line[0] || line[1] != ':') return 1;
    char *fields = line + 2;
    char *t[5];
    switch (line[0]) {
    case 'R':
    case 'K':
    case 'F':
    case 'L':
    case 'S':
        return apply_visual_line(line[0], fields);
    case 'E': {
        if (pref_tokenize(fields, 2, t) != 2) return 1;
        // The remainder keeps the sign, so 130 becomes 2 while -1 stays -1 and is refused below.
        long tval = parse_number(t[0]) % 128;
        long attr = parse_number(t[1]);
        if (tval < 0 || tval > 127) return 1;
        if (attr) tval_to_attr[tval] = static_cast<uint8_t>(attr);
        return 0;
    }
    case 'A':
        text_to_keys(pending_action, sizeof(pending_action), fields);
        return 0;
    case 'P': {
        char pattern[1024];
        text_to_keys(pattern, sizeof(pattern), fields);
        return macro_define(pattern, pending_action) == -2 ? 1 : 0;
    }
    case 'C': {
        if (pref_tokenize(fields, 2, t) != 2) return 1;
        long keyset = parse_number(t[0]);
        if (keyset < 0 || keyset >= KEYSET_COUNT) return 1;
        char key[1024];
        text_to_keys(key, sizeof(key), t[1]);
        // The text must stand for exactly one key: "x" is taken, "xy" is refused.
        if (!key[0] || key[1]) return 1;
        keymap_set(static_cast<int>(keyset), static_cast<unsigned char>(key[0]), pending_action);
        return 0;
    }
    case 'V': {
        if (pref_tokenize(fields, 5, t) != 5) return 1;
        long index = parse_number(t[0]);
        if (index < 0 || index > 255) return 1;
        for (int i = 0; i < 4; ++i) colour_table[index][i] = static_cast<uint8_t>(parse_number(t[i + 1]));
        return 0;
    }
    case 'T':
        return apply_trigger_line(fields);
    case 'X':
    case 'Y': {
        int index = find_option(fields);
        // Unknown names and options from OPTION_ADULT_START up are passed over without an error.
        if (index >= 0 && index < OPTION_ADULT_START && op_ptr) option_set(index, line[0] == 'Y');
        return 0;
    }
    case 'W':
        return apply_window_line(fields);
    case 'M': {
        if (pref_tokenize(fields, 2, t) != 2) return 1;
        int colour = colour_of_letter(t[1][0]);
        if (colour < 0 || t[1][1]) return 1;
        return set_message_colour(static_cast<int>(parse_number(t[0])), static_cast<uint8_t>(colour));
    }
    default:
        return 1;
    }
}

const char *pref_game_variable(const char *name) {
    static char level[16];
    if (text_equal(name, "SYS")) return system_name;
    if (text_equal(name, "GRAF")) return graphics_mode_name();
    if (text_equal(name, "RACE")) return player_race_name();
    if (text_equal(name, "CLASS")) return player_class_name();
    if (text_equal(name, "PLAYER")) return op_ptr ? op_ptr->base_name : "";
    if (text_equal(name, "VERSION")) return "3.0.6";
    if (text_equal(name, "LEVEL")) {
        // Level 5 becomes "05". The buffer is static, so text returned earlier changes at the next
        // call for LEVEL.
        format_into(level, sizeof(level), "%02d", static_cast<int>(player.lev));
        return level;
    }
    return nullptr;
}

namespace {

int take_pref_line(char *line, int) { return apply_pref_line(line); }

}  // namespace

int load_pref_file_path(const char *path) {
    return read_pref_lines(path, pref_reader{take_pref_line, load_pref_file, true});
}

int load_pref_file(const char *name) {
    char path[1024];
    join_path(path, sizeof(path), dir_pref, name);
    int result = load_pref_file_path(path);
    // A positive result ends the load before the user's file is read; zero and negative ones go
    // on, and the user's file then decides the result.
    if (result > 0) return result;
    join_path(path, sizeof(path), dir_user, name);
    return load_pref_file_path(path);
}

int process_pref_file(const char *name) { return load_pref_file(name); }

void do_pref_line_command() {
    char line[80] = "";
    if (!ask_string("設定変更コマンド: ", line, sizeof(line))) return;
    apply_pref_line(line);
}

void do_load_pref_command(int row) {
    prt("コマンド: ユーザー設定ファイルをロードします", row, 0);
    prt("ファイル: ", row + 2, 0);
    char name[80];
    format_into(name, sizeof(name), "%s.prf", op_ptr ? op_ptr->base_name : "");
    if (!edit_line(name, sizeof(name))) return;
    if (load_pref_file(name) == 0) {
        msg_print_fmt("'%s'をロードしました", name);
    } else {
        msg_print_fmt("'%s'のロードに失敗しました。", name);
    }
}
