// The window front end on a virtual display: keys typed through the X test extension, the
// windows' text read back through their terminals, their pixels through a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/headless_run.h"
#include "platform/virtual_display.h"

namespace fs = std::filesystem;

namespace {

const std::string MAIN_TITLE = utf8(u8"日本語版 Velmire");

// A new character made with the keys the headless tests use, named in Japanese.
const std::vector<std::string> CREATION_KEYS = {"n", "a", "a", "a", "Return"};
const std::string CHARACTER_NAME = utf8(u8"テスト");
std::string creation_key_text() { return "naaa\\r" + CHARACTER_NAME + "\\r\\r"; }

#define NEED_DISPLAY(display) \
    if ((display).name.empty()) GTEST_SKIP() << "no X server for the window tests: " << (display).why

struct cell_grid {
    int x = 0, y = 0, cell_w = 0, cell_h = 0, cols = 0, rows = 0;
};

cell_grid read_grid(const std::string &screen) {
    cell_grid g;
    std::istringstream(read_file(screen + ".geometry")) >> g.x >> g.y >> g.cell_w >> g.cell_h >> g.cols >> g.rows;
    return g;
}

// The first character of the text that is not ASCII: its row and its first cell.
bool find_wide_character(const std::string &screen, int &row, int &col) {
    std::istringstream lines(screen);
    row = 0;
    for (std::string line; std::getline(lines, line); ++row) {
        col = 0;
        for (size_t i = 0; i < line.size();) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            if (c >= 0x80) return true;
            ++col;
            ++i;
        }
    }
    return false;
}

int lit_pixels(const screenshot &shot, const cell_grid &g, int col, int row, int cells) {
    int lit = 0;
    for (int y = 0; y < g.cell_h; ++y)
        for (int x = 0; x < cells * g.cell_w; ++x)
            if (shot.pixel(g.x + col * g.cell_w + x, g.y + row * g.cell_h + y)) ++lit;
    return lit;
}

void write_text(const std::string &path, const std::string &text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(WindowFrontEnd, NewCharacterShowsWhatTheHeadlessFrontEndShows) {
    virtual_display display;
    NEED_DISPLAY(display);
    headless_game game;
    headless_result expected = game.run(creation_key_text());
    ASSERT_EQ(expected.status, 0) << expected.errors;

    window_game window(display, game.lib, game.dir + "/config", game.dir);
    std::string id = window.window(MAIN_TITLE);
    ASSERT_FALSE(id.empty()) << "no window titled " << MAIN_TITLE;
    EXPECT_NE(run_on(display, "xprop -id " + id + " _NET_WM_NAME").find("\"" + MAIN_TITLE + "\""), std::string::npos);
    run_on(display, "xdotool windowfocus --sync " + id);
    window.keys(CREATION_KEYS);
    window.type(CHARACTER_NAME);
    window.keys({"Return", "Return"});
    std::string shown;
    ASSERT_TRUE(window.wait_for_screen(expected.screen, shown)) << "expected:\n" << expected.screen << "shown:\n" << shown;

    screenshot shot = take_screenshot(display, game.dir + "/shot.xwd");
    ASSERT_GT(shot.width, 0);
    cell_grid g = read_grid(window.screen);
    ASSERT_EQ(g.cols, 80);
    ASSERT_EQ(g.rows, 24);
    int row, col;
    ASSERT_TRUE(find_wide_character(shown, row, col));
    EXPECT_GT(lit_pixels(shot, g, col, row, 2), 0) << "row " << row << " column " << col;
    EXPECT_EQ(lit_pixels(shot, g, 0, 0, 1), 0);  // the blank message line stays background
}
