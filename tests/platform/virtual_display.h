// A virtual X display for the window front end's tests: Xvfb on a free display number, started
// by the test and stopped with it, and the window game run on it with X's test tools.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct virtual_display {
    std::string name;  // ":N"; empty when no display could start
    std::string why;   // the reason, for the skip message
    pid_t pid = -1;

    virtual_display();
    ~virtual_display();
    virtual_display(const virtual_display &) = delete;
    virtual_display &operator=(const virtual_display &) = delete;
};

// Runs a shell command on the display and gives its standard output.
std::string run_on(const virtual_display &display, const std::string &command, int *status = nullptr);

// The game in its windows: --frontend=window on a lib tree, with its settings in config_home.
struct window_game {
    const virtual_display &display;
    std::string screen;  // where the front end writes the main window's text
    pid_t pid = -1;

    window_game(const virtual_display &display, const std::string &lib, const std::string &config_home,
                const std::string &dir);
    ~window_game();  // kills the game if it is still running
    window_game(const window_game &) = delete;
    window_game &operator=(const window_game &) = delete;

    // The X window with this exact title, once it is on screen; "" after the timeout.
    std::string window(const std::string &title, int timeout_ms = 20000) const;
    // Types xdotool key names one by one into the focused window, each once the game has
    // taken the one before.
    void keys(const std::vector<std::string> &names) const;
    void type(const std::string &text) const;
    // Waits until the screen text is this; false with the last text after the timeout.
    bool wait_for_screen(const std::string &expected, std::string &last, int timeout_ms = 30000) const;
    // Waits for the program to end; its exit status, or -1 after the timeout.
    int wait_exit(int timeout_ms = 20000);
};

struct screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // three bytes a pixel, rows top to bottom

    uint32_t pixel(int x, int y) const;  // 0xRRGGBB
};

// The whole screen, through xwd; empty when it cannot be taken.
screenshot take_screenshot(const virtual_display &display, const std::string &path);

