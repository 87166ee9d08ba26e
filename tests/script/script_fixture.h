// A script state for a test: the scripts of a fixture folder, or a scripts folder the test writes
// itself; the state is closed and the folder put back when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "term/key_fixture.h"

struct script_test : ::testing::Test {
    key_terminal screen;  // where script errors are shown
    std::string folder;  // a folder of the test's own, when it writes its scripts

    void SetUp() override;
    void TearDown() override;

    // Starts the state on the fixture's hook scripts.
    void start_on_fixture();
    // Starts the state on a folder holding only an init.lua with this text (none when null).
    void start_with(const char *init_text);

    // Runs a text in the state; the message of its error, or "" when it ran.
    std::string run(const char *text);
    // The value of a Lua expression as a number, and as a text.
    double number(const char *expression);
    std::string text(const char *expression);
};
