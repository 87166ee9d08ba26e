// The colour names and the default colour table.
#include <gtest/gtest.h>

#include <string>

#include "term/term.h"

TEST(Colours, EnglishNamesAndDefaults) {
    EXPECT_STREQ(colour_english_name(TERM_DARK), "Dark");
    EXPECT_STREQ(colour_english_name(TERM_L_WHITE), "L.Slate");
    EXPECT_STREQ(colour_english_name(TERM_L_UMBER), "L.Umber");
    // One below the range, the first number past it and the largest byte value share the fallback
    // name.
    for (int outside : {-1, COLOUR_COUNT, 255}) EXPECT_STREQ(colour_english_name(outside), "Icky") << outside;
    // A letter's position in COLOUR_LETTERS is its colour's number.
    EXPECT_EQ(std::string(COLOUR_LETTERS).find('W'), size_t{TERM_L_WHITE});

    const uint8_t l_umber[4] = {0, 192, 128, 64};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(colour_table[TERM_L_UMBER][i], l_umber[i]);
    EXPECT_EQ(colour_table[TERM_BLUE][3], 255);
    // The three bytes joined by OR give 0 only if each is 0; byte 0 is not checked.
    for (int i = COLOUR_COUNT; i < 256; ++i) EXPECT_EQ(colour_table[i][1] | colour_table[i][2] | colour_table[i][3], 0);
}
