// The tty front end's special keys as trigger sequences, and Escape told from a sequence.
#include "platform/linux/tty_keys.h"

#include <gtest/gtest.h>
#include <ncursesw/curses.h>

TEST(TtyKeys, SpecialKeysBecomeTriggerSequences) {
    struct {
        int code;
        const char *keys;
    } cases[] = {
        {KEY_UP, "\x1Fx48\r"},        {KEY_SR, "\x1FSx48\r"},   {KEY_B2, "\x1Fx4C\r"},
        {KEY_NPAGE, "\x1Fx51\r"},     {KEY_DC, "\x1Fx53\r"},     {KEY_F(1), "\x1Fx3B\r"},
        {KEY_F(12), "\x1Fx58\r"},     {KEY_F(13), "\x1FSx3B\r"}, {KEY_F(26), "\x1F" "Cx3C\r"},
        {KEY_F(49), "\x1F" "Ax3B\r"}, {KEY_MOUSE, ""},
    };
    for (const auto &c : cases) EXPECT_EQ(curses_key_trigger(c.code), c.keys) << c.code;
}

TEST(TtyKeys, ALoneEscapeIsToldFromASequence) {
    EXPECT_EQ(escape_sequence_keys({}), "\033");
    EXPECT_EQ(escape_sequence_keys({'x'}), "x");                 // Alt with a key
    EXPECT_EQ(escape_sequence_keys({'[', '2', '5', '~'}), "");  // a sequence curses does not know
    EXPECT_EQ(escape_sequence_keys({0x1B}), "\033\033");         // Escape pressed twice
    EXPECT_EQ(escape_sequence_keys({'a', 'b'}), "\033ab");
}
