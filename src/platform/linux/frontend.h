// The Linux front ends: each opens the main terminal and supplies its hooks and report hooks.
#pragma once

#include <cstdint>
#include <string>

struct headless_settings {
    std::string keys;         // key codes still to type, in order
    std::string screen_path;  // where the screen goes when the keys run out
    int width = 80, height = 24;
};

// Opens the terminal front end on ncursesw; false with a reason when the terminal cannot be used.
bool tty_open(std::string &error);

// Opens the window front end: the eight terminals in windows of their own, through the GTK module.
// False with a reason when the module or the display cannot be opened. A test gives a file to
// find the main window's text in each time the game waits for a key.
bool window_open(const std::string &test_screen, std::string &error);

// Opens the headless front end; it never fails.
void headless_open(const headless_settings &settings);

// Writes the headless screen file now (also done when the keys run out and at quit); false, with a
// note on standard error, when it cannot be written; the front end then ends with status 1.
bool headless_write_screen();
