// The window-system layer under the window front end: top-level windows showing a grid of
// character cells, a menu bar, dialogs, sounds and a settings file, with events read one at a
// time. It lives in a module of its own (velmire-gtk.so, on GTK 3) that is opened only when the
// window front end is chosen, so this header names no type of the toolkit and the game's other
// start-ups never load it. Texts are UTF-8; positions and sizes of cells are in cells.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int WINDOW_SYSTEM_VERSION = 1;
constexpr char WINDOW_SYSTEM_MODULE[] = "velmire-gtk.so";
constexpr char WINDOW_SYSTEM_ENTRY[] = "velmire_window_system";  // const window_system *(int version)

struct ws_window;
struct ws_settings;

struct ws_colour {
    uint8_t r, g, b;
};

struct ws_font {
    char family[128];
    int size;    // pixels
    int weight;  // 100-1000; 0 for normal
};

struct ws_window_setup {
    int number;         // given back in the window's events
    const char *title;
    bool main;          // carries the menu bar; the others are tool windows
    int x, y;           // the frame's position
    int cols, rows, cell_w, cell_h, border;
    int min_cols, min_rows;
    ws_font font;
    bool maximised;
};

enum ws_event_kind : uint8_t {
    WS_KEY = 1,   // a key the input method let through
    WS_TEXT,      // text the input method composed
    WS_RESIZE,    // the cell area changed size
    WS_CLOSE,     // the close button
    WS_MINIMISE,
    WS_RESTORE,
    WS_ACTIVATE,  // the window took the focus
    WS_MENU,      // a menu item was chosen
};

struct ws_event {
    ws_event_kind kind;
    int window;
    uint8_t special;     // WS_KEY: a special_key, or 0 when `code` is the key's character
    unsigned modifiers;  // WS_KEY: KEY_MOD_ bits
    uint32_t code;       // WS_KEY: the character (a control character with Ctrl); WS_MENU: the item
    char text[64];       // WS_TEXT
    int width, height;   // WS_RESIZE: the cell area in pixels
};

enum ws_menu_kind : uint8_t { WS_ITEM, WS_CHECK, WS_SEPARATOR, WS_SUBMENU, WS_END };

// The menu bar as a list: a submenu's entries follow it up to its WS_END. Labels mark the
// mnemonic with "_".
struct ws_menu_entry {
    ws_menu_kind kind;
    int id;
    const char *label;
};

struct window_system {
    int version;

    // Opens the display; false with a reason when there is none.
    bool (*start)(char *error, size_t size);
    ws_window *(*open_window)(const ws_window_setup *setup);
    void (*close_window)(ws_window *w);
    void (*set_menu)(ws_window *w, const ws_menu_entry *entries, int n);
    void (*set_menu_state)(int id, bool enabled, bool checked);
    void (*show)(ws_window *w, bool shown);
    void (*raise)(ws_window *w);
    // Sets the grid and fits the window to it.
    void (*set_grid)(ws_window *w, int cols, int rows, int cell_w, int cell_h);
    void (*set_font)(ws_window *w, const ws_font *font);
    void (*placement)(ws_window *w, int *x, int *y, bool *maximised);
    // Where cell (0, 0) is on the screen.
    void (*grid_origin)(ws_window *w, int *x, int *y);

    // Drawing goes to the window's own picture of its cells and is shown by `present`.
    void (*clear)(ws_window *w, ws_colour c);
    void (*fill)(ws_window *w, int x, int y, int cells, ws_colour c);
    // Text in the box of `cells` cells from (x, y): centred, or from the box's left edge.
    void (*text)(ws_window *w, int x, int y, int cells, const char *text, ws_colour c, bool centred);
    void (*frame)(ws_window *w, int x, int y, int cells, ws_colour c);
    // Where the input method shows what is being composed.
    void (*input_spot)(ws_window *w, int x, int y);
    void (*present)();

    // Takes the next event; with `wait`, blocks until there is one.
    bool (*next_event)(ws_event *event, bool wait);
    // Waits while the windows keep painting; events that arrive are kept for next_event.
    void (*pause)(int ms);
    void (*beep)();

    bool (*choose_file)(ws_window *parent, const char *title, const char *dir, char *path, size_t size);
    bool (*choose_font)(ws_window *parent, const char *title, ws_font *font);
    void (*warn)(ws_window *parent, const char *title, const char *text);
    bool (*font_installed)(const char *family);
    // The cell that holds one half-width character of the font.
    void (*font_cell)(const ws_font *font, int *cell_w, int *cell_h);

    // Starts playing a sound file and returns at once.
    bool (*play)(const char *path);

    // A settings file of groups and keys; a missing or damaged file reads as empty.
    ws_settings *(*settings_read)(const char *path);
    bool (*settings_int)(ws_settings *s, const char *group, const char *key, int *value);
    bool (*settings_text)(ws_settings *s, const char *group, const char *key, char *text, size_t size);
    void (*settings_set_int)(ws_settings *s, const char *group, const char *key, int value);
    void (*settings_set_text)(ws_settings *s, const char *group, const char *key, const char *text);
    // Writes a new file beside the old one and renames it over; creates the directory.
    bool (*settings_write)(ws_settings *s, const char *path);
    void (*settings_free)(ws_settings *s);
};
