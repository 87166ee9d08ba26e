// The text form of key sequences: escapes, carets, hexadecimal bytes and trigger names.
#include <gtest/gtest.h>

#include <string>

#include "term/key_text.h"
#include "term/macro.h"

namespace {

std::string decode(const char *text, size_t size = 256) {
    char out[256];
    text_to_keys(out, size, text);
    return out;
}

std::string encode(const std::string &keys, size_t size = 256) {
    char out[256];
    keys_to_text(out, size, keys.c_str());
    return out;
}

// The trigger set the default pref files use: modifiers C, S and A, scan codes in hexadecimal.
struct triggers : ::testing::Test {
    void SetUp() override {
        const char *names[] = {"Control-", "Shift-", "Alt-"};
        ASSERT_EQ(trigger_set_template("&x#", "CSA", names, 3), 0);
        ASSERT_EQ(trigger_add("Up", "48", nullptr), 0);
        ASSERT_EQ(trigger_add("F1", "3B", "54"), 0);
    }
    void TearDown() override { triggers_clear(); }
};

}  // namespace

TEST(KeyTextEncoding, DecodesEscapesCaretsAndBytes) {
    struct {
        const char *text;
        std::string keys;
    } cases[] = {
        {"\\e\\s\\b\\n\\r\\t\\a", std::string("\033 \b\n\r\t\a")},
        {"\\\\\\^", "\\^"},
        {"^a", "\x01"},
        {"^?", "\x1F"},  // the low five bits, as saved keymaps have them; Delete is \x7F here
        {"^", ""},
        {"\\x41\\xE0", "A\xE0"},
        {"\\x4g", "?4g"},
        {"\\xz0", "?z0"},
        {"\\x", "?"},
        {"\\q!", "!"},
        {"a\\", "a"},
    };
    for (const auto &c : cases) EXPECT_EQ(decode(c.text), c.keys) << c.text;
}

TEST(KeyTextEncoding, DecodingStopsAtTheOutputSize) { EXPECT_EQ(decode("abcdef", 4), "abc"); }

TEST(KeyTextEncoding, EncodesControlSpecialAndHighBytes) {
    EXPECT_EQ(encode("\x01"), "^A");
    EXPECT_EQ(encode("\033"), "\\e");
    EXPECT_EQ(encode(" \\^"), "\\s\\\\\\^");
    EXPECT_EQ(encode("あ"), "\\x82\\xA0");  // a double-byte character as two hexadecimal groups
    EXPECT_EQ(encode("\x1F"), "^_");         // a trigger without a template
    EXPECT_EQ(encode("abcdefgh", 8), "abcd");
}

TEST(KeyTextEncoding, EncodingThenDecodingGivesTheKeysBack) {
    std::string keys;
    for (int c = 1; c < 256; ++c)
        if (c != 31) keys += static_cast<char>(c);
    char text[2048];
    keys_to_text(text, sizeof(text), keys.c_str());
    char back[2048];
    text_to_keys(back, sizeof(back), text);
    EXPECT_EQ(std::string(back), keys);
}

TEST_F(triggers, NamesDecodeToSequences) {
    EXPECT_EQ(decode("\\[Up]"), "\x1F" "x48\r");
    EXPECT_EQ(decode("\\[control-shift-F1]"), "\x1F" "CSx54\r");
    EXPECT_EQ(decode("a\\[Up]b"), "a\x1F" "x48\rb");
    EXPECT_EQ(decode("\\[Nothing]z"), "\x1F\rz");  // unknown name, closed
    EXPECT_EQ(decode("\\[Up"), "Up");              // never closed
}

TEST_F(triggers, KnownSequencesEncodeToNamesAndBack) {
    for (const char *keys : {"\x1F" "x48\r", "\x1F" "CAx3B\r", "\x1F" "Sx54\r"}) {
        std::string text = encode(keys);
        EXPECT_EQ(text.substr(0, 2), "\\[") << text;
        EXPECT_EQ(decode(text.c_str()), keys) << text;
    }
    EXPECT_EQ(encode("\x1F" "Ax48\r"), "\\[Alt-Up]");
}

TEST_F(triggers, UnknownSequencesEncodeByteByByte) {
    EXPECT_EQ(encode("\x1F" "x99\r"), "^_x99\\r");
    EXPECT_EQ(encode("\x1F" "q"), "^_q");
}

TEST_F(triggers, TemplateNeedsOneNamePerModifier) {
    const char *names[] = {"Control-"};
    EXPECT_EQ(trigger_set_template("&x#", "CS", names, 1), 1);
}
