// The window settings: defaults, what a file overrides, what it cannot, and the way back.
#include "platform/linux/window_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

// Settings files kept in memory, by path, in place of the GTK module's key files.
struct ws_settings {
    // Group name, then key, then value. Numbers are held as text too and are parsed on each read,
    // so a test can store a bad one.
    std::map<std::string, std::map<std::string, std::string>> groups;
};

namespace {

// Handles never point in here: fake_read copies an entry out and fake_write copies one back, so a
// change made through a handle shows up only after a write.
std::map<std::string, ws_settings> files;

// A path that isn't in the map gives empty settings, not null, so every later lookup fails and the
// defaults stand. The caller owns the copy and gives it back through fake_free.
ws_settings *fake_read(const char *path) {
    auto found = files.find(path);
    return new ws_settings(found == files.end() ? ws_settings{} : found->second);
}

// Uses find, not [], so that a lookup never adds a group or key to the settings. The pointer
// refers into s and dies with it.
const std::string *fake_value(ws_settings *s, const char *group, const char *key) {
    auto g = s->groups.find(group);
    if (g == s->groups.end()) return nullptr;
    auto k = g->second.find(key);
    return k == g->second.end() ? nullptr : &k->second;
}

bool fake_int(ws_settings *s, const char *group, const char *key, int *value) {
    const std::string *v = fake_value(s, group, key);
    // Empty text has to be refused here: strtol would consume nothing and leave end on the
    // terminator, which the check below would accept as 0.
    if (!v || v->empty()) return false;
    char *end;
    long n = std::strtol(v->c_str(), &end, 10);
    // The whole text must be a number. For "abc", strtol stops at the 'a', so the call fails and
    // *value keeps what the caller had.
    if (*end) return false;
    *value = static_cast<int>(n);
    return true;
}

bool fake_text(ws_settings *s, const char *group, const char *key, char *text, size_t size) {
    const std::string *v = fake_value(s, group, key);
    // The size includes the terminator, so the longest text that fits has size - 1 characters.
    // Longer text is refused, not cut, and this check is what bounds the strcpy.
    if (!v || v->size() >= size) return false;
    std::strcpy(text, v->c_str());
    return true;
}

void fake_set_int(ws_settings *s, const char *group, const char *key, int value) {
    s->groups[group][key] = std::to_string(value);
}

void fake_set_text(ws_settings *s, const char *group, const char *key, const char *text) { s->groups[group][key] = text; }

bool fake_write(ws_settings *s, const char *path) {
    // Replaces the whole stored file. Keys the writer doesn't know survive only if its handle was
    // first read from the same path.
    files[path] = *s;
    return true;
}

void fake_free(ws_settings *s) { delete s; }

window_system fake_system() {
    window_system ws{};
    ws.version = WINDOW_SYSTEM_VERSION;
    ws.settings_read = fake_read;
    ws.settings_int = fake_int;
    ws.settings_text = fake_text;
    ws.settings_set_int = fake_set_int;
    ws.settings_set_text = fake_set_text;
    ws.settings_write = fake_write;
    ws.settings_free = fake_free;
    return ws;
}

class WindowSettings : public ::testing::Test {
protected:
    window_system ws = fake_system();
    window_settings defaults = default_window_settings("Test Mono");
    // The map is shared by all tests in the process, so without this a later test would read what
    // an earlier one stored under the same path.
    void TearDown() override { files.clear(); }
};

}  // namespace

TEST_F(WindowSettings, NoFileGivesTheDefaults) {
    window_settings s = read_window_settings(ws, "/nowhere.ini", defaults);
    EXPECT_EQ(s.graphics, 2);
    EXPECT_FALSE(s.sound);
    EXPECT_STREQ(s.background_path, "backgrnd.bmp");
    EXPECT_TRUE(s.term[0].visible);
    EXPECT_EQ(s.term[0].x, 30);
    EXPECT_EQ(s.term[0].y, 20);
    // The other windows start hidden and cascade towards the top left: window 1 at 180,120, window
    // 2 at 150,100, window 5 at 60,40.
    for (int i = 1; i < TERM_COUNT; ++i) {
        EXPECT_FALSE(s.term[i].visible) << i;
        EXPECT_EQ(s.term[i].x, 210 - 30 * i) << i;
        EXPECT_EQ(s.term[i].y, 140 - 20 * i) << i;
    }
    for (const window_term_settings &t : s.term) {
        EXPECT_STREQ(t.font.family, "Test Mono");
        EXPECT_EQ(t.font.size, 15);
        EXPECT_EQ(t.tile_w, 8);
        EXPECT_EQ(t.tile_h, 15);
        EXPECT_EQ(t.cols, 80);
        EXPECT_EQ(t.rows, 24);
        EXPECT_TRUE(t.bizarre);
    }
}

TEST_F(WindowSettings, TheFileOverridesWhatItHoldsWithinRange) {
    auto &g = files["/s.ini"].groups;
    g["Velmire"] = {{"Sound", "1"}, {"Gamma", "300"}, {"Graphics", "7"}, {"BackGroundBitmap", "/p/wall.bmp"}};
    // Both NumCols and Visible ask for something the main window doesn't allow: fewer columns than
    // its minimum, and being hidden.
    g["Term-0"] = {{"NumCols", "50"}, {"NumRows", "30"}, {"Visible", "0"}};
    // Mixes good and bad values in one group to show that each key is judged alone. "abc" is no
    // number, while 0 rows and a tile height of 300 parse but are out of range, so these three
    // keep their defaults. A negative position is accepted.
    g["Term-3"] = {{"Visible", "1"}, {"NumCols", "40"}, {"NumRows", "0"}, {"Font", "IPAGothic"},
                   {"FontHgt", "20"}, {"TileWid", "abc"}, {"TileHgt", "300"}, {"PositionX", "-5"}};
    window_settings s = read_window_settings(ws, "/s.ini", defaults);
    EXPECT_TRUE(s.sound);
    EXPECT_EQ(s.gamma, 300);
    EXPECT_EQ(s.graphics, 2);  // no such mode
    EXPECT_STREQ(s.background_path, "/p/wall.bmp");
    EXPECT_EQ(s.term[0].cols, MAIN_MIN_COLS);  // the main window is never smaller
    EXPECT_EQ(s.term[0].rows, 30);
    EXPECT_TRUE(s.term[0].visible);
    const window_term_settings &t = s.term[3];
    EXPECT_TRUE(t.visible);
    EXPECT_EQ(t.cols, 40);
    EXPECT_EQ(t.rows, 24);
    EXPECT_STREQ(t.font.family, "IPAGothic");
    EXPECT_EQ(t.font.size, 20);
    EXPECT_EQ(t.tile_w, 8);
    EXPECT_EQ(t.tile_h, 15);
    EXPECT_EQ(t.x, -5);
}

TEST_F(WindowSettings, WhatIsWrittenReadsBackAndOtherKeysStay) {
    // A key the settings code has no field for. It can only last if the writer loads the existing
    // file before setting its own keys.
    files["/s.ini"].groups["Term-5"]["Comment"] = "kept";
    window_settings s = defaults;
    s.bigtile = s.force_roguelike = true;
    // The visibility, font family and size, tile, cell and position values all differ from the
    // defaults checked in the first test, so a key that was never written would read back as its
    // default and fail.
    s.term[5] = {true, true, false, {"DejaVu Sans Mono", 13, 700}, 3, 7, 14, 60, 20, 400, 300};
    ASSERT_TRUE(write_window_settings(ws, "/s.ini", s));
    window_settings back = read_window_settings(ws, "/s.ini", defaults);
    EXPECT_TRUE(back.bigtile);
    EXPECT_TRUE(back.force_roguelike);
    const window_term_settings &t = back.term[5];
    EXPECT_TRUE(t.visible);
    EXPECT_TRUE(t.maximised);
    EXPECT_FALSE(t.bizarre);
    EXPECT_STREQ(t.font.family, "DejaVu Sans Mono");
    EXPECT_EQ(t.font.size, 13);
    EXPECT_EQ(t.font.weight, 700);
    EXPECT_EQ(t.font_width, 3);
    EXPECT_EQ(t.tile_w, 7);
    EXPECT_EQ(t.tile_h, 14);
    EXPECT_EQ(t.cols, 60);
    EXPECT_EQ(t.rows, 20);
    EXPECT_EQ(t.x, 400);
    EXPECT_EQ(t.y, 300);
    EXPECT_EQ(files["/s.ini"].groups["Term-5"]["Comment"], "kept");
    // Looks at the stored text itself. A key renamed in both reader and writer would still pass
    // the round trip above, but it would fail here.
    EXPECT_EQ(files["/s.ini"].groups["Term-5"]["Visible"], "1");
}

TEST(WindowSettingsPath, FollowsTheConfigDirectory) {
    // Copies the value, since the pointer from getenv may not outlive the setenv calls below. An
    // empty optional keeps "unset" apart from "set to nothing".
    auto saved = [](const char *name) {
        const char *v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char *name, const std::optional<std::string> &v) {
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    };
    std::optional<std::string> config = saved("XDG_CONFIG_HOME"), home = saved("HOME");
    setenv("HOME", "/home/p", 1);
    setenv("XDG_CONFIG_HOME", "/x/conf", 1);
    EXPECT_EQ(window_settings_path(), "/x/conf/velmire/velmire.ini");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(window_settings_path(), "/home/p/.config/velmire/velmire.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(window_settings_path(), "/home/p/.config/velmire/velmire.ini");
    // The checks above are EXPECT, which carry on after a failure, so the environment is put back
    // for later tests either way.
    restore("XDG_CONFIG_HOME", config);
    restore("HOME", home);
}
