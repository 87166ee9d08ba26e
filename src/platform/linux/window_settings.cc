// The window front end's settings file: one group for the game-wide switches and one for each
// window ("Term-0" is the main window), every key with its default and the values it accepts.
#include "platform/linux/window_settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "foundation/strings.h"

namespace {

// Moves the window settings between a window_settings struct and a file of groups and keys,
// through the window_system function table it is handed. The key tables pair each key with a
// struct member, and both reading and writing loop over them, so one new row covers both
// directions. Reading starts from a copy of the defaults and replaces just what the file gives in
// range; writing loads the file again, sets the known keys in it and saves the result.
constexpr char MAIN_GROUP[] = "Velmire";

// A game-wide number: its key, the member it fills and the range accepted on reading, both ends
// included. The range is not applied on writing.
struct int_key {
    const char *key;
    int window_settings::*field;
    int low, high;
};

struct bool_key {
    const char *key;
    bool window_settings::*field;
};

constexpr int_key GAME_INTS[] = {
    {"Graphics", &window_settings::graphics, 0, 3},
    {"Gamma", &window_settings::gamma, 0, 1024},  // 256 is no change; far above it the series grows past any colour
};

constexpr bool_key GAME_BOOLS[] = {
    {"Bigtile", &window_settings::bigtile},
    {"Sound", &window_settings::sound},
    {"Fiddle", &window_settings::fiddle},
    {"Wizard", &window_settings::wizard},
    {"force_roguelike", &window_settings::force_roguelike},
    {"force_original", &window_settings::force_original},
    {"BackGround", &window_settings::background},
};

struct term_int_key {
    const char *key;
    int window_term_settings::*field;
    int low, high;
};

struct term_bool_key {
    const char *key;
    bool window_term_settings::*field;
};

constexpr term_int_key TERM_INTS[] = {
    {"FontWid", &window_term_settings::font_width, 0, 200},
    {"TileWid", &window_term_settings::tile_w, 1, 128},
    {"TileHgt", &window_term_settings::tile_h, 1, 128},
    {"NumCols", &window_term_settings::cols, 1, 255},
    {"NumRows", &window_term_settings::rows, 1, 255},
    {"PositionX", &window_term_settings::x, -32768, 32767},
    {"PositionY", &window_term_settings::y, -32768, 32767},
};

constexpr term_bool_key TERM_BOOLS[] = {
    {"Visible", &window_term_settings::visible},
    {"Maximized", &window_term_settings::maximised},
    {"Bizarre", &window_term_settings::bizarre},
};

// Limits for "FontHgt", in pixels. It is read apart from TERM_INTS because the size sits inside
// the nested font struct, which a pointer to a member of window_term_settings does not reach.
constexpr int FONT_SIZE_MIN = 4, FONT_SIZE_MAX = 200;

void term_group(char (&group)[16], int i) { std::snprintf(group, sizeof(group), "Term-%d", i); }

// Leaves value untouched when the key is missing or out of range, which is how the defaults
// survive. A "TileWid" of 0, for example, falls below the minimum of 1, so the 8 from
// default_window_settings stays.
bool read_int(const window_system &ws, ws_settings *file, const char *group, const char *key, int low, int high,
              int &value) {
    int v;
    if (!ws.settings_int(file, group, key, &v) || v < low || v > high) return false;
    value = v;
    return true;
}

// Switches are stored as numbers: 0 is off and any other number is on. A missing key keeps the
// value passed in.
void read_bool(const window_system &ws, ws_settings *file, const char *group, const char *key, bool &value) {
    int v;
    if (ws.settings_int(file, group, key, &v)) value = v != 0;
}

}  // namespace

window_settings default_window_settings(const char *font_family) {
    // The braces zero the whole struct, so each switch and number not set below starts as false or
    // 0.
    window_settings s{};
    s.graphics = 2;
    copy_bounded(s.background_path, "backgrnd.bmp", sizeof(s.background_path));
    for (int i = 0; i < TERM_COUNT; ++i) {
        window_term_settings &t = s.term[i];
        t.visible = i == 0;
        t.bizarre = true;
        copy_bounded(t.font.family, font_family, sizeof(t.font.family));
        t.font.size = 15;
        t.tile_w = 8;
        t.tile_h = 15;
        t.cols = 80;
        t.rows = 24;
        // The other windows step up and to the left as their number grows: window 1 starts at
        // (180, 120) and window 7 at (0, 0).
        t.x = i == 0 ? 30 : 210 - 30 * i;
        t.y = i == 0 ? 20 : 140 - 20 * i;
    }
    return s;
}

window_settings read_window_settings(const window_system &ws, const char *path, const window_settings &defaults) {
    window_settings s = defaults;
    ws_settings *file = ws.settings_read(path);
    for (const int_key &k : GAME_INTS) read_int(ws, file, MAIN_GROUP, k.key, k.low, k.high, s.*k.field);
    for (const bool_key &k : GAME_BOOLS) read_bool(ws, file, MAIN_GROUP, k.key, s.*k.field);
    // Shared by the bitmap path and the font families. The font reads pass the smaller size of the
    // family field, so a name too long for it is refused and the default stays.
    char text[sizeof(s.background_path)];
    if (ws.settings_text(file, MAIN_GROUP, "BackGroundBitmap", text, sizeof(text)) && text[0])
        copy_bounded(s.background_path, text, sizeof(s.background_path));
    for (int i = 0; i < TERM_COUNT; ++i) {
        char group[16];
        term_group(group, i);
        window_term_settings &t = s.term[i];
        for (const term_int_key &k : TERM_INTS) read_int(ws, file, group, k.key, k.low, k.high, t.*k.field);
        for (const term_bool_key &k : TERM_BOOLS) read_bool(ws, file, group, k.key, t.*k.field);
        read_int(ws, file, group, "FontHgt", FONT_SIZE_MIN, FONT_SIZE_MAX, t.font.size);
        read_int(ws, file, group, "FontWgt", 0, 1000, t.font.weight);
        if (ws.settings_text(file, group, "Font", text, sizeof(t.font.family)) && text[0])
            copy_bounded(t.font.family, text, sizeof(t.font.family));
    }
    window_term_settings &main = s.term[0];
    main.visible = true;  // the main window cannot be hidden
    // Runs after the keys are read because TERM_INTS accepts any grid from 1 by 1. A stored
    // "NumCols" of 40 passes the table's check and is raised to 80 here.
    if (main.cols < MAIN_MIN_COLS) main.cols = MAIN_MIN_COLS;
    if (main.rows < MAIN_MIN_ROWS) main.rows = MAIN_MIN_ROWS;
    ws.settings_free(file);
    return s;
}

bool write_window_settings(const window_system &ws, const char *path, const window_settings &s) {
    ws_settings *file = ws.settings_read(path);  // what else the file holds stays
    for (const int_key &k : GAME_INTS) ws.settings_set_int(file, MAIN_GROUP, k.key, s.*k.field);
    for (const bool_key &k : GAME_BOOLS) ws.settings_set_int(file, MAIN_GROUP, k.key, s.*k.field ? 1 : 0);
    ws.settings_set_text(file, MAIN_GROUP, "BackGroundBitmap", s.background_path);
    for (int i = 0; i < TERM_COUNT; ++i) {
        char group[16];
        term_group(group, i);
        const window_term_settings &t = s.term[i];
        for (const term_bool_key &k : TERM_BOOLS) ws.settings_set_int(file, group, k.key, t.*k.field ? 1 : 0);
        ws.settings_set_text(file, group, "Font", t.font.family);
        ws.settings_set_int(file, group, "FontHgt", t.font.size);
        ws.settings_set_int(file, group, "FontWgt", t.font.weight);
        for (const term_int_key &k : TERM_INTS) ws.settings_set_int(file, group, k.key, t.*k.field);
    }
    bool ok = ws.settings_write(file, path);
    // Freed whether or not the write succeeded, so the result is kept in ok first.
    ws.settings_free(file);
    return ok;
}

std::string window_settings_path() {
    const char *config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // Only an absolute path counts. A relative or empty XDG_CONFIG_HOME is passed over in favour
    // of the home directory.
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char *home = std::getenv("HOME");
        if (!home || !home[0]) {
            // Without a usable HOME, the user's entry in the password database gives the
            // directory, and /tmp serves when there is no entry.
            const passwd *pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : "/tmp";
        }
        base = std::string(home) + "/.config";
    }
    return base + "/velmire/velmire.ini";
}
