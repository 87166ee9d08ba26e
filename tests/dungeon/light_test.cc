// Map memory and light: rooms lit and darkened, the whole level, the town by day and night, magic mapping.
#include "dungeon/light.h"

#include <gtest/gtest.h>

#include "data/game_state.h"
#include "dungeon/cave.h"
#include "dungeon/cave_fixture.h"
#include "dungeon/sight.h"
#include "dungeon/view.h"
#include "monster/race_flags.h"
#include "term/options.h"
#include "term/recording_frontend.h"

// Lighting serves the pending updates at once, as it does on a level in play.
struct light_test : cave_test {
    bool saved_generated = false;
    void SetUp() override {
        cave_test::SetUp();
        // Saved after the base set-up and given back before the base tear-down, so the two calls
        // nest.
        saved_generated = game_generated;
        game_generated = true;
    }
    void TearDown() override {
        game_generated = saved_generated;
        cave_test::TearDown();
    }
};

// GRID_TEMP marks grids while a room is being collected. One left behind would make the next
// spread skip that grid, so the whole level is searched.
static bool no_scratch_marks() {
    for (int y = 0; y < DUNGEON_ROWS; ++y) {
        for (int x = 0; x < DUNGEON_COLS; ++x) {
            if (grid_flags[y][x] & GRID_TEMP) return false;
        }
    }
    return true;
}

TEST_F(light_test, lighting_a_room_spreads_over_its_floor_and_wall_ring_only) {
    room(10, 10, 20, 30, false);
    room(10, 40, 20, 50, false);          // a second room, not joined
    // The corridor opens the walls at columns 31 and 39, so an open path runs from the first room
    // into the second. Light that stops short of column 35 is therefore held by the room's limits
    // and not by a wall.
    fill(15, 31, 15, 39, TERRAIN_FLOOR);  // a corridor between them, not part of either room
    place_player(15, 20);
    lite_room(15, 20);
    EXPECT_TRUE(grid_flags[10][10] & GRID_GLOW);
    EXPECT_TRUE(grid_flags[9][9] & GRID_GLOW);  // the corner of the wall ring
    EXPECT_FALSE(grid_flags[15][35] & GRID_GLOW);
    EXPECT_FALSE(grid_flags[15][45] & GRID_GLOW);
    EXPECT_TRUE(grid_flags[12][12] & GRID_SEEN);  // the view was brought up to date at once
    EXPECT_TRUE(no_scratch_marks());
    // The shared list must be handed back empty, as the marks on the grids must be gone.
    EXPECT_EQ(temp_count, 0);
    // Both bits are clear because lite_room has already served the view update and left none
    // pending.
    EXPECT_EQ(player.update & (PU_FORGET_VIEW | PU_UPDATE_VIEW), 0u);

    unlite_room(15, 20);
    // Plain floor loses its light and its place in the map together, while the ring below loses
    // just the light.
    EXPECT_FALSE(grid_flags[10][10] & (GRID_GLOW | GRID_MEMO));
    EXPECT_FALSE(grid_flags[9][9] & GRID_GLOW);
    EXPECT_TRUE(grid_flags[9][9] & GRID_MEMO);  // walls stay remembered
    EXPECT_TRUE(no_scratch_marks());
}

TEST_F(light_test, outside_a_room_nothing_is_lit) {
    fill(15, 31, 15, 39, TERRAIN_FLOOR);
    place_player(15, 35);
    lite_room(15, 35);
    EXPECT_FALSE(grid_flags[15][35] & GRID_GLOW);
    // Leaving early must not keep the starting grid on the list.
    EXPECT_EQ(temp_count, 0);
}

TEST_F(light_test, a_huge_room_stops_growing_at_the_list_size) {
    // The floor is 62 rows by 194 columns, 12028 grids, which is more than the list can take.
    room(2, 2, 63, 195, false);
    place_player(30, 100);
    lite_room(30, 100);
    int lit = 0;
    for (int y = 0; y < DUNGEON_ROWS; ++y) {
        for (int x = 0; x < DUNGEON_COLS; ++x) lit += (grid_flags[y][x] & GRID_GLOW) != 0;
    }
    // The room starts dark, so each glowing grid came through the list and the count must equal
    // its size exactly.
    EXPECT_EQ(lit, TEMP_GRIDS_MAX);
    EXPECT_TRUE(no_scratch_marks());
}

TEST_F(light_test, light_wakes_sleepers_by_their_wits_and_names_the_visible) {
    recording_term screen;
    room(10, 10, 20, 30, false);
    place_player(15, 20);
    // The flag sits on the race, so both monsters wake for certain and the test does not depend on
    // a draw.
    races[1].flags2 = RF2_SMART;   // always wakes
    int clever = add_monster(12, 12, 1, true);
    // The second sleeper starts out unseen; it has to wake as well, though the message is checked
    // for one name.
    int hidden = add_monster(12, 14, 1, false);
    monsters[clever].csleep = monsters[hidden].csleep = 50;
    lite_room(15, 20);
    EXPECT_EQ(monsters[clever].csleep, 0);
    EXPECT_EQ(monsters[hidden].csleep, 0);
    EXPECT_NE(wanted_row(0).find("Aが目を覚ました。"), std::string::npos);  // the name, capitalised
}

TEST_F(light_test, a_sleeper_the_light_reveals_is_seen_waking) {
    recording_term screen;
    room(10, 10, 20, 30, false);
    place_player(15, 20);
    races[1].flags2 = RF2_SMART;  // always wakes
    int sleeper = add_monster(12, 12, 1, false);  // unseen in the dark
    monsters[sleeper].cdis = static_cast<uint8_t>(grid_distance(12, 12, 15, 20));
    monsters[sleeper].csleep = 50;
    // The monster must become visible before its waking is reported, or the message could not name
    // it. This is why the view has to be brought up to date between lighting the grids and waking
    // the sleepers.
    lite_room(15, 20);
    EXPECT_TRUE(monsters[sleeper].ml);
    EXPECT_EQ(monsters[sleeper].csleep, 0);
    EXPECT_NE(wanted_row(0).find("Aが目を覚ました。"), std::string::npos) << wanted_row(0);
}

TEST_F(light_test, wiz_lite_lights_and_maps_the_level_and_notices_floor_objects) {
    set_option(OPT_view_perma_grids, true);
    room(10, 10, 20, 30, false);
    int floor_object = add_object(12, 12, 1);
    int carried = add_object(13, 13, 2);
    // A monster holds this object, so it does not lie on the floor and must stay unmarked although
    // its grid is lit.
    objects[carried].held_m_idx = 1;
    wiz_lite();
    EXPECT_TRUE(grid_flags[12][12] & GRID_GLOW);
    EXPECT_TRUE(grid_flags[12][12] & GRID_MEMO);
    EXPECT_TRUE(grid_flags[9][10] & GRID_MEMO);
    EXPECT_FALSE(grid_flags[5][5] & GRID_MEMO);  // granite away from any open grid
    EXPECT_EQ(objects[floor_object].marked, 1);
    EXPECT_EQ(objects[carried].marked, 0);
    // Unlike lite_room, this leaves the view update pending, so the bit is still set after the
    // call.
    EXPECT_TRUE(player.update & PU_UPDATE_VIEW);
    EXPECT_TRUE(player.redraw & PR_MAP);
    EXPECT_TRUE(player.window & PW_MONLIST);

    // Undoes the memory of both floor and walls, and the marks on objects with it.
    wiz_dark();
    EXPECT_FALSE(grid_flags[12][12] & GRID_MEMO);
    EXPECT_FALSE(grid_flags[9][10] & GRID_MEMO);
    EXPECT_EQ(objects[floor_object].marked, 0);
}

TEST_F(light_test, the_town_glows_by_day_and_only_round_its_shops_by_night) {
    set_option(OPT_view_perma_grids, true);
    player.depth = 0;
    fill(1, 1, TOWN_ROWS - 2, TOWN_COLS - 2, TERRAIN_FLOOR);
    // The one shop on an otherwise open floor, far enough from (5, 5) for that grid to show plain
    // town ground.
    set_terrain(10, 30, TERRAIN_SHOP_FIRST + 2);
    light_town(true);
    // This passes if either bit is set, while the night check on the same grid demands that both
    // are clear.
    EXPECT_TRUE(grid_flags[5][5] & (GRID_GLOW | GRID_MEMO));
    EXPECT_TRUE(grid_flags[10][30] & GRID_MEMO);
    light_town(false);
    EXPECT_FALSE(grid_flags[5][5] & (GRID_GLOW | GRID_MEMO));
    EXPECT_TRUE(grid_flags[10][30] & GRID_GLOW);
    // One row down and one column right of the entrance: the glow at night reaches diagonal
    // neighbours too.
    EXPECT_TRUE(grid_flags[11][31] & GRID_GLOW);  // the shop's doorstep
    EXPECT_TRUE(grid_flags[0][0] & GRID_MEMO);    // walls are always known in town
}

TEST_F(light_test, map_area_maps_open_terrain_and_the_walls_that_bound_it) {
    recording_term screen;
    term *saved = term_list[0];
    // The local terminal takes the place of the main one for the call. The old pointer goes back
    // at the end, before screen is destroyed.
    term_list[0] = &screen.t;
    screen.t.map_row_offset = 0;
    screen.t.map_col_offset = 0;
    room(10, 10, 20, 30, false);
    set_terrain(15, 15, TERRAIN_DOWN_STAIR);
    map_area();
    // Stairs are remembered although they lie in the middle of floor that is not.
    EXPECT_TRUE(grid_flags[15][15] & GRID_MEMO);
    EXPECT_FALSE(grid_flags[12][12] & GRID_MEMO);  // plain floor is not remembered
    EXPECT_TRUE(grid_flags[9][9] & GRID_MEMO);
    EXPECT_FALSE(grid_flags[5][5] & GRID_MEMO);
    EXPECT_TRUE(player.redraw & PR_MAP);
    term_list[0] = saved;
}

TEST_F(light_test, set_terrain_keeps_the_wall_flag_and_remembers_on_a_finished_level) {
    room(10, 10, 20, 30, true);
    place_player(15, 20);
    compute_view();
    // Set after the room is laid and the view computed, so that the change of terrain at (12, 12)
    // happens in view on a level that counts as finished.
    level_exists = true;
    set_terrain(12, 12, TERRAIN_CLOSED_DOOR);
    EXPECT_TRUE(grid_flags[12][12] & GRID_WALL);
    EXPECT_TRUE(grid_flags[12][12] & GRID_MEMO);
    // The same grid changes back, which shows that the wall flag is cleared as well as set.
    set_terrain(12, 12, TERRAIN_OPEN_DOOR);
    EXPECT_FALSE(grid_flags[12][12] & GRID_WALL);
}

TEST_F(light_test, changeable_grids) {
    // Floor appears twice, with and without an artifact, so the object alone makes the difference.
    // Granite may be changed, while permanent walls, stairs and shops may not.
    struct row {
        int terrain;
        bool artifact;
        bool want;
    } rows[] = {
        {TERRAIN_FLOOR, false, true},        {TERRAIN_GRANITE, false, true},     {TERRAIN_PERMANENT, false, false},
        {TERRAIN_PERMANENT_SOLID, false, false}, {TERRAIN_UP_STAIR, false, false}, {TERRAIN_DOWN_STAIR, false, false},
        {TERRAIN_SHOP_FIRST, false, false},  {TERRAIN_SHOP_LAST, false, false},  {TERRAIN_FLOOR, true, false},
    };
    for (const row &r : rows) {
        SetUp();
        set_terrain(20, 20, r.terrain);
        add_object(20, 20, 1);
        // The artifact goes in between two ordinary objects, so looking at just one end of the
        // pile would miss it.
        if (r.artifact) objects[add_object(20, 20, 2)].name1 = 3;
        add_object(20, 20, 1);
        EXPECT_EQ(grid_is_changeable(20, 20), r.want) << "terrain " << r.terrain;
    }
}
