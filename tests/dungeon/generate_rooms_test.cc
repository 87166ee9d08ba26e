// Rooms, vault plans and the rebuilding loop: what each piece lays down, the cheat messages,
// and the bounds that turn impossible content into a clear message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/alloc.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/gen_workspace.h"
#include "dungeon/generate.h"
#include "dungeon/generate_fixture.h"
#include "foundation/random.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "player/player.h"
#include "term/options.h"
#include "term/term.h"

namespace {

// Builds single rooms, vault plans and tunnels on a level of solid granite, then whole levels
// through the rebuilding loop, and compares the grids, the level rating and the top message row
// with what was asked for. Rooms swaps in the small fixture tree and seeds the generator, and its
// tests call granite_level again whenever they need an empty level. AutoScum replays generations
// by hand with the option off and expects the loop to end on the same terrain. ContentVaults
// stamps the plans of the tree that the base set-up loads. Tests that alter loaded records put
// them back before they end.
struct Rooms : generate_test {
    void SetUp() override {
        generate_test::SetUp();
        // The base set-up has already loaded another tree; this replaces it, so it has to come
        // before anything that reads races, vaults or limits.
        use_lib(VELMIRE_FIXTURE_LIB);
        state_index = 0;
        Rand_start_normal(4242);
        granite_level(12);
    }
    // Gives room_build a blank level: the arrays are wiped, then filled with granite, and the
    // workspace is reset so that no blocks are taken, no rooms are counted and no nest or pit is
    // recorded. The rating restarts at zero, so a later check sees just what was built since.
    static void granite_level(int depth) {
        player.depth = static_cast<int16_t>(depth);
        wipe_grid_arrays();
        fill_rect(0, 0, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, TERRAIN_GRANITE);
        gen_work = {};
        level_rating = 0;
    }
    static bool has(const std::string &text, const char *part) { return text.find(part) != std::string::npos; }
};

TEST_F(Rooms, CheatRoomNamesVaultsNestsPitsAndDestruction) {
    // The fixture's only dungeon race is unique; made common and given a theme's symbol, it fills the rooms.
    monster_race saved = mr_info[2];
    // Clearing the unique flag lets this one race fill a nest or pit. Its symbol then picks the
    // theme: 'j' gives the jelly nest, 'o' the orc pit.
    mr_info[2].flags1 &= ~RF1_UNIQUE;
    op_ptr->opt[OPT_cheat_room] = true;

    EXPECT_TRUE(room_build(2, 4, ROOM_LESSER_VAULT));
    EXPECT_TRUE(has(message_line(), "Lesser vault (Tiny Cross)")) << message_line();
    EXPECT_TRUE(room_build(2, 12, ROOM_GREATER_VAULT));
    EXPECT_TRUE(has(message_line(), "Greater vault (Cistern)")) << message_line();
    mr_info[2].d_char = 'j';
    EXPECT_TRUE(room_build(0, 1, ROOM_NEST));
    EXPECT_TRUE(has(message_line(), "モンスター部屋(ゼリー)")) << message_line();
    EXPECT_FALSE(room_build(5, 1, ROOM_PIT));  // a level holds one nest or pit
    // The rating adds up over the level: the three rooms that were built give 25, and the refused
    // pit adds nothing.
    EXPECT_EQ(level_rating, 5 + 10 + 10);

    // A fresh level is needed here, since the nest above has used up the one place for a nest or
    // pit.
    granite_level(12);
    mr_info[2].d_char = 'o';
    EXPECT_TRUE(room_build(3, 8, ROOM_PIT));
    EXPECT_TRUE(has(message_line(), "オークの巣")) << message_line();
    destroy_level();
    EXPECT_TRUE(has(message_line(), "破壊された階")) << message_line();

    op_ptr->opt[OPT_cheat_room] = false;
    granite_level(12);
    // Clears the last cheat message, so that 80 blanks at the end prove that none of the three
    // calls below wrote one.
    Term_erase_span(0, 0, 255);
    // The results are ignored, because this part checks silence and not whether the rooms fit.
    room_build(2, 4, ROOM_LESSER_VAULT);
    room_build(0, 13, ROOM_PIT);
    destroy_level();
    EXPECT_EQ(message_line(), std::string(80, ' '));
    mr_info[2] = saved;
}

TEST_F(Rooms, NestWithoutRacesStaysEmptyAndSilent) {
    op_ptr->opt[OPT_cheat_room] = true;
    EXPECT_TRUE(room_build(2, 4, ROOM_NEST));  // the room stands, but no race fits the theme
    EXPECT_EQ(level_rating, 0);
    EXPECT_FALSE(has(message_line(), "モンスター部屋"));
    // The place for a nest or pit is used up even though no monster moved in.
    EXPECT_TRUE(gen_work.crowded);
}

TEST_F(Rooms, RoomsKeepToTheirDepthsAndBlocks) {
    // Depth limits are tried on both sides: a greater vault is refused at 9 and built at 10. The
    // last rows have a sufficient depth but a position off the block grid. A simple room at column
    // 4 takes columns 3 to 5, so column 0 would need column -1 and column 17 would need column 18.
    struct {
        int depth, block_row, block_col, type;
        bool built;
    } cases[] = {
        {1, 2, 4, ROOM_SIMPLE, true},        {1, 2, 4, ROOM_OVERLAP, true},
        {2, 2, 4, ROOM_CROSS, false},        {3, 2, 4, ROOM_INNER, true},
        {4, 2, 4, ROOM_NEST, false},         {5, 2, 4, ROOM_LESSER_VAULT, true},
        {9, 2, 4, ROOM_GREATER_VAULT, false}, {10, 2, 4, ROOM_GREATER_VAULT, true},
        {10, 0, 4, ROOM_GREATER_VAULT, false},  // would reach above the block grid
        {10, 2, 0, ROOM_SIMPLE, false},         // would reach left of it
        {10, 5, 17, ROOM_SIMPLE, false},
        {10, 5, 4, ROOM_LESSER_VAULT, false},
    };
    for (const auto &c : cases) {
        // Each case starts from bare granite; otherwise blocks taken by an earlier case could
        // refuse a room that should fit.
        granite_level(c.depth);
        SCOPED_TRACE(std::to_string(c.type) + " at depth " + std::to_string(c.depth));
        EXPECT_EQ(room_build(c.block_row, c.block_col, c.type), c.built);
        // A refused room must not leave an entry behind.
        EXPECT_EQ(gen_work.room_count, c.built ? 1 : 0);
    }

    granite_level(20);
    ASSERT_TRUE(room_build(2, 4, ROOM_SIMPLE));
    // This room needs block columns 4 to 6, and the first one holds 3 to 5, so columns 4 and 5
    // clash.
    EXPECT_FALSE(room_build(2, 5, ROOM_SIMPLE));  // its blocks are taken
    EXPECT_EQ(gen_work.rooms[0].centre.y, 27);       // ((2 + 2 + 1) * 11) / 2
    EXPECT_EQ(gen_work.rooms[0].centre.x, 49);       // ((3 + 5 + 1) * 11) / 2
}

TEST_F(Rooms, VaultPlanCharacters) {
    const char map[] = "#%X+^. ";
    // The plan is 1 high and 7 wide, centred on (20, 40). Its top is 20 - 1/2 = 20 and its left is
    // 40 - 7/2 = 37, so the seven characters land on columns 37 to 43.
    build_vault_plan(20, 40, 1, 7, map);
    struct {
        int x, terrain;
    } cases[] = {
        {37, TERRAIN_GRANITE_INNER}, {38, TERRAIN_GRANITE_OUTER}, {39, TERRAIN_PERMANENT_INNER},
        {40, TERRAIN_SECRET_DOOR},   {41, TERRAIN_HIDDEN_TRAP},   {42, TERRAIN_FLOOR},
        {43, TERRAIN_GRANITE},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(grid_terrain[20][c.x], c.terrain) << c.x;
        // A space in a plan leaves the grid as it was: still plain granite and with neither flag.
        bool space = c.x == 43;
        EXPECT_EQ(grid_flags[20][c.x] & (GRID_ROOM | GRID_VAULT), space ? 0 : GRID_ROOM | GRID_VAULT) << c.x;
    }

    // "*" is an object three times in four, else a trap.
    std::string stars(40 * 25, '*');
    // Centred on (33, 99), 25 rows by 40 columns start at 33 - 12 = 21 and 99 - 20 = 79, which
    // gives the loop bounds below.
    build_vault_plan(33, 99, 25, 40, stars.c_str());
    int traps = 0;
    for (int y = 21; y < 46; ++y) {
        for (int x = 79; x < 119; ++x) traps += grid_terrain[y][x] == TERRAIN_HIDDEN_TRAP;
    }
    // Of 1000 stars about 250 should be traps. The standard deviation is near 14, so the bounds
    // lie about five deviations away on either side and still catch a wrong ratio such as one
    // half.
    EXPECT_GT(traps, 180);
    EXPECT_LT(traps, 320);
}

TEST_F(Rooms, PlanReachingPastTheLevelIsClipped) {
    std::string big(80 * 240, '#');
    // The plan starts at row 2 - 40 = -38 and column 3 - 120 = -117, so it covers rows up to 41
    // and columns up to 122. Grid (0, 0) is inside and gets the plan's wall; the far corner is
    // beyond it and keeps its granite.
    build_vault_plan(2, 3, 80, 240, big.c_str());
    EXPECT_EQ(grid_terrain[0][0], TERRAIN_GRANITE_INNER);
    EXPECT_EQ(grid_terrain[DUNGEON_ROWS - 1][DUNGEON_COLS - 1], TERRAIN_GRANITE);
}

TEST_F(Rooms, ContentWithoutAPlanOfTheKindEndsWithAMessage) {
    vault_plan saved = vault_info[1];
    // Moving the plan to the other vault kind leaves the search for kind 7 with nothing to pick.
    vault_info[1].kind = 8;  // no lesser vault is left
    std::string text;
    // If nothing is thrown, text stays empty and the check below fails, so a silent return cannot
    // pass. The record is put back after the catch, on both paths.
    try {
        room_build(2, 4, ROOM_LESSER_VAULT);
    } catch (const fatal_called &f) {
        text = f.text;
    }
    vault_info[1] = saved;
    EXPECT_TRUE(has(text, "種類7の建築物がありません")) << text;
}

TEST_F(Rooms, LimitsTooSmallForAnyLevelEndWithAMessage) {
    uint16_t saved = limits->max_objects;
    // With room for so few objects each try is rejected, so the loop has to give up through
    // fatal_error instead of running on.
    limits->max_objects = 1;
    std::string text;
    try {
        generate(0, 1);
    } catch (const fatal_called &f) {
        text = f.text;
    }
    limits->max_objects = saved;
    EXPECT_TRUE(has(text, "アイテムが多すぎる")) << text;
    EXPECT_TRUE(has(message_line(), "生成やり直し(アイテムが多すぎる)"));
}

// A level accepted after rejections equals the level built that many generations later without auto_scum.
struct AutoScum : generate_test {
    // The size is passed explicitly, because the raw grid bytes may contain zeros that would end a
    // C string.
    static std::string terrain() { return std::string(reinterpret_cast<const char *>(grid_terrain), sizeof(grid_terrain)); }
    // Generations from the seed until the first whose feeling the depth keeps, at most limit + 1.
    static int replay_until_kept(int depth, uint32_t seed, int kept_above, int limit, std::string *level) {
        // The generator is seeded once, before the loop. Each try goes on from the state the last
        // one left, which is how the rebuilding loop draws too.
        state_index = 0;
        Rand_start_normal(seed);
        player.depth = static_cast<int16_t>(depth);
        for (int n = 0;; ++n) {
            generate_level_entry();
            // At the limit the level is taken whatever its feeling. With a limit of 100 the levels
            // n = 0 to 99 can be rejected and n = 100 is the last, which makes 101 generations.
            if (level_feeling <= kept_above || n == limit) {
                *level = terrain();
                return n;
            }
            wipe_mon_list();  // as the rebuilding loop does between tries
        }
    }
    // No race is deeper than depth 1, so that no monster raises the rating there.
    static void shallow_races(std::vector<uint8_t> *saved) {
        // The old levels are stored in race order, one for each index, which restore_races relies
        // on.
        for (int r = 0; r < limits->max_monster_races; ++r) {
            saved->push_back(mr_info[r].level);
            mr_info[r].level = std::min<uint8_t>(mr_info[r].level, 1);
        }
    }
    static void restore_races(const std::vector<uint8_t> &saved) {
        for (int r = 0; r < limits->max_monster_races; ++r) mr_info[r].level = saved[r];
    }
    // No object kind may be chosen, so that no object raises the rating either; gold still comes.
    static void no_objects(std::vector<uint8_t> *saved) {
        for (int i = 0; i < kind_alloc_count; ++i) {
            saved->push_back(kind_alloc[i].prob2);
            kind_alloc[i].prob2 = 0;
        }
        // The restore function leaves this option set; the next SetUp puts the options back to
        // their defaults.
        op_ptr->opt[OPT_adult_no_artifacts] = true;
    }
    static void restore_objects(const std::vector<uint8_t> &saved) {
        for (int i = 0; i < kind_alloc_count; ++i) kind_alloc[i].prob2 = saved[i];
    }
};

TEST_F(AutoScum, BoringLevelsAreRebuiltAtMostAHundredTimes) {
    std::vector<uint8_t> levels, kinds;
    shallow_races(&levels);
    no_objects(&kinds);
    std::string expected;
    // A return of 100 means that the first hundred levels all had a feeling above 9, so the loop
    // below must run to its bound.
    EXPECT_EQ(replay_until_kept(1, 5, 9, 100, &expected), 100);  // depth 1 has nothing to raise the rating

    op_ptr->opt[OPT_auto_scum] = true;
    // The same seed starts the same sequence, now with the rejections made inside
    // generate_level_entry, so the accepted terrain must match byte for byte.
    generate(1, 5);
    EXPECT_EQ(terrain(), expected);
    EXPECT_FALSE(Rooms::has(message_line(), "生成やり直し"));  // no cheat option: no reason to show

    op_ptr->opt[OPT_cheat_room] = true;
    generate(1, 5);
    EXPECT_TRUE(Rooms::has(message_line(), "生成やり直し(退屈な階)"));
    restore_races(levels);
    restore_objects(kinds);
}

TEST_F(AutoScum, AtDepthThirtyFeelingsOfSevenAndAboveAreRebuilt) {
    std::string expected;
    int n = replay_until_kept(30, 11, 6, 100, &expected);
    op_ptr->opt[OPT_auto_scum] = true;
    generate(30, 11);
    EXPECT_EQ(terrain(), expected) << n << " rejections expected";
    // Below the bound the last level was kept for its feeling. At the bound it is accepted
    // regardless, so nothing can be said about its feeling.
    if (n < 100) {
        EXPECT_LE(level_feeling, 6);
    }
}

}  // namespace

namespace {

TEST_F(Rooms, TunnelsCrossRoomsWithoutDiggingAndPierceOuterWallsApart) {
    // A floor strip closed in by permanent inner wall, with a ring of outer granite around it.
    // Centred on (30, 100), the 5 by 11 plan covers rows 28 to 32 and columns 95 to 105.
    const char map[] =
        "%%%%%%%%%%%"
        "%XXXXXXXXX%"
        "%X.......X%"
        "%XXXXXXXXX%"
        "%%%%%%%%%%%";
    int piercings = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        granite_level(12);
        draw_rect(0, 0, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, TERRAIN_PERMANENT_SOLID);
        build_vault_plan(30, 100, 5, 11, map);
        // Seeding after the plan is stamped means that the draws of the two tunnels start afresh
        // from each seed.
        state_index = 0;
        Rand_start_normal(seed);
        // Both tunnels aim straight through the plan, one along row 30 and one down column 100, so
        // each has to deal with its walls.
        build_tunnel(30, 20, 30, 180);
        build_tunnel(10, 100, 50, 100);

        // Sized for the whole level, so that the neighbour checks at the plan's edge, such as row
        // 27 or column 94, read a zero within the array.
        int pierced[DUNGEON_ROWS][DUNGEON_COLS] = {};
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 11; ++j) {
                int y = 28 + i, x = 95 + j, t = grid_terrain[y][x];
                char c = map[i * 11 + j];
                if (c == 'X') {
                    ASSERT_EQ(t, TERRAIN_PERMANENT_INNER) << seed;
                }
                // An outer wall grid counts as pierced once its terrain number has dropped below
                // rubble.
                if (c == '%') pierced[y][x] = t < TERRAIN_RUBBLE;
                piercings += pierced[y][x];
            }
        }
        for (int y = 28; y <= 32; ++y) {
            for (int x = 95; x <= 105; ++x) {
                if (!pierced[y][x]) continue;
                // All eight neighbours are checked: two openings side by side, even diagonally,
                // would break the rule.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (!dy && !dx) continue;
                        EXPECT_FALSE(pierced[y + dy][x + dx]) << "seed " << seed << " at " << y << "," << x;
                    }
                }
            }
        }
    }
    // Without openings the neighbour check would pass on nothing; this asks for more than one per
    // seed on average.
    EXPECT_GT(piercings, 20);
}

TEST_F(Rooms, FeelingTexts) {
    // In town the depth decides, so feeling 3 still gives the town's text. Feeling 12 lies past 10
    // and gives the same text as 10.
    struct {
        int depth, feeling;
        const char *text;
    } cases[] = {
        {0, 3, "典型的な町のようだ。"},
        {5, 0, "この階の雰囲気を感じとれなかった..."},
        {5, 1, "この階には何か特別なものがあるような気がする。"},
        {5, 10, "なんて退屈なところだ..."},
        {5, 12, "なんて退屈なところだ..."},
    };
    for (const auto &c : cases) {
        player.depth = static_cast<int16_t>(c.depth);
        level_feeling = static_cast<int16_t>(c.feeling);
        EXPECT_STREQ(level_feeling_text(), c.text) << c.feeling;
    }
}

}  // namespace

namespace {

// Keeps the tree loaded by generate_test::SetUp, where Rooms changes to the fixture tree.
struct ContentVaults : generate_test {};

// Every plan of the content, stamped at the top-left-most centre its room can have, lies inside the level
// and inside its blocks, and every grid of it is a vault grid drawn as the plan says.
TEST_F(ContentVaults, EveryPlanFitsItsBlocks) {
    // The centres follow the room formula for blocks starting at 0. A lesser vault spans 2 by 3
    // blocks: (0 + 1 + 1) * 11 / 2 = 11 and (0 + 2 + 1) * 11 / 2 = 16. A greater one spans 4 by 6,
    // which gives 22 and 33.
    struct {
        int kind, yc, xc, rows, cols;
    } kinds[] = {
        {ROOM_LESSER_VAULT, 11, 16, 2 * BLOCK_SIZE, 3 * BLOCK_SIZE},
        {ROOM_GREATER_VAULT, 22, 33, 4 * BLOCK_SIZE, 6 * BLOCK_SIZE},
    };
    int plans = 0;
    for (int v = 0; v < limits->max_vaults; ++v) {
        const vault_plan &plan = vault_info[v];
        for (const auto &k : kinds) {
            if (plan.kind != k.kind) continue;
            ++plans;
            SCOPED_TRACE(vault_name + plan.name);
            player.depth = 50;
            wipe_grid_arrays();
            fill_rect(0, 0, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, TERRAIN_GRANITE);
            build_vault_plan(k.yc, k.xc, plan.height, plan.width, vault_text + plan.text);
            int top = k.yc - plan.height / 2, left = k.xc - plan.width / 2;
            EXPECT_GE(top, 0);
            EXPECT_GE(left, 0);
            // The plan's end is exclusive here, so a plan exactly as large as its blocks still
            // passes.
            EXPECT_LE(top + plan.height, k.rows);
            EXPECT_LE(left + plan.width, k.cols);
            const char *t = vault_text + plan.text;
            for (int i = 0; i < plan.height; ++i) {
                for (int j = 0; j < plan.width; ++j) {
                    char c = t[i * plan.width + j];
                    // A zero byte here would mean that the plan's text is shorter than height
                    // times width.
                    ASSERT_NE(c, '\0');
                    int y = top + i, x = left + j;
                    if (c == ' ' || !in_bounds(y, x)) continue;
                    EXPECT_EQ(grid_flags[y][x] & (GRID_ROOM | GRID_VAULT), GRID_ROOM | GRID_VAULT);
                    // Characters without a fixed wall or door keep -1, and for them just the flags
                    // are checked.
                    int want = c == '#' ? TERRAIN_GRANITE_INNER : c == '%' ? TERRAIN_GRANITE_OUTER
                             : c == 'X' ? TERRAIN_PERMANENT_INNER : c == '+' ? TERRAIN_SECRET_DOOR : -1;
                    if (want >= 0) {
                        EXPECT_EQ(grid_terrain[y][x], want) << i << "," << j;
                    }
                }
            }
        }
    }
    // Guards against a pass in which no plan of either kind was found.
    EXPECT_GT(plans, 0);
}

}  // namespace
