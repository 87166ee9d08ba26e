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
// The same keys as CREATION_KEYS, the name and two Returns, but in the headless front end's key
// text, where \r is written as a backslash and a letter. The two forms must be changed together,
// or the screens compared below will differ.
std::string creation_key_text() { return "naaa\\r" + CHARACTER_NAME + "\\r\\r"; }

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would go on.
#define NEED_DISPLAY(display) \
    if ((display).name.empty()) GTEST_SKIP() << "no X server for the window tests: " << (display).why

// Where the main window's text lies on the screen, in pixels: the corner of cell (0, 0), the size
// of a cell, and the number of cells.
struct cell_grid {
    int x = 0, y = 0, cell_w = 0, cell_h = 0, cols = 0, rows = 0;
};

// The front end writes these six numbers beside the screen text, in just this order. If there are
// none to read, the grid stays zero and the test's check of 80 columns fails.
cell_grid read_grid(const std::string &screen) {
    cell_grid g;
    std::istringstream(read_whole_file(screen + ".geometry")) >> g.x >> g.y >> g.cell_w >> g.cell_h >> g.cols >> g.rows;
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
            // Every byte before this one was ASCII, one byte to a cell, so col is a cell number
            // and not just a byte offset.
            if (c >= 0x80) return true;
            ++col;
            ++i;
        }
    }
    return false;
}

// Counts the pixels that are not pure black, so it relies on a black background. With x = 1 and
// cells 8 wide, column 3 starts at pixel 1 + 3 * 8 = 25.
int lit_pixels(const screenshot &shot, const cell_grid &g, int col, int row, int cells) {
    int lit = 0;
    for (int y = 0; y < g.cell_h; ++y)
        for (int x = 0; x < cells * g.cell_w; ++x)
            if (shot.pixel(g.x + col * g.cell_w + x, g.y + row * g.cell_h + y)) ++lit;
    return lit;
}

void write_text(const std::string &path, const std::string &text) {
    // The settings directory may not exist yet, and ofstream does not create directories.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(WindowFrontEnd, NewCharacterShowsWhatTheHeadlessFrontEndShows) {
    virtual_display display;
    NEED_DISPLAY(display);
    headless_game game;
    // The headless run's final screen is the reference that the window's text must equal in full.
    headless_result expected = game.run(creation_key_text());
    ASSERT_EQ(expected.status, 0) << expected.errors;

    window_game window(display, game.lib, game.dir + "/config", game.dir);
    std::string id = window.window(MAIN_TITLE);
    ASSERT_FALSE(id.empty()) << "no window titled " << MAIN_TITLE;
    EXPECT_NE(run_on(display, "xprop -id " + id + " _NET_WM_NAME").find("\"" + MAIN_TITLE + "\""), std::string::npos);
    // xdotool key sends to the focused window, so --sync waits for the focus to arrive before the
    // first key.
    run_on(display, "xdotool windowfocus --sync " + id);
    window.keys(CREATION_KEYS);
    window.type(CHARACTER_NAME);
    window.keys({"Return", "Return"});
    std::string shown;
    ASSERT_TRUE(window.wait_for_screen(expected.screen, shown)) << "expected:\n" << expected.screen << "shown:\n" << shown;

    screenshot shot = take_screenshot(display, game.dir + "/shot.xwd");
    // An empty screenshot reads as black everywhere, and the blank-line check at the end would
    // then pass without having seen anything.
    ASSERT_GT(shot.width, 0);
    cell_grid g = read_grid(window.screen);
    ASSERT_EQ(g.cols, 80);
    ASSERT_EQ(g.rows, 24);
    int row, col;
    ASSERT_TRUE(find_wide_character(shown, row, col));
    // A full-width character covers two cells, hence the 2.
    EXPECT_GT(lit_pixels(shot, g, col, row, 2), 0) << "row " << row << " column " << col;
    EXPECT_EQ(lit_pixels(shot, g, 0, 0, 1), 0);  // the blank message line stays background
}

TEST(WindowFrontEnd, SubWindowsShowThePackAndTheMessagesAndFollowTheGame) {
    virtual_display display;
    NEED_DISPLAY(display);
    headless_game game;
    // Term-1 keeps the pack alone, Term-2 the messages.
    write_text(game.lib + "/user/user.prf", "W:1:1:0\nW:1:2:0\nW:1:3:0\nW:1:6:0\nW:1:8:0\nW:2:6:1\n");
    // Both files must be in place before window_game starts the game, since the test changes no
    // settings while it runs.
    write_text(game.dir + "/config/velmire/velmire.ini",
               "[Term-1]\nVisible=1\nPositionX=700\nPositionY=40\nNumCols=50\nNumRows=8\n"
               "[Term-2]\nVisible=1\nPositionX=700\nPositionY=220\nNumCols=60\nNumRows=6\n");
    window_game window(display, game.lib, game.dir + "/config", game.dir);
    std::string id = window.window(MAIN_TITLE);
    ASSERT_FALSE(id.empty());
    EXPECT_FALSE(window.window("Term-1").empty());
    EXPECT_FALSE(window.window("Term-2").empty());
    run_on(display, "xdotool windowfocus --sync " + id);
    window.keys(CREATION_KEYS);
    window.type(CHARACTER_NAME);
    window.keys({"Return", "Return"});

    std::string pack = read_whole_file(window.screen + ".1");
    EXPECT_NE(pack.find(utf8(u8"a) 2服の 軽傷治癒の薬")), std::string::npos) << pack;
    // The second key's wait ends when the main screen changes; the sub-windows' files are read
    // after that. With one potion left, the count before its name disappears.
    window.keys({"q", "a"});  // drinks one of the two potions
    pack = read_whole_file(window.screen + ".1");
    std::string messages = read_whole_file(window.screen + ".2");
    EXPECT_NE(pack.find(utf8(u8"a) 軽傷治癒の薬")), std::string::npos) << pack;
    EXPECT_NE(messages.find(utf8(u8"まだ軽傷治癒の薬(a)を持っている。")), std::string::npos) << messages;
}

namespace {

// The group's lines of a settings file, as written.
std::string settings_group(const std::string &file, const std::string &group) {
    // Gives the header line as well, so each key in the result has a newline before it, which
    // setting() depends on.
    std::string text = read_whole_file(file), head = "[" + group + "]\n";
    size_t at = text.find(head);
    if (at == std::string::npos) return "";
    // The group ends before the next line that starts with '[', or at the end of the file.
    size_t end = text.find("\n[", at + head.size());
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

int setting(const std::string &group, const std::string &key) {
    // The newline and '=' make the whole key match, so "Wid" would not find "TileWid=". They are
    // also the 2 added to the key's length to reach the number.
    size_t at = group.find("\n" + key + "=");
    return at == std::string::npos ? -1 : std::atoi(group.c_str() + at + key.size() + 2);
}

}  // namespace

TEST(WindowFrontEnd, SettingsKeepAMovedResizedSubWindowAndItsFont) {
    virtual_display display;
    NEED_DISPLAY(display);
    const std::string font = "DejaVu Sans Mono";
    if (run_on(display, "fc-list ':family=" + font + "'").empty()) GTEST_SKIP() << font << " is not installed";
    headless_game game;
    std::string config = game.dir + "/config", file = config + "/velmire/velmire.ini";
    write_text(file, "[Term-1]\nVisible=1\nPositionX=700\nPositionY=40\nNumCols=50\nNumRows=8\n");
    {
        // The first game runs in a block of its own, so it is gone before its settings are
        // examined and a second one starts on them.
        window_game window(display, game.lib, config, game.dir);
        std::string main = window.window(MAIN_TITLE), sub = window.window("Term-1");
        ASSERT_FALSE(main.empty());
        ASSERT_FALSE(sub.empty());
        // 482 by 152 is chosen to hold whole cells plus 2 pixels each way: 60 * 8 + 2 and 10 * 15
        // + 2.
        run_on(display, "xdotool windowmove " + sub + " 600 500 windowsize " + sub + " 482 152");
        // The font chooser of Term-1, through the menu bar's keys.
        run_on(display, "xdotool windowfocus --sync " + main + " key alt+w sleep 0.3 key Down Right sleep 0.3 key f");
        std::string chooser = window.window(utf8(u8"Term-1 のフォント"));
        ASSERT_FALSE(chooser.empty());
        run_on(display, "xdotool windowfocus --sync " + chooser + " type --delay 20 '" + font + "'");
        // xdotool does not wait for the program to react to a key, so the pauses give the chooser
        // time to follow.
        run_on(display, "xdotool sleep 0.5 key Down sleep 0.3 key Return");
        run_on(display, "xdotool sleep 0.5 windowfocus --sync " + main + " key q");
        // The settings are read only after a normal exit, so the file is no longer being written.
        ASSERT_EQ(window.wait_exit(), 0);
    }
    std::string written = settings_group(file, "Term-1");
    for (const std::string &line : {std::string("PositionX=600"), std::string("PositionY=500"), "Font=" + font})
        EXPECT_NE(written.find(line + "\n"), std::string::npos) << line << " in\n" << written;
    // The resize left as many cells of 8 by 15 as fit; the new font then brought cells of its own.
    int cols = (482 - 2) / 8, rows = (152 - 2) / 15;
    // (482 - 2) / 8 = 60 columns and (152 - 2) / 15 = 10 rows. The new font must change the size
    // of the cells but not their number.
    EXPECT_EQ(setting(written, "NumCols"), cols) << written;
    EXPECT_EQ(setting(written, "NumRows"), rows) << written;
    int cell_w = setting(written, "TileWid"), cell_h = setting(written, "TileHgt");
    // A width still at 8 would mean that the chosen font never took effect, and the size check
    // further down would prove little.
    EXPECT_NE(cell_w, 8) << written;

    window_game again(display, game.lib, config, game.dir);
    std::string main = again.window(MAIN_TITLE), sub = again.window("Term-1");
    ASSERT_FALSE(sub.empty());
    std::string geometry = run_on(display, "xdotool getwindowgeometry " + sub);
    EXPECT_NE(geometry.find("Position: 600,500"), std::string::npos) << geometry;
    // The window must reopen at the size its new cells need. Cells of 10 by 20, for example, would
    // make it 602x202.
    std::string size = std::to_string(cols * cell_w + 2) + "x" + std::to_string(rows * cell_h + 2);
    EXPECT_NE(geometry.find("Geometry: " + size), std::string::npos) << geometry;
    run_on(display, "xdotool windowfocus --sync " + main + " key q");
    ASSERT_EQ(again.wait_exit(), 0);
    // A run that changes nothing must write the group back unchanged, so position and size do not
    // creep from one start to the next.
    EXPECT_EQ(settings_group(file, "Term-1"), written);
}

// Exit from the menu saves first; when that save fails the game goes on instead of ending with
// everything since the last save lost.
TEST(WindowFrontEnd, ExitStaysInTheGameWhenTheSaveFails) {
    virtual_display display;
    NEED_DISPLAY(display);
    headless_game game;
    std::string save = game.lib + "/save/" + CHARACTER_NAME;
    // The directory inside matters: an empty directory could simply be removed, but one with
    // content cannot be removed by a plain delete.
    fs::create_directories(save + ".new/inside");  // nothing can be written in its place

    window_game window(display, game.lib, game.dir + "/config", game.dir);
    std::string id = window.window(MAIN_TITLE);
    ASSERT_FALSE(id.empty());
    run_on(display, "xdotool windowfocus --sync " + id);
    window.keys(CREATION_KEYS);
    window.type(CHARACTER_NAME);
    window.keys({"Return", "y", "Return"});  // yes to the question about the file in the way
    run_on(display, "xdotool windowfocus --sync " + id + " key alt+f sleep 0.3 key x");
    // Here the timeout is the expected result, so this step takes the full three seconds. The game
    // is not collected, and pid stays valid for the second wait.
    EXPECT_EQ(window.wait_exit(3000), -1) << "the game ended without its save";
    std::string shown = read_whole_file(window.screen);
    // rfind from position 0 finds a match only at the very start, so the failure message must be
    // on the top line.
    EXPECT_EQ(shown.rfind(utf8(u8"ゲームをセーブしています... 失敗！"), 0), 0u) << shown;

    // With the obstacle gone, the same menu keys must save and end the game, which shows that the
    // failed attempt left it usable.
    fs::remove_all(save + ".new");
    run_on(display, "xdotool windowfocus --sync " + id + " key alt+f sleep 0.3 key x");
    EXPECT_EQ(window.wait_exit(), 0);
    EXPECT_TRUE(fs::exists(save));
}
