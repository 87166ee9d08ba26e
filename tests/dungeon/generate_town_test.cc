// The town: one layout per character, rebuilt the same on every visit, whatever the time of day.
#include <gtest/gtest.h>

#include <string>

#include "data/game_state.h"
#include "dungeon/cave.h"
#include "dungeon/generate.h"
#include "dungeon/generate_fixture.h"
#include "player/player.h"

namespace {

struct Town : generate_test {
    // The town's terrain, row by row, with the player's grid marked.
    static std::string layout() {
        std::string s;
        for (int y = 0; y < TOWN_ROWS; ++y) {
            for (int x = 0; x < TOWN_COLS; ++x) s += static_cast<char>(grid_terrain[y][x]);
        }
        s += std::to_string(player.py) + "," + std::to_string(player.px);
        return s;
    }
};

TEST_F(Town, SameOnEveryVisitDifferentForAnotherSeed) {
    generate(0, 1);
    std::string first = layout();

    game_turn = 60000;  // night, and another state of the game's own generator
    generate(0, 777);
    EXPECT_EQ(first, layout());

    town_seed = 54321;
    generate(0, 1);
    EXPECT_NE(first, layout());
}

TEST_F(Town, StoresStairAndWalls) {
    for (uint32_t seed : {1u, 2u, 3u, 0xdeadbeefu}) {
        town_seed = seed;
        generate(0, seed);
        SCOPED_TRACE(seed);
        int entrances[8] = {};
        for (int y = 0; y < DUNGEON_ROWS; ++y) {
            for (int x = 0; x < DUNGEON_COLS; ++x) {
                int t = grid_terrain[y][x];
                if (t >= TERRAIN_SHOP_FIRST && t <= TERRAIN_SHOP_LAST) ++entrances[t - TERRAIN_SHOP_FIRST];
                bool inside = y >= 1 && y <= TOWN_ROWS - 2 && x >= 1 && x <= TOWN_COLS - 2;
                if (!inside) {
                    ASSERT_EQ(t, TERRAIN_PERMANENT_SOLID) << y << "," << x;
                }
            }
        }
        for (int n : entrances) EXPECT_EQ(n, 1);
        EXPECT_EQ(grid_terrain[player.py][player.px], TERRAIN_DOWN_STAIR);
        EXPECT_EQ(grid_monster[player.py][player.px], -1);
        EXPECT_EQ(level_feeling, 0);
        EXPECT_TRUE(level_exists);
    }
}

}  // namespace
