// Dungeon levels over many seeds and depths: what every level must hold, whatever the draws.
#include <gtest/gtest.h>

#include <string>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/gen_workspace.h"
#include "dungeon/generate.h"
#include "dungeon/generate_fixture.h"
#include "dungeon/quest.h"
#include "player/player.h"

namespace {

// Generates levels over a spread of depths and seeds and tests each finished one against rules
// that hold whatever was drawn. check_dungeon_level reads the global grids, the player's position
// and the room list in gen_work, so it has to run right after generate and before the next level
// replaces them. It first scans the grids for walls, border and stairs, then checks the start
// position, then walks the rooms and compares vaults with their plans. The table below gives the
// least depth for a room type used as index, so type 8 needs depth 10; slot 0 belongs to no type.
constexpr int least_depth[ROOM_TYPES + 1] = {0, 1, 1, 3, 3, 5, 5, 5, 10};

// Checks one finished dungeon level; the messages name the seed and depth.
void check_dungeon_level(int depth, uint32_t seed) {
    SCOPED_TRACE("depth " + std::to_string(depth) + " seed " + std::to_string(seed));
    bool quest = is_quest_level(depth);
    // Quest levels and levels from depth 127 on must offer no way down, so the stair counts below
    // are split on this.
    bool only_up = quest || depth >= 127;

    int down = 0, up = 0;
    for (int y = 0; y < DUNGEON_ROWS; ++y) {
        for (int x = 0; x < DUNGEON_COLS; ++x) {
            int t = grid_terrain[y][x];
            // The flag and the terrain number must agree in both directions: closed doors and
            // higher numbers block, lower ones such as open doors do not.
            ASSERT_EQ((grid_flags[y][x] & GRID_WALL) != 0, t >= TERRAIN_CLOSED_DOOR) << y << "," << x;
            if (!in_bounds_fully(y, x)) {
                ASSERT_EQ(t, TERRAIN_PERMANENT_SOLID) << "border " << y << "," << x;
            }
            down += t == TERRAIN_DOWN_STAIR;
            up += t == TERRAIN_UP_STAIR;
        }
    }
    if (only_up) {
        EXPECT_EQ(down, 0);
        // A level without stairs down must make up for it with at least four up; other levels need
        // three down and one up.
        EXPECT_GE(up, 4);
    } else {
        EXPECT_GE(down, 3);
        EXPECT_GE(up, 1);
    }

    // Fatal, because the position is used as an array index in the next lines.
    ASSERT_TRUE(in_bounds_fully(player.py, player.px));
    EXPECT_EQ(grid_monster[player.py][player.px], -1);
    EXPECT_EQ(grid_terrain[player.py][player.px], TERRAIN_FLOOR);
    EXPECT_FALSE(grid_flags[player.py][player.px] & GRID_VAULT);

    EXPECT_GT(gen_work.room_count, 0);
    // A quest level must not be a destroyed one.
    if (gen_work.destroyed) {
        EXPECT_FALSE(quest);
    }
    int packed = 0;
    for (int i = 0; i < gen_work.room_count; ++i) {
        const room_entry &room = gen_work.rooms[i];
        // Both bounds are fatal, since the type indexes least_depth right after them.
        ASSERT_GE(room.type, ROOM_SIMPLE);
        ASSERT_LE(room.type, ROOM_TYPES);
        EXPECT_GE(depth, least_depth[room.type]) << "room type " << int(room.type);
        if (gen_work.destroyed) {
            EXPECT_EQ(room.type, ROOM_SIMPLE);
        }
        // Nests and pits are counted together, because a level may hold one of either and not one
        // of each.
        packed += room.type == ROOM_NEST || room.type == ROOM_PIT;

        // On a destroyed level the recorded rectangles are not required to keep their room flags.
        // Elsewhere both corners belong to the rectangle, so the loops include y2 and x2.
        if (!gen_work.destroyed) {
            for (int r = 0; r < room.rect_count; ++r) {
                const grid_rect &g = room.rects[r];
                for (int y = g.y1; y <= g.y2; ++y) {
                    for (int x = g.x1; x <= g.x2; ++x) {
                        ASSERT_TRUE(grid_flags[y][x] & GRID_ROOM) << "room grid " << y << "," << x;
                    }
                }
            }
        }
        // The vault types are the highest numbers, and just these have a plan to compare with.
        if (room.type < ROOM_LESSER_VAULT) continue;

        // The plan's grids carry the vault flags; its permanent and granite walls stand as drawn,
        // the granite only cut by mineral veins.
        const vault_plan &plan = vault_info[room.plan];
        ASSERT_EQ(plan.kind, room.type);
        const char *t = vault_text + plan.text;
        // The same rounding as when the plan was stamped: with height 5 and centre row 27 the top
        // is 27 - 2 = 25, and the plan covers rows 25 to 29.
        int top = room.centre.y - plan.height / 2, left = room.centre.x - plan.width / 2;
        for (int i2 = 0; i2 < plan.height; ++i2) {
            for (int j = 0; j < plan.width; ++j) {
                char c = t[i2 * plan.width + j];
                int y = top + i2, x = left + j;
                if (c == ' ') continue;
                ASSERT_TRUE(in_bounds(y, x)) << vault_name + plan.name;
                // A plan may touch the outermost grids, but there the level's solid border wins
                // over what the plan drew, as checked in the scan above.
                if (!in_bounds_fully(y, x)) continue;
                ASSERT_EQ(grid_flags[y][x] & (GRID_ROOM | GRID_VAULT), GRID_ROOM | GRID_VAULT)
                    << vault_name + plan.name << " " << i2 << "," << j;
                int terrain = grid_terrain[y][x];
                // The vein terrains are numbered in one run, so a range test covers them.
                bool vein = terrain >= TERRAIN_MAGMA && terrain <= TERRAIN_QUARTZ_TREASURE;
                if (c == 'X') {
                    EXPECT_EQ(terrain, TERRAIN_PERMANENT_INNER);
                } else if (c == '#') {
                    // Outer granite, '%', is not checked here, because tunnels may pierce it.
                    EXPECT_TRUE(terrain == TERRAIN_GRANITE_INNER || vein) << terrain;
                }
            }
        }
    }
    EXPECT_LE(packed, 1);
}

struct DungeonLevels : generate_test {};

TEST_F(DungeonLevels, EveryLevelHoldsWhatItMust) {
    // The list takes in the depths where room types begin (1, 3, 5 and 10), the two quest levels
    // 99 and 100 set by the fixture, and 127, from where no stairs lead down.
    const int depths[] = {1, 2, 3, 5, 7, 10, 15, 22, 30, 41, 50, 63, 75, 88, 98, 99, 100, 110, 127};
    for (int depth : depths) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            // The failure text shows the small loop seed and not this one. To rebuild a level,
            // work it out again: seed 2 at depth 30 is 2 * 7919 + 30 = 15868.
            generate(depth, seed * 7919 + depth);
            ASSERT_TRUE(level_exists);
            check_dungeon_level(depth, seed);
            // A fatal check inside the helper ends just the helper, so the test has to stop itself
            // here.
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(DungeonLevels, FixtureContentBuildsLevelsToo) {
    // SetUp has loaded the other tree by now; this exchanges it for the fixture's and gives the
    // lists new sizes.
    use_lib(VELMIRE_FIXTURE_LIB);
    for (int depth : {1, 12, 40, 99}) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            generate(depth, seed);
            check_dungeon_level(depth, seed);
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(DungeonLevels, SameSeedSameLevel) {
    generate(30, 99);
    std::string first(reinterpret_cast<const char *>(grid_terrain), sizeof(grid_terrain));
    // The terrain does not show where the player starts, so the position is kept and compared
    // separately.
    int py = player.py, px = player.px;
    generate(30, 99);
    EXPECT_EQ(first, std::string(reinterpret_cast<const char *>(grid_terrain), sizeof(grid_terrain)));
    EXPECT_EQ(py, player.py);
    EXPECT_EQ(px, player.px);
    // The next seed must give other terrain, or the equality above would also hold for a generator
    // that ignores its seed.
    generate(30, 100);
    EXPECT_NE(first, std::string(reinterpret_cast<const char *>(grid_terrain), sizeof(grid_terrain)));
}

}  // namespace
