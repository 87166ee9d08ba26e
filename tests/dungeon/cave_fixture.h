// A small level for the grid tests: granite all round, info records with one look per terrain,
// and object and monster lists; every global it touches is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "data/lent_tables.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "monster/monster.h"
#include "object/object.h"
#include "player/player.h"
#include "term/options.h"

struct cave_test : ::testing::Test {
    static constexpr int OBJECTS = 16;
    static constexpr int MONSTERS = 8;
    static constexpr int TERRAINS = 64;
    static constexpr int KINDS = 6;
    static constexpr int RACES = 4;
    static constexpr int FLAVORS = 3;

    lent_tables lent;
    info_limits test_limits{};
    terrain_type terrains[TERRAINS]{};
    object_kind kinds[KINDS]{};
    monster_race races[RACES]{};
    flavor_type flavors[FLAVORS]{};
    object_type objects[OBJECTS]{};
    monster_type monsters[MONSTERS]{};
    char names[64] = {};

    void SetUp() override;
    void TearDown() override;

    // Fills the rectangle with terrain (set_terrain keeps GRID_WALL in step) and the given flags.
    static void fill(int y1, int x1, int y2, int x2, int terrain, uint8_t flags = 0);
    // A room of floor inside granite: the floor and its wall ring carry GRID_ROOM, and GRID_GLOW when lit.
    static void room(int y1, int x1, int y2, int x2, bool lit);
    static void place_player(int y, int x);
    int add_object(int y, int x, int k_idx);
    int add_monster(int y, int x, int r_idx, bool visible);
    static void set_option(int index, bool on) { op_ptr->opt[index] = on; }
};
