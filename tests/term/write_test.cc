// Writing into the wanted image: double-byte pairs are never left half overwritten, unchanged writes
// mark nothing, and the adding operations keep the cursor and its off-edge state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "term/prompt.h"
#include "term/recording_frontend.h"
#include "term/term.h"

using calls = std::vector<std::string>;

namespace {
class TermWrite : public testing::Test {
protected:
    recording_term screen{10, 3, 16};
    void SetUp() override {
        Term_clear();
        Term_refresh();
        recording_take();
    }
};

struct text_write {
    int x, n;
    uint8_t colour;
    const char *text;
};

struct pair_case {
    const char *what;
    std::vector<text_write> writes;  // the last one is the write under test
    const char *chars;
    const char *attrs;
    calls sent;
};
}  // namespace

TEST_F(TermWrite, OverwritingHalvesOfPairs) {
    const pair_case cases[] = {
        {"text over a second half blanks the first half, keeping its attribute",
         {{2, -1, TERM_WHITE, "あ"}, {3, -1, TERM_YELLOW, "ab"}},
         "   ab     ", "00 00 11 0b 0b 00 00 00 00 00", {"text 2,0 1: ", "text 3,0 11:ab"}},
        {"text over a first half blanks the orphaned second half in its colour only",
         {{2, -1, TERM_WHITE, "あ"}, {2, -1, TERM_YELLOW, "a"}},
         "  a       ", "00 00 0b 01 00 00 00 00 00 00", {"text 2,0 11:a", "text 3,0 1: "}},
        {"a pair one cell to the right of a pair",
         {{2, -1, TERM_WHITE, "あ"}, {3, -1, TERM_YELLOW, "い"}},
         "   い     ", "00 00 11 1b 2b 00 00 00 00 00", {"text 2,0 1: ", "text 3,0 11:い"}},
        {"a pair one cell to the left of a pair",
         {{2, -1, TERM_WHITE, "あ"}, {1, -1, TERM_YELLOW, "い"}},
         " い       ", "00 1b 2b 01 00 00 00 00 00 00", {"text 1,0 11:い", "text 3,0 1: "}},
        {"text ending on a pair boundary leaves the next pair alone",
         {{2, -1, TERM_WHITE, "あい"}, {1, -1, TERM_YELLOW, "abc"}},
         " abcい    ", "00 0b 0b 0b 11 21 00 00 00 00", {"text 1,0 11:abc"}},
        {"the same pair in a new colour",
         {{2, -1, TERM_WHITE, "あ"}, {2, -1, TERM_YELLOW, "あ"}},
         "  あ      ", "00 00 1b 2b 00 00 00 00 00 00", {"text 2,0 11:あ"}},
        {"a lead byte cut off by the count is not written, and its pair is mended",
         {{2, -1, TERM_WHITE, "あい"}, {4, 2, TERM_YELLOW, "aう"}},
         "  あa     ", "00 00 11 21 0b 01 00 00 00 00", {"text 4,0 11:a", "text 5,0 1: "}},
        {"a pair at the last column is not written",
         {{9, -1, TERM_YELLOW, "あ"}},
         "          ", "00 00 00 00 00 00 00 00 00 00", {}},
        {"a picture attribute takes every byte as one cell",
         {{2, -1, TERM_WHITE, "あ"}, {2, 1, ATTR_PICTURE | 3, "あ"}},
         "  \x82       ", "00 00 83 01 00 00 00 00 00 00", {"text 2,0 3:\x82", "text 3,0 1: "}},
    };
    for (const pair_case &c : cases) {
        SCOPED_TRACE(c.what);
        Term_clear();
        Term_refresh();
        recording_take();
        for (size_t i = 0; i + 1 < c.writes.size(); ++i) {
            const text_write &w = c.writes[i];
            Term_put_text_at(w.x, 0, w.n, w.colour, w.text);
        }
        Term_refresh();
        recording_take();
        const text_write &w = c.writes.back();
        Term_put_text_at(w.x, 0, w.n, w.colour, w.text);
        EXPECT_EQ(wanted_row(0), c.chars);
        EXPECT_EQ(wanted_row_attrs(0), c.attrs);
        Term_refresh();
        EXPECT_EQ(recording_take_cells(), c.sent);
    }
}

// Single cells written over a pair, and pairs written cell by cell in either order.
TEST_F(TermWrite, CellsOverHalvesOfPairs) {
    struct cell_write {
        int x;
        uint8_t attr;
        char ch;
    };
    struct cell_case {
        const char *what;
        std::vector<cell_write> writes;
        const char *chars, *attrs;
    };
    const uint8_t first = TERM_YELLOW | ATTR_DBCS_FIRST, second = TERM_YELLOW | ATTR_DBCS_SECOND;
    const cell_case cases[] = {
        {"a cell over a first half blanks the second half", {{2, TERM_RED, '*'}},
         "  *       ", "00 00 04 01 00 00 00 00 00 00"},
        {"a cell over a second half blanks the first half", {{3, TERM_RED, '*'}},
         "   *      ", "00 00 01 04 00 00 00 00 00 00"},
        {"a pair one cell to the right, first half first", {{3, first, '\x82'}, {4, second, '\xa2'}},
         "   い     ", "00 00 01 1b 2b 00 00 00 00 00"},
        {"a pair one cell to the left, second half first", {{2, second, '\xa2'}, {1, first, '\x82'}},
         " い       ", "00 1b 2b 01 00 00 00 00 00 00"},
        {"the same place, second half first", {{3, second, '\xa2'}, {2, first, '\x82'}},
         "  い      ", "00 00 1b 2b 00 00 00 00 00 00"},
        {"a picture over a first half", {{2, 0x81, '\x85'}},
         "  \x85       ", "00 00 81 01 00 00 00 00 00 00"},
    };
    for (const cell_case &c : cases) {
        SCOPED_TRACE(c.what);
        Term_clear();
        Term_put_text_at(2, 0, -1, TERM_WHITE, "あ");
        for (const cell_write &w : c.writes) term_queue_cell(&screen.t, w.x, 0, w.attr, w.ch, 0, 0);
        EXPECT_EQ(wanted_row(0), c.chars);
        EXPECT_EQ(wanted_row_attrs(0), c.attrs);
    }
}

TEST_F(TermWrite, ErasingFromASecondHalfHandsTheFrontEndNoHalfCharacter) {
    put_str("ああ", 0, 0);
    prt("い", 0, 1);
    Term_redraw_all();
    calls sent = recording_take_cells();
    EXPECT_EQ(sent, (calls{"text 0,0 1: い"}));  // once the lead byte of the first あ went out twice
}

TEST_F(TermWrite, SecondHalfAtColumnZeroIsLeftAlone) {
    term_queue_cell(&screen.t, 0, 0, ATTR_DBCS_SECOND | TERM_WHITE, '\xa0', 0, 0);  // a stray half
    term_queue_text(&screen.t, 0, 0, 1, TERM_YELLOW, "a");
    EXPECT_EQ(wanted_row(0), "a         ");
    term_queue_cell(&screen.t, 0, 1, ATTR_DBCS_SECOND | TERM_WHITE, '\xa0', 0, 0);
    term_queue_text(&screen.t, 0, 1, 1, TERM_YELLOW, "あ");  // writes nothing, mends the stray half
    EXPECT_EQ(wanted_row(1), "          ");
    EXPECT_EQ(wanted_row_attrs(1), "01 00 00 00 00 00 00 00 00 00");
}

TEST_F(TermWrite, UnchangedRewriteSendsNothing) {
    Term_put_text_at(1, 1, -1, TERM_WHITE, "aあb");
    Term_put_cell(8, 1, TERM_RED, '*');
    EXPECT_EQ(Term_refresh(), 0);
    EXPECT_EQ(recording_take_cells(), (calls{"text 1,1 1:aあb", "text 8,1 4:*"}));

    Term_put_text_at(1, 1, -1, TERM_WHITE, "aあb");
    Term_put_cell(8, 1, TERM_RED, '*');
    term_queue_cell(&screen.t, 8, 1, TERM_RED, '*', 0, 0);  // tile 0 keeps the cell's tile
    EXPECT_GT(screen.t.dirty_top, screen.t.dirty_bottom);
    EXPECT_EQ(Term_refresh(), 1);
    EXPECT_EQ(recording_take(), calls{});
}

TEST_F(TermWrite, AddingFollowsTheCursor) {
    EXPECT_EQ(Term_move_to(10, 0), -1);
    EXPECT_EQ(Term_move_to(0, 3), -1);
    EXPECT_EQ(Term_put_cell(-1, 0, TERM_WHITE, 'x'), -1);
    EXPECT_EQ(Term_put_cell(0, 0, TERM_WHITE, 0), -2);
    int x, y;
    EXPECT_EQ(Term_get_cursor_pos(&x, &y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    EXPECT_EQ(Term_put_text_at(2, 1, 3, TERM_WHITE, "abcdef"), 0);  // the count limits the text
    EXPECT_EQ(Term_get_cursor_pos(&x, &y), 0);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(Term_add_char(TERM_WHITE, 0), -2);
    EXPECT_EQ(Term_add_text(-1, TERM_WHITE, "ghijklmnop"), 5);  // cut at the edge: the result is what fitted
    EXPECT_EQ(wanted_row(1), "  abcghijk");
    EXPECT_EQ(Term_get_cursor_pos(&x, &y), 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(Term_add_text(-1, TERM_WHITE, "z"), -1);
    EXPECT_EQ(Term_add_char(TERM_WHITE, 'z'), -1);

    EXPECT_EQ(Term_put_char_at(8, 2, TERM_WHITE, 'y'), 0);
    EXPECT_EQ(Term_add_char(TERM_WHITE, 'z'), 1);  // reaching the width
    EXPECT_EQ(Term_get_cursor_pos(&x, &y), 1);
    EXPECT_EQ(Term_put_text_at(4, 2, 0, TERM_WHITE, "abc"), 0);
    EXPECT_EQ(Term_put_text_at(4, 2, -1, TERM_WHITE, "abc"), 0);
    EXPECT_EQ(Term_put_text_at(7, 2, -1, TERM_WHITE, "abc"), 3);  // exactly reaching the edge
    EXPECT_EQ(wanted_row(2), "    abcabc");

    // A pair at the last column: one byte of room, nothing written, the cursor is off the edge.
    EXPECT_EQ(Term_put_text_at(9, 0, -1, TERM_WHITE, "あ"), 1);
    EXPECT_EQ(wanted_row(0), "          ");
    EXPECT_EQ(Term_get_cursor_pos(&x, &y), 1);
    uint8_t attr;
    char ch;
    EXPECT_EQ(Term_read_cell(10, 0, &attr, &ch), -1);
    EXPECT_EQ(Term_read_cell(4, 2, &attr, &ch), 0);
    EXPECT_EQ(attr, TERM_WHITE);
    EXPECT_EQ(ch, 'a');
}

TEST_F(TermWrite, EraseSpan) {
    Term_put_text_at(0, 0, -1, TERM_WHITE, "abあcdefg");
    Term_refresh();
    recording_take();
    EXPECT_EQ(Term_erase_span(3, 0, 2), 0);  // from the second half: the first half goes too, in its colour
    EXPECT_EQ(wanted_row(0), "ab   defg ");
    EXPECT_EQ(wanted_row_attrs(0), "01 01 01 00 00 01 01 01 01 00");
    int x, y;
    EXPECT_EQ(Term_get_cursor_pos(&x, &y), 0);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(Term_erase_span(8, 0, 50), 0);  // cut at the edge
    EXPECT_EQ(wanted_row(0), "ab   def  ");
    EXPECT_EQ(Term_erase_span(10, 0, 1), -1);
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), (calls{"text 2,0 1: ", "wipe 3,0 2", "wipe 8,0 1"}));

    Term_put_text_at(0, 2, -1, TERM_WHITE, "aいb");
    EXPECT_EQ(Term_erase_span(0, 2, 2), 0);  // ending on a first half: the second half goes too
    EXPECT_EQ(wanted_row(2), "   b      ");
    EXPECT_EQ(wanted_row_attrs(2), "00 00 01 01 00 00 00 00 00 00");

    // A wide picture: its right half is a filler, and erasing the filler erases the picture too.
    term_queue_cell(&screen.t, 0, 1, 0x81, '\x85', 0, 0);
    term_queue_cell(&screen.t, 1, 1, WIDE_FILLER, '\xff', 0, 0);
    term_queue_cell(&screen.t, 5, 1, 0x81, '\x85', 0, 0);
    term_queue_cell(&screen.t, 6, 1, WIDE_FILLER, '\xff', 0, 0);
    EXPECT_EQ(Term_erase_span(6, 1, 1), 0);
    EXPECT_EQ(wanted_row_attrs(1), "81 ff 00 00 00 00 00 00 00 00");
    EXPECT_EQ(Term_get_cursor_pos(&x, &y), 0);
    EXPECT_EQ(x, 6);
    term_queue_cell(&screen.t, 0, 1, WIDE_FILLER, '\xff', 0, 0);  // a filler at column 0 has nothing on its left
    EXPECT_EQ(Term_erase_span(0, 1, 1), 0);
    EXPECT_EQ(wanted_row_attrs(1), "00 ff 00 00 00 00 00 00 00 00");
}

TEST_F(TermWrite, ClearBlanksEverythingAndKeepsCursorVisibility) {
    Term_set_cursor_visible(true);
    Term_put_text_at(9, 2, -1, TERM_WHITE, "x");
    term_queue_cell(&screen.t, 3, 1, TERM_WHITE, 'p', 7, 'q');
    screen.t.blank_attr = TERM_WHITE;
    EXPECT_EQ(Term_clear(), 0);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(wanted_row(y), "          ");
        EXPECT_EQ(wanted_row_attrs(y), "01 01 01 01 01 01 01 01 01 01");
    }
    EXPECT_EQ(screen.t.wanted->tile_attrs[1][3], 0);
    int x, y;
    EXPECT_EQ(Term_get_cursor_pos(&x, &y), 0);
    EXPECT_EQ(x + y, 0);
    bool visible = false;
    Term_get_cursor_visible(&visible);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(screen.t.total_erase);
}

TEST_F(TermWrite, QueueCellKeepsTilesGivenAsZero) {
    term_queue_cell(&screen.t, 4, 2, 0x81, '\x85', 0x82, '\x86');
    Term_refresh();
    recording_take();
    term_queue_cell(&screen.t, 4, 2, 0x81, '\x85', 0, 0);
    EXPECT_GT(screen.t.dirty_top, screen.t.dirty_bottom);
    EXPECT_EQ(screen.t.wanted->tile_attrs[2][4], 0x82);
    term_queue_cell(&screen.t, 4, 2, 0x81, '\x85', 0x83, 0);
    EXPECT_EQ(screen.t.wanted->tile_attrs[2][4], 0x83);
    EXPECT_EQ(screen.t.wanted->tile_chars[2][4], 0x86);
    EXPECT_EQ(screen.t.dirty_top, 2);
    EXPECT_EQ(screen.t.dirty_left[2], 4);
    EXPECT_EQ(screen.t.dirty_right[2], 4);
}

// A run of cells is written as each of its cells would be: pictures keep their tile when given none,
// the right edge cuts the run, and the dirty range covers just the cells that changed.
TEST_F(TermWrite, RunsOfCellsAreWrittenAsTheirCells) {
    term *t = &screen.t;
    term_queue_cell(t, 3, 1, 0x81, '\x85', 0x82, '\x86');  // a picture with its tile beneath
    Term_refresh();
    recording_take();
    // The first cell is the blank already there; the third a picture given no tile.
    uint8_t attrs[] = {t->wanted->attrs[1][1], TERM_RED, 0x81, TERM_BLUE, TERM_GREEN, TERM_WHITE};
    char chars[] = {static_cast<char>(t->wanted->chars[1][1]), 'a', '\x87', 'b', 'c', 'd'};
    const uint8_t tile_attrs[] = {0, 0, 0, 0, 0, 0};
    const char tile_chars[] = {0, 0, 0, 0, 0, 0};
    term_queue_cells(t, 1, 1, 6, attrs, chars, tile_attrs, tile_chars);
    EXPECT_EQ(t->dirty_top, 1);
    EXPECT_EQ(t->dirty_bottom, 1);
    EXPECT_EQ(t->dirty_left[1], 2);
    EXPECT_EQ(t->dirty_right[1], 6);
    EXPECT_EQ(t->wanted->chars[1][3], 0x87);
    EXPECT_EQ(t->wanted->tile_attrs[1][3], 0x82);  // kept beneath the new picture
    EXPECT_EQ(t->wanted->tile_chars[1][3], 0x86);

    attrs[0] = TERM_YELLOW;
    term_queue_cells(t, 7, 2, 6, attrs, chars, tile_attrs, tile_chars);  // three cells fit
    EXPECT_EQ(t->wanted->attrs[2][7], TERM_YELLOW);
    EXPECT_EQ(t->wanted->chars[2][9], 0x87);
    EXPECT_EQ(t->dirty_left[2], 7);
    EXPECT_EQ(t->dirty_right[2], 9);
}
