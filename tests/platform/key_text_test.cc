// The headless front end's key text.
#include "platform/linux/key_text.h"

#include <gtest/gtest.h>

TEST(KeyText, EscapesAndControlKeys) {
    struct {
        const char *text;
        std::string keys;
    } cases[] = {
        {"abc", "abc"},
        {"\\e\\r\\t", "\x1b\r\t"},
        {"^X^a", "\x18\x01"},
        {"^?", "\x7f"},  // Delete, as terminals write it; pref files give 0x1F for the same text
        {"\\\\\\^", "\\^"},
        {"\\x41\\x7f", "A\x7f"},
        {"a\nb\r\n", "ab"},  // line breaks in the file are not keys
    };
    for (const auto &c : cases) {
        std::string keys, error;
        ASSERT_TRUE(decode_key_text(c.text, keys, error)) << c.text << ": " << error;
        EXPECT_EQ(keys, c.keys) << c.text;
    }
}

TEST(KeyText, JapaneseTextIsTypedAsShiftJis) {
    std::string keys, error;
    ASSERT_TRUE(decode_key_text(reinterpret_cast<const char *>(u8"表"), keys, error));
    EXPECT_EQ(keys, "表");  // this literal is Shift_JIS: 95 5C
    EXPECT_EQ(keys, "\x95\x5c");
}

TEST(KeyText, MalformedEscapesAreRefused) {
    for (const char *text : {"\\", "^", "\\q", "\\x4", "\\xz0", "\\x00", "^1"}) {
        std::string keys, error;
        EXPECT_FALSE(decode_key_text(text, keys, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
