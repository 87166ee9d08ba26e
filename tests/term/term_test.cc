// The terminal records: becoming current, actions, the key ring, and the saved, spare and resized images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "term/recording_frontend.h"
#include "term/term.h"

using calls = std::vector<std::string>;

// Drives the terminal functions directly and checks their results, the recorded hook calls and the
// fields of the record. Most of them act on the current terminal, so a recording_term comes first
// in each test, and its record is emptied wherever earlier calls would blur a check. The tests go
// from opening and switching through the key ring, with its empty and full cases, to the saved and
// spare images and what a resize does to them.
TEST(Term, OpeningAndBecomingCurrent) {
    recording_term main_screen{10, 3, 16};
    // A terminal that is already current answers 1, and nothing is sent to the hooks.
    EXPECT_EQ(Term_make_current(&main_screen.t), 1);
    term sub;
    ASSERT_EQ(term_open(&sub, 20, 5, 16), 0);
    EXPECT_TRUE(sub.total_erase);
    EXPECT_EQ(sub.blank_attr, TERM_DARK);
    EXPECT_EQ(sub.blank_char, ' ');
    EXPECT_FALSE(sub.active);
    // Has to come before the switch, or the "open" below would be missed.
    recording_attach(&sub);
    EXPECT_EQ(Term_make_current(&sub), 0);
    // The old terminal is told it loses its place before the new one is opened and told it is
    // current.
    EXPECT_EQ(recording_take(), (calls{"level 0", "open", "level 1"}));
    EXPECT_TRUE(sub.active && sub.mapped);
    int width, height;
    Term_get_size(&width, &height);
    // Packs both numbers into one check: 20 * 100 + 5 is 2005.
    EXPECT_EQ(width * 100 + height, 2005);
    EXPECT_EQ(Term_user_action(3), 0);

    EXPECT_EQ(Term_make_current(&main_screen.t), 0);  // already active: no second open
    EXPECT_EQ(recording_take(), (calls{"user 3", "level 0", "level 1"}));
    term_close(&sub);
    EXPECT_EQ(recording_take(), calls{"close"});
    EXPECT_FALSE(sub.active || sub.mapped);
    EXPECT_EQ(sub.wanted, nullptr);

    term bare;  // no hooks at all: actions are refused and refreshing still works
    ASSERT_EQ(term_open(&bare, 4, 2, 16), 0);
    Term_make_current(&bare);
    EXPECT_EQ(Term_action(TERM_ACT_NOISE, 0), -1);
    EXPECT_EQ(Term_user_action(0), -1);
    Term_put_text_at(0, 0, -1, TERM_WHITE, "ab");
    EXPECT_EQ(Term_refresh(), 0);
    term_close(&bare);
    // Closing the current terminal leaves none current, so another must be chosen before the
    // terminal is used again.
    EXPECT_EQ(current_term, nullptr);
    EXPECT_EQ(term_open(&bare, 0, 2, 16), -1);
    EXPECT_EQ(term_open(&bare, 256, 2, 16), -1);
}

TEST(Term, KeyRingOverflowLosesEveryKey) {
    recording_term screen{80, 24, 1024};
    // A ring of 1024 slots holds 1023 keys, because equal head and tail mean empty.
    for (int i = 0; i < 1023; ++i) ASSERT_EQ(Term_key_add('a' + i % 26), 0) << i;
    char key;
    // With the last argument false the key is only looked at, so all 1023 stay queued and the next
    // add really is one too many.
    EXPECT_EQ(Term_get_key(&key, false, false), 0);
    EXPECT_EQ(key, 'a');
    EXPECT_EQ(Term_key_add('!'), 1);  // the 1024th: the queue now reads as empty
    EXPECT_EQ(Term_get_key(&key, false, true), 1);
    EXPECT_EQ(key, 0);
    // Zero is what a failed read stores in key, so it cannot be queued as a key itself.
    EXPECT_EQ(Term_key_add(0), -1);
    EXPECT_EQ(Term_key_push_front(0), -1);
}

TEST(Term, KeyRingWrapsAndPushesToTheFront) {
    recording_term screen{10, 3, 4};
    char key;
    std::string read;
    for (int round = 0; round < 3; ++round) {  // head and tail go round the ring
        EXPECT_EQ(Term_key_add('x'), 0);
        EXPECT_EQ(Term_key_add('y'), 0);
        // Queued last but read first. It also fills the ring, as four slots hold three keys.
        EXPECT_EQ(Term_key_push_front('w'), 0);
        while (Term_get_key(&key, false, true) == 0) read += key;
    }
    // Each round moves both ends of the ring on by two places, so three rounds pass the end of the
    // four slots.
    EXPECT_EQ(read, "wxywxywxy");
    Term_key_add('b');
    Term_key_add('c');
    Term_key_push_front('a');
    EXPECT_EQ(Term_key_push_front('z'), 1);  // full: head and tail meet
    // The reads above polled for events, and those lines must not mix with the flush.
    recording_take();
    EXPECT_EQ(Term_flush_keys(), 0);
    EXPECT_EQ(recording_take(), calls{"flush 0"});
    EXPECT_EQ(Term_get_key(&key, false, true), 1);
}

TEST(Term, GettingKeys) {
    recording_term screen{10, 3, 16};
    // Starts as a letter to show that a failed read overwrites it with zero.
    char key = 'q';
    EXPECT_EQ(Term_get_key(&key, false, true), 1);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(recording_take(), (calls{"bored 0", "event 0"}));

    recording_keys = "k";  // the front end brings the key in answer to an event
    EXPECT_EQ(Term_get_key(&key, false, false), 0);
    EXPECT_EQ(Term_get_key(&key, true, false), 0);  // not taken: still there
    EXPECT_EQ(key, 'k');
    // The first read polls and receives the key. The second finds it in the ring and asks for no
    // event.
    EXPECT_EQ(recording_take(), (calls{"bored 0", "event 0", "bored 0"}));
    EXPECT_EQ(Term_get_key(&key, true, true), 0);
    EXPECT_EQ(Term_get_key(&key, false, true), 1);
    recording_take();

    screen.t.no_idle_action = true;
    // The two bytes of one character arrive as two keys, each brought by its own wait.
    recording_keys = "\x82\xa0";
    EXPECT_EQ(Term_get_key(&key, true, true), 0);
    EXPECT_EQ(key, '\x82');
    EXPECT_EQ(recording_take(), calls{"event 1"});
    EXPECT_EQ(Term_get_key(&key, true, true), 0);
    EXPECT_EQ(key, '\xa0');
    recording_refuses_waits = true;
    EXPECT_EQ(Term_get_key(&key, true, true), 1);  // a front end refusing to wait ends the wait
    // Covers two reads: the first wait brought the second byte, the other was refused.
    EXPECT_EQ(recording_take(), (calls{"event 1", "event 1"}));
}

TEST(Term, SaveRestoreAndSwap) {
    recording_term screen{10, 3, 16};
    Term_clear();
    Term_refresh();
    EXPECT_EQ(Term_restore_screen(), 0);  // nothing saved yet: an empty image
    // The empty image holds zero bytes, not spaces.
    EXPECT_EQ(wanted_row(0), std::string(10, '\0'));
    EXPECT_FALSE(screen.t.total_erase);
    // Restoring marks every row for comparison instead of asking for an erase, so the next refresh
    // can send just the differences.
    EXPECT_EQ(screen.t.dirty_top, 0);
    EXPECT_EQ(screen.t.dirty_bottom, 2);

    Term_clear();
    Term_set_cursor_visible(true);
    Term_put_text_at(3, 1, -1, TERM_WHITE, "あa");
    EXPECT_EQ(Term_save_screen(), 0);
    Term_clear();
    Term_put_text_at(0, 2, -1, TERM_RED, "elsewhere!");
    Term_set_cursor_visible(false);
    // Brings the drawn image to the other screen, so that the refresh after the restore has
    // something to undo.
    Term_refresh();
    recording_take();
    EXPECT_EQ(Term_restore_screen(), 0);
    EXPECT_EQ(wanted_row(1), "   あa    ");
    EXPECT_EQ(wanted_row(2), "          ");
    int x, y;
    EXPECT_EQ(Term_get_cursor_pos(&x, &y), 0);
    // The cursor was saved behind the text: column 3 plus a pair and a letter is 6, in row 1,
    // hence 61. Its visibility returns as well.
    EXPECT_EQ(x * 10 + y, 61);
    bool visible;
    Term_get_cursor_visible(&visible);
    EXPECT_TRUE(visible);
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), (calls{"text 3,1 1:あa", "wipe 0,2 10"}));

    EXPECT_EQ(Term_swap_screen(), 0);  // a fresh spare image
    EXPECT_EQ(wanted_row(1), std::string(10, '\0'));
    // Written to the spare image only; each swap exchanges it with the wanted one, so both keep
    // their contents.
    Term_put_text_at(0, 0, -1, TERM_WHITE, "spare");
    Term_swap_screen();
    EXPECT_EQ(wanted_row(1), "   あa    ");
    Term_swap_screen();
    EXPECT_EQ(wanted_row(0).substr(0, 5), "spare");
}

TEST(Term, ChangingSize) {
    recording_term screen{10, 3, 16};
    Term_clear();
    Term_put_text_at(0, 0, -1, TERM_WHITE, "0123456789");
    Term_put_text_at(0, 2, -1, TERM_WHITE, "bottom");
    // A saved and a spare image are made first because a resize has to deal with them too.
    Term_save_screen();
    Term_swap_screen();
    Term_swap_screen();  // a spare image exists too
    Term_move_to(7, 1);
    Term_refresh();
    recording_take();

    EXPECT_EQ(Term_change_size(0, 3), -1);
    EXPECT_EQ(Term_change_size(10, 0), -1);
    // An unchanged size answers 1, unlike the impossible sizes above and the fixed shape below,
    // which are refused with -1.
    EXPECT_EQ(Term_change_size(10, 3), 1);
    screen.t.fixed_shape = true;
    EXPECT_EQ(Term_change_size(6, 2), -1);
    screen.t.fixed_shape = false;

    EXPECT_EQ(Term_change_size(6, 2), 0);  // the cursor column is beyond the new width
    int x, y;
    // The cursor at column 7 lies outside a width of 6, so its position is reported with 1 and
    // adding a character fails until it is moved.
    EXPECT_EQ(Term_get_cursor_pos(&x, &y), 1);
    EXPECT_EQ(Term_add_char(TERM_WHITE, 'x'), -1);
    EXPECT_EQ(wanted_row(0), "012345");
    EXPECT_TRUE(screen.t.total_erase);
    // Row 1 is marked up to column 5, the last one of the new width.
    EXPECT_EQ(screen.t.dirty_right[1], 5);
    Term_restore_screen();  // the saved image was cut to the new size as well
    EXPECT_EQ(wanted_row(0), "012345");
    Term_move_to(5, 1);
    Term_refresh();
    EXPECT_EQ(recording_take_cells(), (calls{"text 0,0 1:012345"}));

    EXPECT_EQ(Term_change_size(12, 4), 0);  // growing keeps the old cells in the top-left corner
    // The six new columns hold zero bytes until something is written to them.
    EXPECT_EQ(wanted_row(0), std::string("012345") + std::string(6, '\0'));
    EXPECT_EQ(Term_get_cursor_pos(&x, &y), 0);
    // Column 11 of row 3 is the last cell of the 12 by 4 screen, so the enlarged area is open to
    // the cursor.
    EXPECT_EQ(Term_move_to(11, 3), 0);
}
