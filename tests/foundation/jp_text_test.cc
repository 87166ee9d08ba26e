// Double-byte-aware search, case folding, line breaking and name fragments.
#include "foundation/jp_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Exercises text routines that must step through Shift_JIS by whole characters, because a trail
// byte can equal an ASCII letter. Search, case folding and appending are checked on such bytes
// directly. Line breaking is checked first on small cases and then by wrapping a sentence at many
// widths, with char_length and cannot_begin_line as independent judges of each cut.
TEST(JpText, FindTextMatchesOnlyOnCharacterBoundaries) {
    const char *text = "ヂa";  // 83 61 61: the trail byte is an "a" too
    ASSERT_EQ(static_cast<unsigned char>(text[1]), 0x61);
    EXPECT_EQ(find_text(text, "a"), text + 2);
    EXPECT_EQ(find_text("ヂ", "a"), nullptr);
    EXPECT_EQ(find_text("ab", "abc"), nullptr);
    const char *sentence = "古い鍵と古い扉";
    // The search must recover from the partial match at the start, where 古い is followed by 鍵, and
    // go on to byte 8.
    EXPECT_EQ(find_text(sentence, "古い扉"), sentence + 8);
    EXPECT_EQ(find_text(sentence, ""), sentence);
}

TEST(JpText, FoldLowerLeavesTwoByteCharactersAndHighBytesAlone) {
    // ｿﾀﾞ are the single bytes BF C0 DE; folding by Latin-1 rules would change C0 and DE.
    char text[] = "アBCｿﾀﾞXYZ";  // ア is 83 41: its trail byte reads as "A"
    fold_lower(text);
    EXPECT_STREQ(text, "アbcｿﾀﾞxyz");
    char dangling[] = "A\x83";  // a lead byte at the very end stays one byte
    fold_lower(dangling);
    EXPECT_STREQ(dangling, "a\x83");
    EXPECT_EQ(ascii_upper('q'), 'Q');
    EXPECT_EQ(ascii_upper('\xE0'), '\xE0');
    EXPECT_EQ(ascii_lower('\xC0'), '\xC0');
}

TEST(JpText, LineStartTable) {
    for (const char *c : {"、", "。", "ー", "～", "」", "っ", "ョ", "ヽ", "々"}) EXPECT_TRUE(cannot_begin_line(c)) << c;
    for (const char *c : {"あ", "ア", "「", "（", "a", ""}) EXPECT_FALSE(cannot_begin_line(c)) << c;
}

TEST(JpText, LineBreakCases) {
    // The width and the expected cut are bytes, not characters. With smart set, the cut also
    // respects blanks, brackets, newlines and characters that may not begin a line.
    struct Case {
        const char *text;
        size_t width;
        bool smart;
        size_t expected;
    };
    // In "あいう。" at width 7 three characters fit in 6 bytes, but the full stop would then begin the
    // next line, so the cut moves back to 4 and う goes down with it.
    const Case cases[] = {
        {"abcdef", 4, false, 4},
        {"あいう", 4, false, 4},
        {"あいう", 5, false, 4},  // the third starts at 4, not before width - 1
        {"aあ", 2, false, 1},
        {"abc", 10, true, 3},
        {"abc def", 6, true, 3},
        {"abcdefgh", 4, true, 4},  // no break point: cut where the walk stopped
        {"ab(cd", 4, true, 2},
        {"ab\ncdef", 10, true, 2},
        {"あいう。", 7, true, 4},  // not before the full stop
        {"abあい", 5, true, 4},
        {"ab。cd", 4, true, 4},
        {"鍵。扉", 5, true, 4},
        {"鍵。扉", 6, true, 6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(line_break_at(c.text, c.width, c.smart), c.expected) << c.text << " width " << c.width;
}

TEST(JpText, WrappedLinesNeverSplitCharactersNorStartWithForbidden) {
    const char *text = "洞窟の奥で、古い扉が音もなく開いた。中は暗い（とても暗い）。「ああっ」と声が漏れた。";
    size_t length = std::strlen(text);
    for (size_t width = 8; width < length + 2; ++width) {
        for (bool smart : {false, true}) {
            for (size_t pos = 0; text[pos];) {
                size_t cut = line_break_at(text + pos, width, smart);
                // A cut of 0 would leave pos where it is and loop for ever, so this must stop the
                // test.
                ASSERT_GT(cut, 0u);
                ASSERT_LE(cut, width);
                size_t at = pos;
                while (at < pos + cut) at += char_length(text + at);
                // Stepping by whole characters lands exactly on the cut unless the cut splits one.
                ASSERT_EQ(at, pos + cut) << "inside a character at width " << width;
                pos += cut;
                if (smart && text[pos]) {
                    EXPECT_FALSE(cannot_begin_line(text + pos)) << "width " << width;
                }
            }
        }
    }
}

TEST(JpText, NameFragments) {
    EXPECT_STREQ(japanese_name_fragment("of Ember"), "Emberの");
    EXPECT_STREQ(japanese_name_fragment("'Thornveil'"), "『Thornveil』");
    EXPECT_STREQ(japanese_name_fragment("Ashfang"), "Ashfang");
    EXPECT_STREQ(japanese_name_fragment("'"), "'");
    EXPECT_STREQ(japanese_name_fragment("offal"), "offal");
    // The name is shortened to keep the result below 256 bytes, yet the closing bracket must
    // remain.
    std::string long_name = "'" + std::string(400, 'z') + "'";
    std::string result = japanese_name_fragment(long_name.c_str());
    EXPECT_LT(result.size(), 256u);
    EXPECT_EQ(result.substr(result.size() - 2), "』");
}

TEST(JpText, AppendCharsKeepsWholeCharactersInBounds) {
    char buffer[6];
    std::memset(buffer, 'x', sizeof(buffer));
    size_t end = 0;
    EXPECT_TRUE(append_chars(buffer, 5, &end, "ab", 2));
    // False reports that something was left out, although あ was written and the end moved to 4.
    EXPECT_FALSE(append_chars(buffer, 5, &end, "あい", 4));  // only あ fits before the zero
    EXPECT_STREQ(buffer, "abあ");
    EXPECT_EQ(end, 4u);
    EXPECT_EQ(buffer[5], 'x');
}
