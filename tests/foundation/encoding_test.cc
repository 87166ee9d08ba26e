// Shift_JIS cells shown as UTF-8 by the front ends.
#include "foundation/encoding.h"

#include <gtest/gtest.h>

#include <string>

TEST(Encoding, CellsToUtf8) {
    struct {
        std::string sjis;
        const char8_t *utf8;
    } cases[] = {
        {"abc", u8"abc"},
        {"表示", u8"表示"},            // 95 5C: the trail byte is a backslash
        {"\xB1\xB2", u8"ｱｲ"},          // half-width katakana
        {"ア", u8"ア"},
        {"\x83 x", u8"  x"},           // a lead byte whose trail was overwritten is a blank
        {"ab\x83", u8"ab "},           // and so is one at the end of the row
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sjis_to_utf8(c.sjis.data(), c.sjis.size()), reinterpret_cast<const char *>(c.utf8)) << c.sjis;
    }
}

TEST(Encoding, TypedTextToShiftJis) {
    EXPECT_EQ(utf8_to_sjis(reinterpret_cast<const char *>(u8"霧の町")), "霧の町");
    EXPECT_EQ(utf8_to_sjis("x\xF0\x9F\x98\x80y"), "x?y");  // a character with no Shift_JIS form
    EXPECT_EQ(wide_to_sjis(L'表'), "表");
    EXPECT_EQ(sjis_to_wide("表", 2), L'表');
}
