// The map on the screen: grids in the main terminal and map sub-windows, big tiles, and the reduced map.
#include "dungeon/map_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/appearance.h"
#include "dungeon/cave_fixture.h"
#include "dungeon/panel.h"
#include "term/options.h"
#include "term/recording_frontend.h"

// Checks what the map code puts on an 80 by 24 recording terminal set in slot 0, with the other
// slots emptied. SetUp lays one room and marks it remembered, a test draws single grids, the whole
// panel or the reduced map, and the results are read back as cells, attributes or whole rows. On
// the main screen the map starts at column 13 and row 1, so with no offset grid (12, 15) lands at
// column 28, row 13. The terminal slots and use_bigtile outlive a test, so TearDown puts them
// back.
struct map_display_test : cave_test {
    recording_term *screen = nullptr;
    term *saved[TERM_COUNT] = {};
    void SetUp() override {
        cave_test::SetUp();
        for (int i = 0; i < TERM_COUNT; ++i) saved[i] = term_list[i];
        screen = new recording_term(80, 24);
        term_list[0] = &screen->t;
        for (int i = 1; i < TERM_COUNT; ++i) term_list[i] = nullptr;
        room(10, 10, 20, 30, true);
        // One grid wider than the room on each side, so that its walls are remembered too.
        for (int y = 9; y <= 21; ++y) {
            for (int x = 9; x <= 31; ++x) grid_flags[y][x] |= GRID_MEMO;
        }
    }
    void TearDown() override {
        delete screen;
        for (int i = 0; i < TERM_COUNT; ++i) term_list[i] = saved[i];
        use_bigtile = false;
        cave_test::TearDown();
    }
    // Takes the column first, unlike the grid functions, which take the row first.
    static char cell(int x, int y) {
        uint8_t a;
        char c;
        Term_read_cell(x, y, &a, &c);
        return c;
    }
    static uint8_t cell_attr(int x, int y) {
        uint8_t a;
        char c;
        Term_read_cell(x, y, &a, &c);
        return a;
    }
};

TEST_F(map_display_test, a_grid_is_drawn_in_the_main_panel_and_in_map_windows_only) {
    term side{}, other{};
    term_open(&side, 20, 10, 16);
    term_open(&other, 20, 10, 16);
    term_list[1] = &side;
    term_list[2] = &other;
    op_ptr->window_flag[1] = PW_MAP;
    op_ptr->window_flag[2] = PW_MONLIST;
    // The window then begins at grid (5, 10), so grid (12, 15) belongs in its row 7, column 5.
    side.map_row_offset = 5;
    side.map_col_offset = 10;
    place_player(12, 15);
    redraw_grid(12, 15);
    EXPECT_EQ(cell(13 + 15, 1 + 12), '@');
    EXPECT_EQ(side.wanted->chars[12 - 5][15 - 10], '@');
    EXPECT_NE(other.wanted->chars[12 - 5][15 - 10], '@');
    show_char_at_grid(TERM_RED, '*', 12, 16);
    EXPECT_EQ(cell(13 + 16, 13), '*');
    EXPECT_EQ(cell_attr(13 + 16, 13), TERM_RED);
    move_cursor_to_grid(12, 15);
    int cx, cy;
    Term_get_cursor_pos(&cx, &cy);
    EXPECT_EQ(cx, 28);
    EXPECT_EQ(cy, 13);
    // Both terminals are locals, so their slots are emptied before they are closed and go out of
    // scope.
    term_list[1] = term_list[2] = nullptr;
    term_close(&side);
    term_close(&other);
}

TEST_F(map_display_test, redraw_map_fills_the_panel_from_the_level) {
    redraw_map();
    // Grid row 9 is the room's north wall, 23 grids from column 9 to 31; row 12 starts with the
    // west wall and then floor.
    EXPECT_EQ(wanted_row(1 + 9).substr(13 + 9, 23), std::string(23, '#'));
    EXPECT_EQ(wanted_row(1 + 12).substr(13 + 9, 3), "#..");
    EXPECT_EQ(wanted_row(1 + 12).substr(13 + 5, 3), "   ");  // never seen
}

TEST_F(map_display_test, big_tiles_write_full_width_symbols_and_fillers) {
    use_bigtile = true;
    place_player(12, 15);
    redraw_grid(12, 15);
    // Each grid takes two cells here, so column 15 starts at 13 + 30 = 43 and the symbol's two
    // bytes fill cells 43 and 44.
    EXPECT_EQ(wanted_row(13).substr(13 + 2 * 15, 2), "＠");
    EXPECT_EQ(cell_attr(13 + 30, 13), TERM_WHITE | ATTR_DBCS_FIRST);
    EXPECT_EQ(cell_attr(13 + 31, 13), TERM_WHITE | ATTR_DBCS_SECOND);

    show_char_at_grid(0x81, static_cast<char>(0x85), 12, 16);  // a picture
    EXPECT_EQ(cell_attr(13 + 33, 13), WIDE_FILLER);
    EXPECT_EQ(static_cast<uint8_t>(cell(13 + 33, 13)), WIDE_FILLER);

    show_char_at_grid(TERM_RED, static_cast<char>(0xA5), 12, 17);  // a half-width kana: no wide form
    EXPECT_EQ(static_cast<uint8_t>(cell(13 + 34, 13)), 0xA5);
    EXPECT_EQ(cell(13 + 35, 13), ' ');
    EXPECT_EQ(cell_attr(13 + 35, 13), TERM_WHITE);

    // The table starts at the space, so a character's entry is its code minus 32: the double
    // quote, 34, is entry 2.
    EXPECT_STREQ(wide_char_table['"' - 32], "”");
    EXPECT_STREQ(wide_char_table['\'' - 32], "’");
    EXPECT_STREQ(wide_char_table['`' - 32], "‘");
    EXPECT_STREQ(wide_char_table[127 - 32], "■");
    for (const char *w : wide_char_table) EXPECT_EQ(std::string(w).size(), 2u) << w;
}

TEST_F(map_display_test, the_reduced_map_is_framed_and_shrinks_the_level_into_the_screen) {
    set_terrain(15, 21, TERRAIN_DOWN_STAIR);
    place_player(15, 20);
    int row = 0, col = 0;
    Term_clear();
    draw_reduced_map(&row, &col);
    // 66 rows shrink into 22, 198 columns into 78.
    EXPECT_EQ(wanted_row(0), "+" + std::string(78, '-') + "+");
    EXPECT_EQ(wanted_row(23), "+" + std::string(78, '-') + "+");
    EXPECT_EQ(cell(0, 12), '|');
    EXPECT_EQ(cell(79, 12), '|');
    EXPECT_EQ(row, 15 * 22 / 66 + 1);
    EXPECT_EQ(col, 20 * 78 / 198 + 1);
    EXPECT_EQ(cell(col, row), '@');
    // The stair's column is 21 * 78 / 198 = 8, plus 1 for the frame, giving 9. The player's column
    // 20 gives 8, so the two neighbours keep separate cells.
    EXPECT_EQ(cell(21 * 78 / 198 + 1, 15 * 22 / 66 + 1), '>');
    EXPECT_EQ(cell(25 * 78 / 198 + 1, 12 * 22 / 66 + 1), '.');
    EXPECT_EQ(cell(10 * 78 / 198 + 1, 3 * 22 / 66 + 1), ' ');
}

TEST_F(map_display_test, stairs_outrank_floor_in_a_shared_cell) {
    // Rows 18 to 20 and columns 26 and 27 all shrink into this one cell, so the stair competes
    // with five floor grids.
    set_terrain(18, 27, TERRAIN_UP_STAIR);
    place_player(12, 12);
    int row, col;
    Term_clear();
    draw_reduced_map(&row, &col);
    EXPECT_EQ(cell(27 * 78 / 198 + 1, 18 * 22 / 66 + 1), '<');
}

TEST_F(map_display_test, the_town_map_uses_the_town_size) {
    player.depth = 0;
    place_player(11, 33);
    int row, col;
    Term_clear();
    draw_reduced_map(&row, &col);
    // The frame takes 66 + 2 = 68 columns, which leaves 12 blank on the right.
    EXPECT_EQ(wanted_row(0), "+" + std::string(66, '-') + "+" + std::string(12, ' '));
    EXPECT_EQ(cell(67, 22 + 1), '+');
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 34);
}

TEST_F(map_display_test, the_map_command_waits_for_a_key_and_restores_the_screen) {
    Term_put_text_at(13, 1, -1, TERM_WHITE, "before the map");
    std::vector<std::string> before;
    for (int y = 0; y < 24; ++y) before.push_back(wanted_row(y));
    place_player(15, 20);
    set_option(OPT_view_granite_lite, true);
    recording_keys = "x";
    // Drops the calls recorded so far, so that the loop below sees only those of the command.
    recording_take();
    view_map_command();

    // The map is gone again when the command returns, so its text can be found only in the
    // recorded calls.
    bool waited = false, framed = false, prompt = false;
    for (const std::string &call : recording_take()) {
        waited |= call.find("お待ち下さい...") != std::string::npos;
        framed |= call.find("+-----") != std::string::npos;
        prompt |= call.find("何かキーを押すとゲームに戻ります") != std::string::npos;
    }
    EXPECT_TRUE(waited);
    EXPECT_TRUE(framed);
    EXPECT_TRUE(prompt);
    // The key that ends the map must be used up, or it would be left over as the next input.
    EXPECT_TRUE(recording_keys.empty());
    for (int y = 0; y < 24; ++y) EXPECT_EQ(wanted_row(y), before[y]) << "row " << y;
    EXPECT_TRUE(op_ptr->opt[OPT_view_granite_lite]);
}
