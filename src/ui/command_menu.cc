// The command menu read from menu.prf, opened from the command prompt.
#include "ui/command_menu.h"

#include <cstdlib>
#include <cstring>

#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "foundation/strings.h"
#include "player/player.h"
#include "player/request_command.h"
#include "term/inkey.h"
#include "term/key_text.h"
#include "term/message.h"
#include "term/pref_lines.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/prefs.h"

// Builds a menu of commands from a preference file and lets the player pick from it with the
// keyboard. load_command_menu empties the tables and then feeds the file's lines to
// take_menu_line, which fills the menus and a list of alternative texts. command_menu_choose draws
// from those tables in a loop and returns the chosen command's key without running it. The menus
// are two levels deep: menu 0 may link to others, and those hold nothing but commands. Until a
// load has filled menu 0, choosing returns at once.
command_menu_entry command_menus[COMMAND_MENU_MAX][COMMAND_MENU_ENTRIES];
int command_menu_sizes[COMMAND_MENU_MAX];

namespace {

struct menu_alternative {
    int menu, entry, kind, value;
    char text[80];
};

menu_alternative alternatives[COMMAND_MENU_ALTERNATIVES];
int alternative_count;

// Two-byte characters are copied whole, so a second byte that equals a backslash survives and a
// full buffer never ends in half a character. Other backslashes are dropped, doubled ones
// included.
void copy_without_backslashes(char *out, size_t size, const char *text) {
    size_t n = 0;
    for (const char *s = text; *s && n + 1 < size;) {
        if (is_lead_byte(*s) && s[1]) {
            if (n + 2 >= size) break;
            out[n++] = *s++;
            out[n++] = *s++;
        } else if (*s == '\\') {
            ++s;
        } else {
            out[n++] = *s++;
        }
    }
    out[n] = '\0';
}

// A C line appends an entry, an S line gives an entry another text for some characters.
int take_menu_line(char *line, int index) {
    if (line[1] != ':') return 0;
    char *f[5];
    if (line[0] == 'C') {
        // The fields are menu, text, command flag, and then either the key or the number of the
        // submenu, depending on the flag.
        if (pref_tokenize(line + 2, 4, f) != 4) {
            msg_print_fmt("menuerr: %d", index);
            return 0;
        }
        int menu = std::atoi(f[0]);
        bool is_command = std::atoi(f[2]) != 0;
        if (menu < 0 || menu >= COMMAND_MENU_MAX || command_menu_sizes[menu] >= COMMAND_MENU_ENTRIES) return 0;
        // Links are accepted in menu 0 alone. command_menu_choose depends on this: it remembers a
        // single opening position and always goes back to menu 0.
        if (menu != 0 && !is_command) return 0;
        // Entries are numbered from 0 in file order, and S lines refer to them by that number. The
        // size grows only after the checks above, so a rejected line takes up no number.
        command_menu_entry &e = command_menus[menu][command_menu_sizes[menu]++];
        copy_without_backslashes(e.text, sizeof(e.text), f[1]);
        e.is_command = is_command;
        if (is_command) {
            char keys[64];
            text_to_keys(keys, sizeof(keys), f[3]);
            e.key = keys[0];
        } else {
            e.submenu = std::atoi(f[3]);
        }
    } else if (line[0] == 'S') {
        if (pref_tokenize(line + 2, 5, f) != 5) {
            msg_print_fmt("menuerr: %d", index);
            return 0;
        }
        int menu = std::atoi(f[0]), entry = std::atoi(f[1]);
        // The entry is checked against the table's capacity and not the menu's current size, so an
        // S line may come before the C line it alters.
        if (menu < 0 || menu >= COMMAND_MENU_MAX || entry < 0 || entry >= COMMAND_MENU_ENTRIES) return 0;
        if (alternative_count >= COMMAND_MENU_ALTERNATIVES) return 0;
        menu_alternative &a = alternatives[alternative_count++];
        a.menu = menu;
        a.entry = entry;
        a.kind = std::atoi(f[2]);
        a.value = std::atoi(f[3]);
        copy_without_backslashes(a.text, sizeof(a.text), f[4]);
    }
    return 0;
}

int read_menu_file(const char *name) {
    char path[1024];
    join_path(path, sizeof(path), dir_user, name);
    pref_reader reader{take_menu_line, read_menu_file, false};
    int result = read_pref_lines(path, reader);
    // A negative result from the user directory leads to the second try, so a user's file stands
    // in place of the standard one and is not added to it.
    if (result < 0) {
        join_path(path, sizeof(path), dir_pref, name);
        result = read_pref_lines(path, reader);
    }
    return result;
}

// The first alternative in file order that matches the player's class wins; without one the
// entry's own text is used. The lookup is done at each drawing, so it follows the current class.
const char *entry_text(int menu, int entry) {
    for (int i = 0; i < alternative_count; ++i) {
        const menu_alternative &a = alternatives[i];
        if (a.menu == menu && a.entry == entry && a.kind == 1 && a.value == player.pclass) return a.text;
    }
    return command_menus[menu][entry].text;
}

void draw_menu(int menu, int cursor, int row, int column) {
    int width = 0;
    for (int i = 0; i < command_menu_sizes[menu]; ++i) {
        int len = static_cast<int>(std::strlen(entry_text(menu, i)));
        if (len > width) width = len;
    }
    // Two columns for the cursor mark and two of margin: a longest text of 10 bytes gives a width
    // of 14.
    width += 4;
    int left = column > 0 ? column - 1 : column;  // a blank column apart from the menu below it
    for (int i = 0; i < command_menu_sizes[menu]; ++i) {
        Term_erase_span(left, row + i, width + column - left);
        uint8_t colour = i == cursor ? TERM_YELLOW : TERM_WHITE;
        c_put_str(colour, i == cursor ? "> " : "  ", row + i, column);
        c_put_str(colour, entry_text(menu, i), row + i, column + 2);
    }
    // Clears one more row under the last entry, to set the menu off from what lies below it.
    Term_erase_span(left, row + command_menu_sizes[menu], width + column - left);
    Term_move_to(column, row + cursor);
}

}  // namespace

int load_command_menu(const char *name) {
    std::memset(command_menus, 0, sizeof(command_menus));
    std::memset(command_menu_sizes, 0, sizeof(command_menu_sizes));
    // Resetting the count is enough to forget old alternatives, as entry_text looks no further
    // than it.
    alternative_count = 0;
    return read_menu_file(name);
}

char command_menu_choose() {
    if (command_menu_sizes[0] == 0) return '\r';
    screen_save();
    int menu = 0, cursor = 0, opened_from = 0;
    constexpr int TOP_ROW = 1, TOP_COLUMN = 10;
    int row = TOP_ROW, column = TOP_COLUMN;
    char result = ESCAPE;
    for (;;) {
        draw_menu(menu, cursor, row, column);
        char key = inkey();
        // Never 0 here: menu 0 is checked on entry and a submenu before it is opened, so the
        // remainders below cannot divide by zero.
        int size = command_menu_sizes[menu];
        int dir = key_to_direction(key);
        bool back = key == ESCAPE || (dir == 4 && menu != 0);
        if (back) {
            if (menu == 0) break;
            // Restoring wipes the submenu off the screen; saving again at once keeps a copy for
            // the final screen_load.
            screen_load();
            screen_save();
            menu = 0;
            cursor = opened_from;
            row = TOP_ROW;
            column = TOP_COLUMN;
        } else if (dir == 8) {
            // Adding size - 1 moves up one without going negative: from entry 0 of 5, (0 + 4) % 5
            // is 4, the last entry.
            cursor = (cursor + size - 1) % size;
        } else if (dir == 2) {
            cursor = (cursor + 1) % size;
        } else if (key == '\r' || key == '\n' || key == ' ' || dir == 6) {
            const command_menu_entry &e = command_menus[menu][cursor];
            if (e.is_command) {
                result = e.key;
                break;
            }
            // A link to menu 0, to a number out of range or to an empty menu is ignored, and the
            // cursor stays where it is.
            if (e.submenu > 0 && e.submenu < COMMAND_MENU_MAX && command_menu_sizes[e.submenu] > 0) {
                opened_from = cursor;
                menu = e.submenu;
                cursor = 0;
                row += 2;
                column += 8;
            }
        }
    }
    screen_load();
    return result;
}
