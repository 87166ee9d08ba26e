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

// Opens the headless front end; it never fails.
void headless_open(const headless_settings &settings);

// Writes the headless screen file now (also done when the keys run out and at quit).
void headless_write_screen();
