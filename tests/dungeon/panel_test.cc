// The map panels: limits, following a grid, shifting, re-centring on the player, and map sub-windows.
#include "dungeon/panel.h"

#include <gtest/gtest.h>

#include "dungeon/cave_fixture.h"
#include "dungeon/map_display.h"
#include "term/options.h"
#include "term/recording_frontend.h"

// Moves the map panel over the level and checks the row and column offsets it ends on. The fixture
// puts one 80 by 24 terminal in slot 0 and empties the others, so a second panel exists only where
// a test opens a map window itself. Tests place the player or name a grid, call one of the panel
// functions, and read the offsets and the returned flag, which tells whether anything moved. Half
// a panel, the usual step, is 11 rows or 33 columns.
struct panel_test : cave_test {
    recording_term *main_screen = nullptr;
    term *saved[TERM_COUNT] = {};
    void SetUp() override {
        cave_test::SetUp();
        for (int i = 0; i < TERM_COUNT; ++i) saved[i] = term_list[i];
        main_screen = new recording_term(80, 24);  // a panel of 22 rows and 66 columns
        term_list[0] = &main_screen->t;
        for (int i = 1; i < TERM_COUNT; ++i) term_list[i] = nullptr;
    }
    void TearDown() override {
        delete main_screen;
        for (int i = 0; i < TERM_COUNT; ++i) term_list[i] = saved[i];
        use_bigtile = false;
        cave_test::TearDown();
    }
    term &main_term() { return main_screen->t; }
};

TEST_F(panel_test, offsets_are_kept_inside_the_level_or_the_town) {
    struct row {
        int depth, y, x, want_y, want_x;
    } rows[] = {
        {1, 30, 100, 30, 100}, {1, -5, -5, 0, 0}, {1, 60, 190, 44, 132},
        {0, 10, 10, 0, 0},     {0, 0, 0, 0, 0},
    };
    for (const row &r : rows) {
        player.depth = static_cast<int16_t>(r.depth);
        // Starting from 7, 7, which no case asks for, makes each call a real change, so it must
        // return true and request a redraw. The largest offsets are 66 - 22 = 44 and 198 - 66 =
        // 132; the town is exactly one panel, so only 0, 0 fits.
        main_term().map_row_offset = 7;
        main_term().map_col_offset = 7;
        player.redraw = 0;
        EXPECT_TRUE(set_panel_offsets(0, r.y, r.x));
        EXPECT_EQ(main_term().map_row_offset, r.want_y);
        EXPECT_EQ(main_term().map_col_offset, r.want_x);
        EXPECT_TRUE(player.redraw & PR_MAP);
    }
    EXPECT_FALSE(set_panel_offsets(0, 0, 0));  // unchanged
}

TEST_F(panel_test, big_tiles_halve_the_columns) {
    int rows, cols;
    panel_size(0, &rows, &cols);
    EXPECT_EQ(rows, 22);
    EXPECT_EQ(cols, 66);
    use_bigtile = true;
    panel_size(0, &rows, &cols);
    EXPECT_EQ(cols, 33);
}

TEST_F(panel_test, following_a_grid_moves_by_half_panels) {
    set_panel_offsets(0, 0, 0);
    // The panel shows rows 0 to 21 and columns 0 to 65. One half step each way gives rows 11 to 32
    // and columns 33 to 98, which hold both (30, 70) and (31, 71), so the second call moves
    // nothing.
    EXPECT_TRUE(panel_follow_grid(30, 70));
    EXPECT_EQ(main_term().map_row_offset, 11);
    EXPECT_EQ(main_term().map_col_offset, 33);
    EXPECT_FALSE(panel_follow_grid(31, 71));
    EXPECT_TRUE(panel_follow_grid(5, 5));
    EXPECT_EQ(main_term().map_row_offset, 0);
    EXPECT_EQ(main_term().map_col_offset, 0);
}

TEST_F(panel_test, a_map_window_one_row_tall_still_follows) {
    term strip{};
    term_open(&strip, 1, 1, 16);
    term_list[3] = &strip;
    op_ptr->window_flag[3] = PW_MAP;
    // Half of one row is 0 in whole numbers, so a plain half-panel step would never get this
    // window to the grid.
    EXPECT_TRUE(panel_follow_grid(40, 150));
    EXPECT_EQ(strip.map_row_offset, 40);
    EXPECT_EQ(strip.map_col_offset, 150);
    term_list[3] = nullptr;
    term_close(&strip);
}

TEST_F(panel_test, shifting_moves_half_a_panel_in_the_direction) {
    set_panel_offsets(0, 22, 66);
    // Directions are keypad digits: 3 is down and right, 7 up and left, and 5 no move at all.
    EXPECT_TRUE(panel_shift(3));
    EXPECT_EQ(main_term().map_row_offset, 33);
    EXPECT_EQ(main_term().map_col_offset, 99);
    EXPECT_TRUE(panel_shift(7));
    EXPECT_EQ(main_term().map_row_offset, 22);
    EXPECT_FALSE(panel_shift(5));
}

// Walking right with center_player off: the panel stays while the player is in its middle half
// and jumps to centre him when he crosses its last quarter.
TEST_F(panel_test, without_centring_the_panel_jumps_only_past_its_last_quarter) {
    place_player(30, 40);
    panel_recenter_player();
    EXPECT_EQ(main_term().map_col_offset, 0);  // 40 lies in the middle half of 0..65
    int jumps = 0;
    for (int x = 41; x < 150; ++x) {
        int before = main_term().map_col_offset;
        place_player(30, x);
        bool changed = panel_recenter_player();
        int after = main_term().map_col_offset;
        if (after != before) {
            ++jumps;
            EXPECT_TRUE(changed);
            // 3 * 66 / 4 is 49, so the first jump comes at column 49 and sets the offset to 16,
            // the next at 65 and sets it to 32, and so on every 16 steps.
            EXPECT_EQ(x, before + 3 * 66 / 4) << "jumped early or late";
            EXPECT_EQ(after, x - 33);
        }
    }
    EXPECT_GT(jumps, 2);

    set_option(OPT_center_player, true);
    place_player(30, 100);
    panel_recenter_player();
    EXPECT_EQ(main_term().map_col_offset, 100 - 33);
    place_player(30, 101);
    panel_recenter_player();
    EXPECT_EQ(main_term().map_col_offset, 101 - 33);
    set_option(OPT_run_avoid_center, true);
    player.running = 1;
    place_player(30, 102);
    panel_recenter_player();
    // Column 102 is 34 columns into a panel that starts at 68, well inside its middle half.
    EXPECT_EQ(main_term().map_col_offset, 101 - 33);  // running: the middle half is enough
}
