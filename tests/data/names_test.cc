// The word tables of the info files and the colour codes of G lines.
#include "data/names.h"

#include <gtest/gtest.h>

namespace {

// Checks how letters and words of the info files turn into numbers, with -1 for no match. Colour
// letters depend on case, as d is 0 and D is 8, while colour names ignore it but must be spelled
// whole, without a space.
TEST(ColourCodes, LettersAndNames) {
    const struct {
        char letter;
        const char *name;
        int attr;
    } cases[] = {{'d', "dark", 0},        {'w', "White", 1},       {'D', "LIGHTDARK", 8},  {'W', "lightwhite", 9},
                 {'v', "violet", 10},     {'U', "LightUmber", 15}, {'u', "umber", 7},      {'B', "lightblue", 14}};
    for (const auto &c : cases) {
        EXPECT_EQ(colour_letter_to_attr(c.letter), c.attr) << c.letter;
        EXPECT_EQ(colour_name_to_attr(c.name), c.attr) << c.name;
    }
    EXPECT_EQ(colour_letter_to_attr('x'), -1);
    EXPECT_EQ(colour_letter_to_attr('\0'), -1);
    EXPECT_EQ(colour_name_to_attr("light blue"), -1);
    EXPECT_EQ(colour_name_to_attr(""), -1);
}

// A word's position is its bit: IGNORE_ACID at 16 gives 1 << 16. The last words are checked
// against the counts, so an inserted or dropped entry shows, in the static_asserts already at
// compile time.
TEST(FlagNames, BitsFollowTablePositions) {
    static_assert(flag_bit(rf1_names, "UNIQUE") == 1);
    static_assert(flag_bit(rf1_names, "DROP_CHOSEN") == 0x80000000u);
    static_assert(flag_bit(tr3_names, "IGNORE_ACID") == 1u << 16);
    static_assert(flag_bit(class_flag_names, "XXX32") == 0x80000000u);
    EXPECT_EQ(name_index(blow_method_names, "HIT"), 1);
    EXPECT_EQ(name_index(blow_method_names, "XXX5"), BLOW_METHOD_COUNT - 1);
    EXPECT_EQ(name_index(blow_effect_names, "HALLU"), BLOW_EFFECT_COUNT - 1);
    EXPECT_EQ(name_index(activation_names, "BERSERKER"), ACT_MAX - 1);
    EXPECT_EQ(name_index(tr1_names, "str"), -1) << "matching is case-sensitive";
}

}  // namespace
