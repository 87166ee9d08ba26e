// What Term_refresh hands to the front end: only changed cells, text in runs of one colour that carry whole
// double-byte pairs, pictures by the chosen method, and the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "term/recording_frontend.h"
#include "term/term.h"

using calls = std::vector<std::string>;

namespace {
// Checks the exact calls a refresh makes on a 10 by 3 recording terminal. SetUp clears and
// refreshes once and throws the record away, so each test starts with the drawn image equal to the
// wanted one. A test then changes cells, refreshes and compares what was recorded. Taking the
// record empties it, so each comparison covers only the calls since the last take; skipping a take
// mixes earlier calls into the next check.
class TermRefresh : public testing::Test {
protected:
    recording_term screen{10, 3, 16};
    void SetUp() override {
        Term_clear();
        // A newly opened terminal is due a total erase, so without this refresh the first one in a
        // test would include it.
        Term_refresh();
        recording_take();
    }
};
}  // namespace

TEST_F(TermRefresh, ActionsAroundTheRows) {
    Term_put_text_at(0, 1, -1, TERM_WHITE, "ab");
    Term_put_text_at(2, 1, -1, TERM_RED, "cd");  // a colour change splits the run
    EXPECT_EQ(Term_refresh(), 0);
    // The cursor shape is set to 0 before any cell is drawn, the row is reported after its cells,
    // and the cursor is placed last, at column 4 behind "cd".
    EXPECT_EQ(recording_take(),
              (calls{"shape 0", "text 0,1 1:ab", "text 2,1 4:cd", "row 1", "cursor 4,1", "fresh 0"}));

    Term_set_cursor_visible(true);
    EXPECT_EQ(Term_refresh(), 0);
    // With no cell changed there is no row report, only the cursor and its shape.
    EXPECT_EQ(recording_take(), (calls{"cursor 4,1", "shape 1", "fresh 0"}));

    screen.t.no_row_action = true;
    Term_put_text_at(5, 2, -1, TERM_WHITE, "vwxyz");  // off the edge: the cursor hides at the last column
    EXPECT_EQ(Term_refresh(), 0);
    EXPECT_EQ(recording_take(), (calls{"shape 0", "text 5,2 1:vwxyz", "cursor 9,2", "fresh 0"}));
    // A result of 1 means nothing had changed, and then not even "fresh" is sent.
    EXPECT_EQ(Term_refresh(), 1);
    EXPECT_EQ(recording_take(), calls{});
}

TEST_F(TermRefresh, TotalEraseClearsAndResendsWhatDiffers) {
    Term_put_text_at(0, 0, -1, TERM_WHITE, "ab");
    Term_refresh();
    recording_take();
    EXPECT_EQ(Term_redraw_all(), 0);
    // After the clear only "ab" differs from a blank screen, so no other cell is sent, yet all
    // three rows are reported.
    EXPECT_EQ(recording_take(), (calls{"clear 0", "shape 0", "text 0,0 1:ab", "row 0", "row 1", "row 2",
                                       "cursor 2,0", "fresh 0"}));
}

TEST_F(TermRefresh, PairsAreNeverSplit) {
    Term_put_text_at(0, 0, -1, TERM_WHITE, "a");
    Term_put_text_at(1, 0, -1, TERM_RED, "あb");
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), (calls{"text 0,0 1:a", "text 1,0 4:あb"}));

    // The pairs take columns 0-1, 2-3 and 4-5, and x column 6.
    Term_put_text_at(0, 0, -1, TERM_WHITE, "あいうx");
    Term_refresh();
    recording_take();
    // Only the second byte differs from the pair it replaces, but half a pair means nothing to the
    // front end, so both bytes go out.
    Term_put_text_at(2, 0, -1, TERM_WHITE, "え");  // between unchanged pairs
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), calls{"text 2,0 1:え"});

    // The change is at column 3, so the run has to start one column earlier.
    term_queue_cell(&screen.t, 3, 0, ATTR_DBCS_SECOND | TERM_WHITE, '\xa8', 0, 0);  // only the second half
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), calls{"text 2,0 1:お"});

    // The byte is the same and only the colour differs. The whole pair is sent in the colour of
    // its first half.
    term_queue_cell(&screen.t, 4, 0, ATTR_DBCS_FIRST | TERM_RED, '\x82', 0, 0);  // only the first half
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), calls{"text 4,0 4:う"});

    // The opposite danger: the run must start at 6 and not reach back into the pair before it.
    Term_put_text_at(6, 0, -1, TERM_WHITE, "y");  // after an unchanged pair
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), calls{"text 6,0 1:y"});
}

TEST_F(TermRefresh, BlankColourRunsAreWipedUnlessTextIsAskedFor) {
    Term_put_text_at(0, 0, -1, TERM_DARK, "ab");
    Term_refresh();
    // Text in colour 0 would be invisible, so the two letters are sent as a wipe of two cells.
    EXPECT_EQ(recording_take_cells(), calls{"wipe 0,0 2"});
    screen.t.text_for_blank = true;
    // Other letters than before, as equal cells would not be sent at all.
    Term_put_text_at(0, 0, -1, TERM_DARK, "cd");
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), calls{"text 0,0 0:cd"});
}

TEST_F(TermRefresh, MixedMethodSendsPicturesAndComparesTiles) {
    screen.t.high_bit_pictures = true;
    Term_put_text_at(0, 0, -1, TERM_WHITE, "ab");
    // The high bit in the attribute sends this cell to the picture hook, while its neighbours go
    // out as text.
    term_queue_cell(&screen.t, 2, 0, 0x81, '\x85', 0x82, '\x86');
    // The filler is the right half of the wide picture at column 2. It gets no call of its own,
    // and text resumes at column 4.
    term_queue_cell(&screen.t, 3, 0, WIDE_FILLER, '\xff', 0, 0);
    Term_put_text_at(4, 0, -1, TERM_WHITE, "c");
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), (calls{"text 0,0 1:ab", "picture 2,0 81:85:82:86", "text 4,0 1:c"}));

    // The zero tile character leaves the earlier one in place, which is why 86 still appears
    // beside the new 83.
    term_queue_cell(&screen.t, 2, 0, 0x81, '\x85', 0x83, 0);  // a new tile under the same picture
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), calls{"picture 2,0 81:85:83:86"});

    // The tile changes to 0x84 next, but with this flag off that does not count as a difference.
    screen.t.high_bit_pictures = false;  // the text method looks at attributes and characters only
    term_queue_cell(&screen.t, 2, 0, 0x81, '\x85', 0x84, 0);
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), calls{});
}

TEST_F(TermRefresh, PictureMethodSendsEachRunInOneCall) {
    screen.t.all_pictures = true;
    // Redrawing under the new method first leaves only the later changes to be measured.
    Term_redraw_all();
    recording_take();
    Term_put_text_at(1, 0, -1, TERM_WHITE, "aあ");
    Term_put_text_at(5, 0, -1, TERM_WHITE, "b");
    Term_refresh();
    EXPECT_EQ(recording_take_cells(),
              (calls{"picture 1,0 01:61:00:00 11:82:00:00 21:a0:00:00", "picture 5,0 01:62:00:00"}));
    term_queue_cell(&screen.t, 3, 0, ATTR_DBCS_SECOND | TERM_WHITE, '\xa2', 0, 0);
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), calls{"picture 2,0 11:82:00:00 21:a2:00:00"});
}

TEST_F(TermRefresh, CornerKeptBlank) {
    screen.t.keep_corner_blank = true;
    // The text covers columns 7 to 9 of the last row. Column 9 is the bottom right corner, so the
    // z is left out.
    Term_put_text_at(7, 2, -1, TERM_WHITE, "xyz");
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), calls{"text 7,2 1:xy"});
    Term_put_text_at(7, 2, -1, TERM_WHITE, "aあ");  // a pair reaching the corner cannot be drawn whole
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), (calls{"text 7,2 1:a", "text 8,2 1: "}));
}

TEST_F(TermRefresh, LeadByteLeftInTheLastColumnByAResizeIsDrawnBlank) {
    // The pair sits in columns 8 and 9; cutting the width to 9 leaves its lead byte alone in
    // column 8. Sent as it is, it would have no second byte.
    Term_put_text_at(0, 2, -1, TERM_WHITE, "abcdefghあ");
    Term_refresh();
    recording_take();
    EXPECT_EQ(Term_change_size(9, 3), 0);
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), (calls{"text 0,2 1:abcdefgh", "text 8,2 1: "}));

    // A drawn cursor covers its cell, so moving from 8,2 to 0,0 makes that cell go out again,
    // still as a blank.
    screen.t.drawn_cursor = true;  // the old cursor's cell is redrawn the same way
    Term_set_cursor_visible(true);
    Term_move_to(8, 2);
    Term_refresh();
    Term_move_to(0, 0);
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), calls{"text 8,2 1: "});
}

TEST_F(TermRefresh, RedrawAreaResendsWholePairs) {
    Term_put_text_at(1, 1, -1, TERM_WHITE, "aあb");
    Term_refresh();
    recording_take();
    EXPECT_EQ(Term_redraw_area(3, 1, 3, 1), 0);  // starts on a second half
    EXPECT_EQ(recording_take(), (calls{"shape 0", "text 2,1 1:あ", "row 1", "cursor 5,1", "fresh 0"}));
    Term_redraw_area(2, 1, 2, 1);  // ends on a first half
    EXPECT_EQ(recording_take_cells(), calls{"text 2,1 1:あ"});
    // The area is cut to the screen, here columns 0 to 9 of row 0, which is blank and so becomes
    // one wipe.
    Term_redraw_area(-5, -5, 99, 0);
    EXPECT_EQ(recording_take_cells(), calls{"wipe 0,0 10"});

    // The redraw ends in an ordinary refresh, which is why the z in row 2 goes out after the
    // requested cell.
    Term_put_text_at(0, 2, -1, TERM_WHITE, "z");  // waiting changes elsewhere still go out
    Term_redraw_area(4, 1, 4, 1);
    EXPECT_EQ(recording_take_cells(), (calls{"text 4,1 1:b", "text 0,2 1:z"}));

    screen.t.high_bit_pictures = true;
    term_queue_cell(&screen.t, 6, 1, 0x81, '\x85', 0, 0);
    term_queue_cell(&screen.t, 7, 1, WIDE_FILLER, '\xff', 0, 0);
    Term_refresh();
    recording_take();
    Term_redraw_area(7, 1, 7, 1);  // starts on a wide picture's filler
    EXPECT_EQ(recording_take_cells(), calls{"picture 6,1 81:85:00:00"});
}

TEST_F(TermRefresh, UnmappedTerminalDrawsNothing) {
    screen.t.mapped = false;
    // The text stays in the wanted image while the terminal is unmapped, and the first refresh
    // after mapping sends it.
    Term_put_text_at(0, 0, -1, TERM_WHITE, "ab");
    EXPECT_EQ(Term_refresh(), 1);
    Term_redraw_all();
    Term_redraw_area(0, 0, 9, 2);
    EXPECT_EQ(recording_take(), calls{});
    screen.t.mapped = true;
    EXPECT_EQ(Term_refresh(), 0);
    EXPECT_EQ(recording_take_cells(), (calls{"text 0,0 1:ab"}));
}

TEST_F(TermRefresh, DrawnCursor) {
    screen.t.drawn_cursor = true;
    screen.t.high_bit_pictures = true;
    Term_set_cursor_visible(true);
    Term_put_text_at(2, 0, -1, TERM_WHITE, "あ");
    Term_move_to(2, 0);
    Term_refresh();
    // A drawn cursor gets no shape calls. On a pair it is reported as wide, since it must cover
    // two cells.
    EXPECT_EQ(recording_take(), (calls{"text 2,0 1:あ", "row 0", "wide_cursor 2,0", "fresh 0"}));

    Term_move_to(5, 0);  // the old cursor's pair is drawn again, whole
    Term_refresh();
    // The old cursor's cells are redrawn apart from the changed rows, so no "row 0" follows them.
    EXPECT_EQ(recording_take(), (calls{"text 2,0 1:あ", "cursor 5,0", "fresh 0"}));

    term_queue_cell(&screen.t, 6, 0, 0x81, '\x85', 0, 0);
    term_queue_cell(&screen.t, 7, 0, WIDE_FILLER, '\xff', 0, 0);
    Term_move_to(6, 0);
    Term_refresh();
    // The blank under the old cursor at column 5 is wiped first. The filler at column 7 makes the
    // new cursor wide.
    EXPECT_EQ(recording_take(), (calls{"wipe 5,0 1", "picture 6,0 81:85:00:00", "row 0", "wide_cursor 6,0",
                                       "fresh 0"}));

    Term_move_to(9, 0);
    Term_add_char(TERM_WHITE, 'q');  // off the edge: no cursor is drawn
    Term_refresh();
    // The old cursor's picture is still redrawn although no new cursor takes its place.
    EXPECT_EQ(recording_take(), (calls{"picture 6,0 81:85:00:00", "text 9,0 1:q", "row 0", "fresh 0"}));
}
