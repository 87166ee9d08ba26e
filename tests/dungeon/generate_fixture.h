// Level generation tests: a loaded lib tree, a recording main terminal and a clean player and option set.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/report.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "object/object.h"
#include "player/player.h"
#include "player/sex.h"
#include "term/recording_frontend.h"

struct generate_test : ::testing::Test {
    recording_term *screen = nullptr;
    term *saved_main = nullptr;
    report_hook saved_fatal_hook = nullptr;
    player_race *saved_race = nullptr;  // birth points these into the loaded tree
    player_class *saved_class = nullptr;
    player_magic *saved_magic = nullptr;
    const player_sex *saved_sex = nullptr;
    std::string lib_in_use;
    std::vector<monster_type> monsters;
    std::vector<monster_lore> lore;
    std::vector<object_type> objects;

    // Loads a private copy of the lib tree (copied once per process and tree) with empty lists for it;
    // the tree is released again when the test ends.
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
