// Level generation tests: a loaded lib tree, a recording main terminal and a clean player and option set.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "term/recording_frontend.h"

struct generate_test : ::testing::Test {
    recording_term *screen = nullptr;
    term *saved_main = nullptr;

    // Loads a private copy of the lib tree (once per process and tree) and resets the game state.
    void use_lib(const char *lib);
    void SetUp() override;
    void TearDown() override;

    // Builds the level at the depth from the seed.
    static void generate(int depth, uint32_t seed);
    // The top row of the main terminal: the latest message.
    static std::string message_line();
};

// What fatal_error was called with, thrown so that the test goes on.
struct fatal_called {
    std::string text;
};
