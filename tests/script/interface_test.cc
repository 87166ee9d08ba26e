// What scripts see of the game: records by reference, arrays from 1 to their current bounds, typed
// fields, constants that stay put, and the game's functions with their texts.
#include "script/script_fixture.h"

#include <string>

#include "object/object.h"
#include "object/object_constants.h"
#include "player/player.h"
#include "term/message.h"
#include "term/requests.h"
#include "term/term.h"

namespace {

struct interface_test : script_test {
    object_type objects[5]{};
    object_type *saved_list = o_list;
    int16_t saved_max = o_max;

    void SetUp() override {
        script_test::SetUp();
        o_list = objects;
        o_max = 3;
        objects[2].tval = TV_SWORD;
        start_with(nullptr);
    }
    void TearDown() override {
        o_list = saved_list;
        o_max = saved_max;
        script_test::TearDown();
    }
    std::string first_line(const std::string &error) { return error.substr(0, error.find('\n')); }
};

TEST_F(interface_test, ArraysRunFromOneToTheirCurrentBound) {
    EXPECT_EQ(number("o_list[3].tval"), TV_SWORD);  // script index 3 is record 2
    EXPECT_EQ(number("o_list[1].k_idx"), 0);        // record 0, which the game never fills
    EXPECT_EQ(first_line(run("x = o_list[o_max + 1]")), "array indexing out of range.");
    EXPECT_EQ(first_line(run("x = o_list[0]")), "array indexing out of range.");
    EXPECT_EQ(first_line(run("x = o_list['one']")), "invalid type in array indexing.");
    ASSERT_EQ(run("o_list[2].pval = 7"), "");
    EXPECT_EQ(objects[1].pval, 7);  // a reference to the game's own record
    ASSERT_EQ(run("o_list[1] = o_list[3]"), "");
    EXPECT_EQ(objects[0].tval, TV_SWORD);  // assigning a record copies it whole
}

TEST_F(interface_test, FieldsTakeNumbersOnly) {
    player.lev = 12;
    EXPECT_EQ(first_line(run("player.lev = 'twelve'")), "invalid type in variable assignment.");
    EXPECT_EQ(player.lev, 12);
    ASSERT_EQ(run("player.lev = player.lev + 1"), "");
    EXPECT_EQ(player.lev, 13);
    player.lev = 0;
    EXPECT_EQ(first_line(run("x = object_desc(3, true, 0)")), "error in function 'object_desc'.");
    EXPECT_EQ(first_line(run("set_blind('long')")), "error in function 'set_blind'.");
}

TEST_F(interface_test, ConstantsCannotBeOverwritten) {
    EXPECT_EQ(number("TV_SWORD"), TV_SWORD);
    EXPECT_NE(run("TV_SWORD = 1"), "");
    EXPECT_EQ(number("TV_SWORD"), TV_SWORD);
    const struct {
        const char *name;
        double value;
    } families[] = {
        {"RBM_HIT", 1},         {"RBM_XXX5", 24},         {"ART_MIN_NORMAL", 16},  {"CHEST_SUMMON", 32},
        {"INSCRIP_NULL", 100},  {"MAX_INSCRIP", 11},      {"ACT_ILLUMINATION", 0}, {"ACT_MAX", 50},
        {"A_CHR", 5},           {"A_MAX", 6},             {"PY_FOOD_MAX", 15000},
        {"CF_ZERO_FAIL", 16},   {"CF_PSEUDO_ID_IMPROV", 256}, {"TERM_L_UMBER", 15}, {"MSG_MAX", 150},
        {"PW_SCRIPT_VARS", 4096}, {"PW_SCRIPT_SOURCE", 8192}, {"RF1_UNIQUE", 1},     {"TR1_STR", 1},
        {"GF_XXX8", 59},
    };
    for (const auto &f : families) EXPECT_EQ(number(f.name), f.value) << f.name;
}

TEST_F(interface_test, GoldChangedByAScriptShowsAfterARedraw) {
    player.au = 500;
    ASSERT_EQ(run("player.au = player.au + 10"), "");
    EXPECT_EQ(player.au, 510);
    player.redraw |= PR_GOLD;
    ASSERT_EQ(run("redraw_stuff()"), "");
    bool shown = false;
    for (int row = 0; row < 24; ++row) shown |= screen.row(row).find("510") != std::string::npos;
    EXPECT_TRUE(shown);
    player.au = 0;
}

TEST_F(interface_test, JapaneseTextsReachTheMessageLineByteForByte) {
    start_on_fixture();
    ASSERT_EQ(run("msg_print(shown)"), "");
    EXPECT_STREQ(message_text(0), "能力、表示、ソード");
}

}  // namespace
