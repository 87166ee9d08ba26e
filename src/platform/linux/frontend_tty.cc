// The terminal front end on ncursesw: Shift_JIS cells drawn as UTF-8, keys read into the
// main terminal's queue. The main terminal follows the window's size while it is at least 80 by 24;
// below that the game waits behind a notice. The terminal is restored on every way out, fatal
// signals included.
#include <langinfo.h>
#include <ncursesw/curses.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "engine/dispatch.h"
#include "engine/game.h"
#include "foundation/encoding.h"
#include "foundation/jp_text.h"
#include "foundation/report.h"
#include "platform/linux/frontend.h"
#include "platform/linux/tty_keys.h"
#include "platform/linux/tty_restore.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/prompt.h"
#include "term/term.h"

namespace {

constexpr int MIN_COLS = 80, MIN_ROWS = 24;

term main_term;
bool curses_active = false;
std::string pending_notes;  // notes shown while the screen is ours, printed once it is restored
short colour_pairs[COLOUR_COUNT];
attr_t colour_attrs[COLOUR_COUNT];
bool too_small = false;       // below 80 by 24: the game is not drawn and waits behind the notice
bool layout_pending = false;  // the game's screen must be laid out for a new size at the next command

void tty_shutdown() {
    if (!curses_active) return;
    curses_active = false;
    tty_restore_forget();
    endwin();
    if (!pending_notes.empty()) {
        std::fputs(pending_notes.c_str(), stderr);
        pending_notes.clear();
    }
}

void on_note(const char *text) {
    if (!curses_active) {
        std::fprintf(stderr, "%s: %s\n", program_name, sjis_to_utf8(text, std::strlen(text)).c_str());
        return;
    }
    pending_notes += program_name;
    pending_notes += ": ";
    pending_notes += sjis_to_utf8(text, std::strlen(text));
    pending_notes += '\n';
}

// After the screen is given back, notes go straight to standard error.
void on_quit(const char *text) {
    tty_shutdown();
}

// The nearest colour of the 256-colour cube and grey ramp, for terminals that have it.
short nearest_xterm_colour(int r, int g, int b) {
    auto level = [](int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; };
    int ri = level(r), gi = level(g), bi = level(b);
    auto cube = [](int i) { return i == 0 ? 0 : 55 + 40 * i; };
    int cr = cube(ri), cg = cube(gi), cb = cube(bi);
    int grey = (r + g + b) / 3;
    int gi2 = grey > 238 ? 23 : grey < 8 ? 0 : (grey - 8) / 10;
    int gv = 8 + 10 * gi2;
    auto dist = [](int a, int b2, int c, int x, int y, int z) {
        return (a - x) * (a - x) + (b2 - y) * (b2 - y) + (c - z) * (c - z);
    };
    if (dist(gv, gv, gv, r, g, b) < dist(cr, cg, cb, r, g, b)) return static_cast<short>(232 + gi2);
    return static_cast<short>(16 + 36 * ri + 6 * gi + bi);
}

void setup_colours() {
    // The sixteen game colours on a basic terminal: colour, and bold for the bright ones.
    constexpr short basic[COLOUR_COUNT] = {COLOR_BLACK, COLOR_WHITE, COLOR_WHITE,   COLOR_YELLOW,
                                           COLOR_RED,   COLOR_GREEN, COLOR_BLUE,    COLOR_YELLOW,
                                           COLOR_BLACK, COLOR_WHITE, COLOR_MAGENTA, COLOR_YELLOW,
                                           COLOR_RED,   COLOR_GREEN, COLOR_CYAN,    COLOR_YELLOW};
    constexpr bool bright[COLOUR_COUNT] = {false, true, false, true, false, false, false, false,
                                           true,  false, true, true, true,  true,  true,  true};
    if (!has_colors()) return;
    start_color();
    use_default_colors();
    for (int i = 0; i < COLOUR_COUNT; ++i) {
        short fg;
        attr_t extra = 0;
        if (COLORS >= 256) {
            fg = nearest_xterm_colour(colour_table[i][1], colour_table[i][2], colour_table[i][3]);
        } else if (COLORS >= 16) {
            fg = static_cast<short>(basic[i] + (bright[i] ? 8 : 0));
        } else {
            fg = basic[i];
            if (bright[i]) extra = A_BOLD;
        }
        colour_pairs[i] = static_cast<short>(i + 1);
        init_pair(colour_pairs[i], fg, COLOR_BLACK);
        colour_attrs[i] = extra;
    }
}

void set_colour(uint8_t colour) {
    int c = colour & ATTR_COLOUR_MASK;
    attr_set(colour_attrs[c], has_colors() ? colour_pairs[c] : 0, nullptr);
}

void put_wide(int y, int x, wchar_t wc, bool two_cells) {
    wchar_t text[2] = {wc, L'\0'};
    cchar_t cell;
    attr_t attrs;
    short pair;
    attr_get(&attrs, &pair, nullptr);
    setcchar(&cell, text, attrs, pair, nullptr);
    mvadd_wch(y, x, &cell);
    // Characters the terminal draws one column wide still fill both of their cells.
    if (two_cells && wcwidth(wc) == 1) mvaddch(y, x + 1, ' ');
}

int on_text(int x, int y, int n, uint8_t colour, const char *bytes) {
    if (too_small) return 0;  // the notice stays; the game is drawn again once there is room
    set_colour(colour);
    for (int i = 0; i < n;) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (is_lead_byte(c) && i + 1 < n && is_trail_byte(static_cast<unsigned char>(bytes[i + 1]))) {
            wchar_t wc = sjis_to_wide(bytes + i, 2);
            put_wide(y, x + i, wc ? wc : L'?', true);
            i += 2;
            continue;
        }
        if (c >= 0xA1 && c <= 0xDF) {
            put_wide(y, x + i, static_cast<wchar_t>(0xFF61 + (c - 0xA1)), false);
        } else if (c == 127) {
            mvaddch(y, x + i, ' ' | A_REVERSE);
        } else if (c >= ' ' && c < 127) {
            mvaddch(y, x + i, c);
        } else {
            mvaddch(y, x + i, ' ');
        }
        ++i;
    }
    return 0;
}

int on_wipe(int x, int y, int n) {
    if (too_small) return 0;
    set_colour(TERM_WHITE);
    for (int i = 0; i < n; ++i) mvaddch(y, x + i, ' ');
    return 0;
}

int on_picture(int x, int y, int n, const uint8_t *, const char *, const uint8_t *, const char *) {
    return on_wipe(x, y, n);
}

int on_cursor(int x, int y) {
    move(y, x);
    return 0;
}

// Puts one typed character into the key queue, converted to Shift_JIS.
void enqueue_char(wint_t ch) {
    if (ch < 0x80) {
        if (ch) Term_key_add(static_cast<int>(ch));
        return;
    }
    std::string bytes = wide_to_sjis(static_cast<wchar_t>(ch));
    for (char b : bytes) Term_key_add(static_cast<unsigned char>(b));
}

// Says why the game is not shown, in the top-left corner of whatever room there is.
void show_size_notice() {
    char line[160];
    attr_set(A_NORMAL, 0, nullptr);
    erase();
    const char *first = "端末が小さすぎます:", *second = "80x24 以上に広げてください。";
    std::snprintf(line, sizeof(line), "%s %dx%d", sjis_to_utf8(first, std::strlen(first)).c_str(), COLS, LINES);
    mvaddstr(0, 0, line);
    mvaddstr(1, 0, sjis_to_utf8(second, std::strlen(second)).c_str());
    move(std::min(2, LINES - 1), 0);
    refresh();
}

// The window changed size (curses has already resized its own screen). The main terminal takes the
// new size while it is big enough and what it holds is drawn again at once; the game lays its screen
// out anew for the size at its next command wait.
void on_window_resized() {
    if (COLS < MIN_COLS || LINES < MIN_ROWS) {
        too_small = true;
        show_size_notice();
        return;
    }
    too_small = false;
    term *old = current_term;
    Term_make_current(&main_term);
    if (Term_change_size(std::min(COLS, 255), std::min(LINES, 255)) == 0) layout_pending = true;
    clearok(curscr, TRUE);
    Term_redraw_all();
    if (old) Term_make_current(old);
}

// At a command wait with nothing laid over the map, the whole game screen is drawn for the new size.
void lay_out_if_pending() {
    if (!layout_pending || !waiting_for_command || screen_overlay_depth != 0 || !game_in_progress ||
        !game_generated)
        return;
    layout_pending = false;
    player.update |= PU_PANEL;  // the map panel takes the new size
    do_cmd_redraw();
}

void enqueue_special(int code) {
    switch (code) {
    case KEY_RESIZE:
        on_window_resized();
        break;
    case KEY_BACKSPACE:
        Term_key_add('\b');
        break;
    case KEY_ENTER:
        Term_key_add('\r');
        break;
    default:
        for (char b : curses_key_trigger(code)) Term_key_add(static_cast<unsigned char>(b));
        break;
    }
}

void enqueue_bytes(const std::string &bytes) {
    for (char b : bytes) Term_key_add(static_cast<unsigned char>(b));
}

// An Escape is alone unless more characters are already waiting: curses has let through a
// sequence it does not know, or Alt was held with a key.
void enqueue_escape() {
    std::vector<wint_t> following;
    timeout(0);
    for (;;) {
        wint_t ch;
        int r = get_wch(&ch);
        if (r == ERR) break;
        if (r == KEY_CODE_YES) {
            enqueue_bytes(escape_sequence_keys(following));
            enqueue_special(static_cast<int>(ch));
            return;
        }
        following.push_back(ch);
    }
    enqueue_bytes(escape_sequence_keys(following));
}

// Reads one key; false when none came within the wait.
bool read_one_key(int wait_ms) {
    timeout(wait_ms);
    wint_t ch;
    int r = get_wch(&ch);
    if (r == ERR) return false;
    if (r == KEY_CODE_YES) {
        enqueue_special(static_cast<int>(ch));
    } else if (ch == 0x1B) {
        enqueue_escape();
    } else {
        enqueue_char(ch);
    }
    return true;
}

// Reads keys while the window is too small, dropping them: nothing of the game can be seen. With
// wait, only a size with room again ends it.
void wait_for_room(bool wait) {
    while (too_small) {
        timeout(wait ? -1 : 0);
        wint_t ch;
        int r = get_wch(&ch);
        if (r == ERR) {
            if (!wait) return;
            continue;
        }
        if (r == KEY_CODE_YES && ch == KEY_RESIZE) on_window_resized();
    }
}

int on_action(int code, int value) {
    switch (code) {
    case TERM_ACT_EVENT:
        if (too_small) wait_for_room(value != 0);
        lay_out_if_pending();
        if (!too_small) read_one_key(value ? -1 : 0);
        return 0;
    case TERM_ACT_BORED:
        if (too_small) wait_for_room(false);
        if (!too_small) read_one_key(0);
        return 0;
    case TERM_ACT_FLUSH:
        flushinp();
        return 0;
    case TERM_ACT_CLEAR:
        if (too_small) return 0;
        set_colour(TERM_WHITE);
        erase();
        return 0;
    case TERM_ACT_SHAPE:
        curs_set(value ? 1 : 0);
        return 0;
    case TERM_ACT_FRESH:
        if (!too_small) refresh();
        return 0;
    case TERM_ACT_NOISE:
        beep();
        return 0;
    case TERM_ACT_DELAY:
        if (value > 0) napms(value);
        return 0;
    case TERM_ACT_ROW:
    case TERM_ACT_SOUND:
    case TERM_ACT_REACT:
    case TERM_ACT_LEVEL:
        return 0;
    default:
        return 1;
    }
}

bool utf8_locale() {
    const char *codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

bool tty_open(std::string &error) {
    std::setlocale(LC_ALL, "");
    if (!utf8_locale() && !std::setlocale(LC_CTYPE, "C.UTF-8")) {
        error = "this terminal does not use UTF-8, and no UTF-8 locale is available";
        return false;
    }
    if (!tty_restore_save_modes() || !initscr()) {
        error = "the terminal cannot be used";
        return false;
    }
    tty_restore_prepare();
    curses_active = true;
    std::atexit(tty_shutdown);
    quit_hook = on_quit;
    fatal_error_hook = on_quit;
    show_note_hook = on_note;

    if (COLS < MIN_COLS || LINES < MIN_ROWS) {
        char text[160];
        std::snprintf(text, sizeof(text),
                      "the terminal is %dx%d; the game needs at least 80 columns and 24 rows", COLS, LINES);
        tty_shutdown();
        error = text;
        return false;
    }
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(50);
    tty_keys_init();
    setup_colours();

    int width = COLS > 255 ? 255 : COLS;
    int height = LINES > 255 ? 255 : LINES;
    term_open(&main_term, width, height, 1024);
    main_term.on_text = on_text;
    main_term.on_wipe = on_wipe;
    main_term.on_picture = on_picture;
    main_term.on_cursor = on_cursor;
    main_term.on_action = on_action;
    main_term.blank_attr = TERM_WHITE;
    term_list[0] = &main_term;
    Term_make_current(&main_term);
    return true;
}
