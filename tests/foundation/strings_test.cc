// The bounded copies, case-blind comparisons and the double-byte-aware search.
#include "foundation/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Strings, CopyAndAppendStayInBounds) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(copy_bounded(buffer, "abcdefghij", 0), 10u);
    EXPECT_EQ(buffer[0], 'x');  // size 0 writes nothing
    EXPECT_EQ(copy_bounded(buffer, "abcdefghij", 5), 10u);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(buffer[5], 'x');

    EXPECT_EQ(append_bounded(buffer, "XYZ", 8), 7u);
    EXPECT_STREQ(buffer, "abcdXYZ");
    EXPECT_EQ(append_bounded(buffer, "more", 8), 11u);  // full: left alone
    EXPECT_STREQ(buffer, "abcdXYZ");
    copy_bounded(buffer, "ab", 8);
    EXPECT_EQ(append_bounded(buffer, "cdefghij", 8), 10u);
    EXPECT_STREQ(buffer, "abcdefg");
}

TEST(Strings, CaseBlindComparison) {
    EXPECT_EQ(compare_nocase("Velmire", "vELMIRE"), 0);
    EXPECT_LT(compare_nocase("abc", "abd"), 0);
    EXPECT_GT(compare_nocase("abcd", "ABC"), 0);
    EXPECT_EQ(compare_nocase("a", "B"), 'A' - 'B');

    EXPECT_EQ(compare_nocase_n("abc", "xyz", 0), 0);
    EXPECT_EQ(compare_nocase_n("abcQ", "ABCr", 3), 0);
    EXPECT_EQ(compare_nocase_n("abcQ", "ABCr", 4), -1);
    EXPECT_EQ(compare_nocase_n("b", "A", 5), 1);
    EXPECT_EQ(compare_nocase_n("ab", "AB", 10), 0);  // stops after the ending zeros
}

TEST(Strings, FindCharSkipsTrailBytes) {
    // 表 is 0x95 0x5C in Shift_JIS: its trail byte is a backslash.
    const char *text = "表\\";
    ASSERT_EQ(std::strlen(text), 3u);
    EXPECT_EQ(find_char_dbcs(text, '\\'), text + 2);
    EXPECT_EQ(find_char_dbcs("表", '\\'), nullptr);
    const char *colon = "ab:c";
    EXPECT_EQ(find_char_dbcs(colon, ':'), colon + 2);
    const char *lone = "a\x95";  // a lead byte at the very end is an ordinary byte
    EXPECT_EQ(find_char_dbcs(lone, '\x95'), lone + 1);
    char writable[] = "x=y";
    EXPECT_EQ(find_char_dbcs(writable, '='), writable + 1);
}

TEST(Strings, ExactComparisons) {
    EXPECT_TRUE(text_equal("刀", "刀"));
    EXPECT_FALSE(text_equal("abc", "abC"));
    EXPECT_TRUE(text_begins_with("scroll of", "scroll"));
    EXPECT_TRUE(text_begins_with("x", ""));
    EXPECT_FALSE(text_begins_with("sc", "scroll"));
    EXPECT_TRUE(text_ends_with("news.txt", ".txt"));
    EXPECT_FALSE(text_ends_with("txt", ".txt"));  // longer suffix never matches
    EXPECT_FALSE(text_ends_with("news.TXT", ".txt"));
}

TEST(Strings, CharacterClasses) {
    for (char c : std::string("AEIOUaeiou")) EXPECT_TRUE(is_vowel(c)) << c;
    for (char c : std::string("YyBz \x82")) EXPECT_FALSE(is_vowel(c)) << c;

    EXPECT_EQ(hex_digit(0), '0');
    EXPECT_EQ(hex_digit(10), 'A');
    EXPECT_EQ(hex_digit(0x1F), 'F');  // only the low four bits count

    // Only the sixteen digits have a value: a letter past F is no digit.
    struct {
        char c;
        int value;
    } const cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
                       {'g', -1}, {'z', -1}, {'G', -1}, {'-', -1}, {' ', -1}, {'\x82', -1}};
    for (auto &k : cases) EXPECT_EQ(hex_value(k.c), k.value) << k.c;
}
