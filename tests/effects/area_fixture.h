// The effects level for the area and utility spells: ego items with names, a main terminal whose map
// panel shows a known part of the level, keys the test types, and the grids and monsters a spell left.
#pragma once

#include <string>

#include "effects/effects_fixture.h"

struct area_test : effects_test {
    static constexpr int EGOS = 128;
    ego_item_type ego_table[EGOS]{};
    char ego_names[512] = {};
    ego_item_type *saved_e_info = nullptr;
    char *saved_e_name = nullptr;

    void SetUp() override;
    void TearDown() override;

    // Keys handed to the game one at a time as it waits.
    static void keys(const std::string &typed);
    // The map panel of the main terminal starts at this row and column.
    static void panel_at(int row, int col);
    // The name object_desc gives the object, without prefix, in the mode.
    static std::string name_of(const object_type &o, int mode = 0);
    // Every message shown since the last call, oldest first, joined by " / ".
    static std::string said_since();
};
