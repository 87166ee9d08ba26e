// Teleports: the player by distance, to a grid and off the level, monsters by distance, and nexus;
// a level with nowhere to land leaves everyone in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "dungeon/cave.h"
#include "dungeon/quest.h"
#include "dungeon/sight.h"
#include "effects/effects_fixture.h"
#include "effects/nexus.h"
#include "effects/teleport.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// Calls the teleports on a hand-built level and reads the landing back from the player, the
// monster list and the grid arrays. Terrain, monsters and items have to be in place before a call,
// since they decide which grids are open to it. Landings are random, so several tests repeat a
// call and check bounds or collect the outcomes they see. The fixture copies quest_list before a
// test and puts it back afterwards, because the level teleport test writes into that global table.
struct teleport_test : effects_test {
    quest_entry found_quests[QUEST_COUNT]{};
    void SetUp() override {
        effects_test::SetUp();
        std::copy(std::begin(quest_list), std::end(quest_list), found_quests);
    }
    void TearDown() override {
        std::copy(std::begin(found_quests), std::end(found_quests), quest_list);
        effects_test::TearDown();
    }
    // Nothing but rock, and the player on the one floor grid.
    void walled_in() {
        fill(1, 1, DUNGEON_ROWS - 2, DUNGEON_COLS - 2, TERRAIN_GRANITE);
        set_terrain(30, 30, TERRAIN_FLOOR);
        place_player(30, 30);
    }
};

TEST_F(teleport_test, the_player_lands_on_empty_floor_about_the_distance_away_and_outside_vaults) {
    fill(5, 42, 60, 52, TERRAIN_FLOOR, GRID_VAULT);  // a band across the eastern landings
    int r = add_race("試験獣", 'Z', 1);
    // Row 30 is blocked to the east. Landings 10 to 20 grids away fall on columns 40 to 50 there:
    // 40 holds a monster, 41 an item, and 42 onwards lies in the vault band.
    for (int x = 40; x < 150; x += 2) monster_at(30, x, r, 10);
    for (int x = 41; x < 150; x += 2) drop(30, x, item(TV_FOOD));
    for (int i = 0; i < 100; ++i) {
        place_player(30, 30);
        teleport_player(20);
        int d = grid_distance(30, 30, player.py, player.px);
        // The nearest landing accepted is half the distance asked for, so 20 gives 10 to 20.
        EXPECT_GE(d, 10);
        EXPECT_LE(d, 20);
        EXPECT_EQ(grid_terrain[player.py][player.px], TERRAIN_FLOOR);
        EXPECT_FALSE(grid_flags[player.py][player.px] & GRID_VAULT);
        EXPECT_EQ(grid_object[player.py][player.px], 0);
        EXPECT_EQ(grid_monster[player.py][player.px], -1);
    }
}

TEST_F(teleport_test, a_search_that_finds_nothing_near_widens_and_then_gives_up) {
    fill(1, 1, DUNGEON_ROWS - 2, DUNGEON_COLS - 2, TERRAIN_GRANITE);
    fill(5, 130, 60, 190, TERRAIN_FLOOR);
    set_terrain(30, 30, TERRAIN_FLOOR);
    place_player(30, 30);
    teleport_player(5);
    EXPECT_GE(player.px, 130);  // the only room is a hundred grids away

    walled_in();
    // None of these three calls can find a grid, so one check of the position after them covers
    // them all.
    teleport_player(10);
    teleport_player_to(5, 5);
    teleport_player_to(-50, 500);  // aimed off the level
    EXPECT_EQ(player.py, 30);
    EXPECT_EQ(player.px, 30);
    int r = add_race("試験獣", 'Z', 1);
    // Opened after the player's checks, as it would have given the player a landing. Now the two
    // floor grids are both taken and the monster has to stay.
    set_terrain(30, 31, TERRAIN_FLOOR);
    int m = monster_at(30, 31, r, 10);
    teleport_away(m, 30);
    EXPECT_EQ(mon_list[m].fx, 31);
}

TEST_F(teleport_test, teleport_to_lands_next_to_the_grid_when_it_is_taken) {
    int r = add_race("試験獣", 'Z', 1);
    monster_at(20, 60, r, 10);
    teleport_player_to(20, 60);
    EXPECT_EQ(grid_distance(20, 60, player.py, player.px), 1);
    teleport_player_to(40, 100);
    EXPECT_EQ(player.py, 40);
    EXPECT_EQ(player.px, 100);
}

TEST_F(teleport_test, monsters_land_on_open_grids_but_never_on_a_glyph_or_another_creature) {
    fill(1, 1, DUNGEON_ROWS - 2, DUNGEON_COLS - 2, TERRAIN_GRANITE);
    fill(20, 20, 22, 40, TERRAIN_GLYPH);
    set_terrain(21, 20, TERRAIN_OPEN_DOOR);
    set_terrain(21, 40, TERRAIN_FLOOR);
    place_player(21, 21);
    int r = add_race("試験獣", 'Z', 1);
    set_terrain(21, 30, TERRAIN_FLOOR);
    // The monster starts ten grids from both the door on column 20 and the floor on column 40.
    // Once it has left, column 30 is a third legal landing.
    int m = monster_at(21, 30, r, 10);
    for (int i = 0; i < 20; ++i) {
        teleport_away(m, 10);
        int y = mon_list[m].fy, x = mon_list[m].fx;
        EXPECT_EQ(grid_monster[y][x], m);
        EXPECT_TRUE((y == 21 && x == 20) || (y == 21 && x == 40) || (y == 21 && x == 30)) << y << "," << x;
    }
}

TEST_F(teleport_test, level_teleport_goes_up_or_down_as_the_level_allows) {
    struct row {
        int depth;
        bool ironman, quest;
        int to;  // 0: either way
        const char *said;
    } rows[] = {
        {0, false, false, 1, "あなたは床を突き破って沈んでいく。"},
        {12, false, true, 11, "あなたは天井を突き破って宙へ浮いていく。"},
        {127, false, false, 126, "あなたは天井を突き破って宙へ浮いていく。"},
        {12, true, false, 12, "何も起こらなかった。"},
    };
    for (const row &r : rows) {
        player.depth = static_cast<int16_t>(r.depth);
        player.leaving = false;
        set_option(OPT_adult_ironman, r.ironman);
        // A quest level equal to the depth makes this a quest level; 0 takes the entry out of
        // play.
        quest_list[0].level = static_cast<int16_t>(r.quest ? r.depth : 0);
        message_state_reset();
        teleport_player_level();
        EXPECT_EQ(player.depth, r.to);
        EXPECT_EQ(player.leaving, r.to != r.depth);
        EXPECT_EQ(said(), r.said);
    }
    set_option(OPT_adult_ironman, false);
    quest_list[0].level = 0;
    bool up = false, down = false;
    // From 12, both 11 and 13 have to turn up among forty jumps; the depth is set back before each
    // one.
    for (int i = 0; i < 40; ++i) {
        player.depth = 12;
        teleport_player_level();
        up |= player.depth == 11;
        down |= player.depth == 13;
    }
    EXPECT_TRUE(up && down);
}

TEST_F(teleport_test, nexus_throws_the_player_about_or_swaps_two_statistics) {
    int r = add_race("試験獣", 'Z', 1);
    int source = monster_at(20, 100, r, 10);
    bool near_source = false, far = false, off_level = false, swapped = false;
    for (int i = 0; i < 200; ++i) {
        place_player(30, 30);
        player.depth = 5;
        player.leaving = false;
        // The statistics start out all different, 10, 11, 12 and so on, so a swap of the first and
        // fourth shows as 13 and 10 and counts as two moved.
        for (int s = 0; s < STAT_COUNT; ++s) player.stat_cur[s] = player.stat_max[s] = static_cast<int16_t>(10 + s);
        apply_nexus(source);
        // The source fills its own grid, so being pulled to it means landing one grid away; any
        // other change of place counts as far.
        if (grid_distance(20, 100, player.py, player.px) == 1) near_source = true;
        else if (player.py != 30 || player.px != 30) far = true;
        if (player.leaving) off_level = true;
        int moved = 0;
        for (int s = 0; s < STAT_COUNT; ++s) {
            if (player.stat_cur[s] != 10 + s) ++moved;
            EXPECT_EQ(player.stat_cur[s], player.stat_max[s]);
        }
        EXPECT_TRUE(moved == 0 || moved == 2) << moved;
        swapped |= moved == 2;
    }
    EXPECT_TRUE(near_source && far && off_level && swapped);

    player.skill_sav = 100;  // a sure save against the level jump and the swap
    message_state_reset();
    for (int i = 0; i < 30; ++i) {
        player.leaving = false;
        apply_nexus(source);
        EXPECT_FALSE(player.leaving);
    }
    EXPECT_NE(said().find("しかし効力を跳ね返した！"), std::string::npos);
}

}  // namespace
