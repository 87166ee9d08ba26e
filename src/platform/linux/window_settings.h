// The window front end's settings: the game-wide switches and each of the eight windows' place,
// size and font, kept in $XDG_CONFIG_HOME/velmire/velmire.ini between runs.
#pragma once

#include <string>

#include "platform/linux/window_system.h"
#include "term/term.h"

struct window_term_settings {
    bool visible, maximised, bizarre;
    ws_font font;    // "Font", "FontHgt" (pixels), "FontWgt"
    int font_width;  // "FontWid": kept for the file; the fonts here have their own widths
    int tile_w, tile_h, cols, rows, x, y;
};

struct window_settings {
    int graphics, gamma;
    bool bigtile, sound, fiddle, wizard, force_roguelike, force_original, background;
    char background_path[1024];  // a relative path is in the graphics directory
    window_term_settings term[TERM_COUNT];
};

// The smallest main window the game plays in.
constexpr int MAIN_MIN_COLS = 80, MAIN_MIN_ROWS = 24;

// The defaults, with the given font family.
window_settings default_window_settings(const char *font_family);
// The defaults overridden by what the file holds; values out of range keep their defaults.
window_settings read_window_settings(const window_system &ws, const char *path, const window_settings &defaults);
bool write_window_settings(const window_system &ws, const char *path, const window_settings &s);
// $XDG_CONFIG_HOME/velmire/velmire.ini, or ~/.config/velmire/velmire.ini.
std::string window_settings_path();
