// A fixture level for the movement commands: the cave fixture with a terminal that answers prompts,
// messages that never wait, and helpers to read what was said.
#pragma once

#include <memory>
#include <string>

#include "dungeon/cave_fixture.h"
#include "term/key_fixture.h"

struct move_test : cave_test {
    std::unique_ptr<key_terminal> keys;

    void SetUp() override;
    void TearDown() override;

    // Marks every grid of the rectangle remembered.
    static void remember(int y1, int x1, int y2, int x2);
    // True when one of the recent messages holds the text.
    static bool said(const char *text);
    // The command with a direction given, as a keymap gives it.
    static void command(void (*cmd)(), int dir);
};
