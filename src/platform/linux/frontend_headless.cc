// The headless front end: keys from a text, the screen to a file, for tests and outside checks.
// Each time the game waits for a key and none is queued, the next one is typed; when none is
// left, the screen is written (UTF-8, one line a row, trailing blanks removed) and the program
// ends with status 0 without saving.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/encoding.h"
#include "foundation/report.h"
#include "platform/linux/frontend.h"
#include "platform/linux/screen_file.h"
#include "term/term.h"

namespace {

headless_settings settings;
size_t next_key = 0;
std::vector<std::string> rows;  // the cells as drawn, one byte a cell, at the terminal's size
term main_term;

// A replay may change the terminal's size; the clear that follows every change takes the new one.
void clear_rows(int width, int height) { rows.assign(height, std::string(width, ' ')); }

int on_text(int x, int y, int n, uint8_t colour, const char *bytes) {
    if (y < 0 || y >= static_cast<int>(rows.size())) return 0;
    std::string &row = rows[y];
    for (int i = 0; i < n && x + i < static_cast<int>(row.size()); ++i) row[x + i] = bytes[i] ? bytes[i] : ' ';
    return 0;
}

int on_wipe(int x, int y, int n) {
    if (y < 0 || y >= static_cast<int>(rows.size())) return 0;
    std::string &row = rows[y];
    for (int i = 0; i < n && x + i < static_cast<int>(row.size()); ++i) row[x + i] = ' ';
    return 0;
}

int on_picture(int x, int y, int n, const uint8_t *, const char *, const uint8_t *, const char *) {
    return on_wipe(x, y, n);
}

int on_action(int code, int value) {
    switch (code) {
    case TERM_ACT_EVENT:
        if (!value || current_term->key_head != current_term->key_tail) return 0;
        if (next_key < settings.keys.size()) {
            // A trigger sequence arrives whole, as a keyboard's special key would.
            bool trigger = settings.keys[next_key] == '\x1F';
            char key;
            do {
                key = settings.keys[next_key++];
                Term_key_add(static_cast<unsigned char>(key));
            } while (trigger && key != '\r' && next_key < settings.keys.size());
            return 0;
        }
        Term_refresh();
        std::exit(headless_write_screen() ? 0 : 1);
    case TERM_ACT_CLEAR:
        clear_rows(current_term->width, current_term->height);
        return 0;
    case TERM_ACT_FLUSH:
    case TERM_ACT_FRESH:
    case TERM_ACT_SHAPE:
    case TERM_ACT_ROW:
    case TERM_ACT_NOISE:
    case TERM_ACT_SOUND:
    case TERM_ACT_BORED:
    case TERM_ACT_REACT:
    case TERM_ACT_LEVEL:
    case TERM_ACT_DELAY:
        return 0;
    default:
        return 1;
    }
}

void on_quit(const char *text) {
    if (!headless_write_screen()) std::exit(1);
}

}  // namespace

bool headless_write_screen() {
    if (settings.screen_path.empty()) return true;
    bool ok = write_screen_file(settings.screen_path, screen_file_text(rows));
    if (!ok) std::fprintf(stderr, "%s: cannot write the screen file %s\n", program_name, settings.screen_path.c_str());
    return ok;
}

void headless_open(const headless_settings &given) {
    settings = given;
    clear_rows(settings.width, settings.height);
    term_open(&main_term, settings.width, settings.height, 1024);
    main_term.on_text = on_text;
    main_term.on_wipe = on_wipe;
    main_term.on_picture = on_picture;
    main_term.on_action = on_action;
    main_term.blank_attr = TERM_WHITE;
    term_list[0] = &main_term;
    Term_make_current(&main_term);
    quit_hook = on_quit;
}
