// The option table, its groups and copies, and the window names.
#include "ui/option_table.h"
#include "ui/options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "player/player.h"

namespace {
// Checks the option table, option_info, and the functions that fill op_ptr->opt from it. A row's
// index is the option's number, a null name marks an unused row, and page decides which screen
// lists it. Birth and cheat rows have twins OPTION_COPY_OFFSET further on, the adult and score
// rows. While marking cheats only ever turns score options on, copying birth to adult rewrites
// both groups, so the calls in the defaults test depend on their order. saved_options puts the
// shared values back afterwards.
std::set<int> indexes_on_page(int page) {
    std::set<int> found;
    for (int i = 0; i < OPTION_MAX; ++i) {
        if (option_info[i].name && option_info[i].page == page) found.insert(i);
    }
    return found;
}

// Restores the option values a test changed.
struct saved_options {
    bool opt[OPTION_MAX];
    saved_options() { std::memcpy(opt, op_ptr->opt, sizeof(opt)); }
    // Runs even when a failed ASSERT returns early from the test.
    ~saved_options() { std::memcpy(op_ptr->opt, opt, sizeof(opt)); }
};
}  // namespace

TEST(Options, GroupsSitWhereTheyBelong) {
    static_assert(OPT_rogue_like_commands == 0 && OPT_easy_open == 64 && OPT_always_show_list == 127);
    static_assert(OPT_birth_point_based == 128 && OPT_adult_point_based == 192);
    static_assert(OPT_cheat_peek == 160 && OPT_score_live == 229);
    // Unused rows come in pairs where the table is copied: 137, 159, 166 and 191 recur 64 higher
    // as 201, 223, 230 and 255.
    for (int nameless : {25, 26, 27, 31, 32, 34, 35, 44, 45, 54, 57, 70, 74, 120, 137, 159, 166, 191, 201, 223, 230, 255})
        EXPECT_EQ(option_info[nameless].name, nullptr) << nameless;
    std::set<std::string> names;
    for (int i = 0; i < OPTION_MAX; ++i) {
        if (!option_info[i].name) continue;
        // insert reports false for a duplicate. Names have to be unique, or find_option could not
        // give back the index of each row.
        EXPECT_TRUE(names.insert(option_info[i].name).second) << option_info[i].name;
        EXPECT_EQ(find_option(option_info[i].name), i);
        ASSERT_NE(option_info[i].description, nullptr);
    }
    // One letter longer than a real name, so a match on the beginning alone would be caught.
    EXPECT_EQ(find_option("easy_opens"), -1);
    EXPECT_EQ(find_option(""), -1);
}

TEST(Options, PagesHoldTheirOptions) {
    // Sets ignore the order of the lines, so this fixes which options a page holds and not how
    // they are arranged.
    const std::set<int> pages[8] = {
        {0, 1, 2, 3, 4, 5, 6, 8, 9, 14, 64, 65, 66},
        {16, 17, 18, 19, 20, 21, 22, 23, 24, 28, 29, 30, 71},
        {33, 36, 37, 38, 39, 40, 41, 42, 43, 72, 73, 46, 47},
        {48, 49, 50, 51, 52, 53, 55, 56, 58},
        {7, 10, 11, 12, 13, 15, 59, 60, 61, 62, 63, 68, 69, 67},
        {128, 129, 130, 131, 132, 133, 134, 135, 136},
        {160, 161, 162, 163, 164, 165},
        {127, 126, 125, 124, 123, 122, 121},
    };
    for (int page = 0; page < 8; ++page) EXPECT_EQ(indexes_on_page(page), pages[page]) << "page " << page;
    for (int i = OPTION_ADULT_START; i < OPTION_MAX; ++i) EXPECT_EQ(option_info[i].page, OPTION_PAGE_NONE);
}

TEST(Options, AdultAndScoreRowsCopyBirthAndCheatRows) {
    EXPECT_STREQ(option_info[OPT_adult_maximize].name, "adult_maximize");
    EXPECT_STREQ(option_info[OPT_adult_maximize].description, "Adult: 種族/職業ボーナスの効果を最大化する");
    EXPECT_TRUE(option_info[OPT_adult_maximize].norm);
    EXPECT_STREQ(option_info[OPT_score_live].description, "得点: 死を回避することを可能にする");
    // Runs through the birth rows and on through the cheat rows, for example comparing 128 with
    // 192.
    for (int i = OPTION_BIRTH_START; i < OPTION_ADULT_START; ++i) {
        const option_type &from = option_info[i], &copy = option_info[i + OPTION_COPY_OFFSET];
        ASSERT_EQ(from.name == nullptr, copy.name == nullptr) << i;
        if (!from.name) continue;
        // The prefixes birth_, adult_, cheat_ and score_ are all six characters long, so what
        // remains must be equal.
        EXPECT_EQ(std::string(copy.name).substr(6), std::string(from.name).substr(6));
        // The copies' description prefixes differ in length: "Adult: " is 7 bytes, and 得点 with its
        // colon and space is 6 in Shift-JIS.
        EXPECT_EQ(std::string(copy.description).substr(i < OPTION_CHEAT_START ? 7 : 6),
                  std::string(from.description).substr(6));
        // A birth copy keeps its default, while a score option is off by default whatever the
        // cheat's row says.
        EXPECT_EQ(copy.norm, i < OPTION_CHEAT_START && from.norm) << copy.name;
    }
}

TEST(Options, DefaultsAndCopies) {
    saved_options saved;
    // Starts with everything on, so an option whose default is off must really be cleared,
    // including those in unused rows.
    std::memset(op_ptr->opt, 1, sizeof(op_ptr->opt));
    options_set_defaults();
    for (int i = 0; i < OPTION_MAX; ++i) EXPECT_EQ(op_ptr->opt[i], option_info[i].norm) << i;
    EXPECT_TRUE(op_ptr->opt[OPT_quick_messages] && op_ptr->opt[OPT_use_command_menu] && op_ptr->opt[OPT_powerup_home]);
    EXPECT_FALSE(op_ptr->opt[OPT_rogue_like_commands] || op_ptr->opt[OPT_auto_more] || op_ptr->opt[70]);

    op_ptr->opt[OPT_birth_ironman] = true;  // during play the rules still read the adult option
    op_ptr->opt[OPT_cheat_peek] = true;
    EXPECT_FALSE(op_ptr->opt[OPT_adult_ironman]);
    options_mark_cheats();
    EXPECT_TRUE(op_ptr->opt[OPT_score_peek]);
    op_ptr->opt[OPT_cheat_peek] = false;
    options_mark_cheats();
    EXPECT_TRUE(op_ptr->opt[OPT_score_peek]);  // never cleared on leaving a page
    EXPECT_FALSE(op_ptr->opt[OPT_adult_ironman]);

    op_ptr->opt[OPT_birth_maximize] = false;
    options_copy_birth_to_adult();  // a new character: adult follows birth, score follows cheat
    EXPECT_TRUE(op_ptr->opt[OPT_adult_ironman]);
    EXPECT_FALSE(op_ptr->opt[OPT_adult_maximize]);
    // cheat_peek was turned off above, so copying clears the mark that options_mark_cheats had
    // kept.
    EXPECT_FALSE(op_ptr->opt[OPT_score_peek]);
}

TEST(Options, WindowNames) {
    EXPECT_STREQ(window_flag_label(0), "持ち物/装備一覧");
    EXPECT_STREQ(window_flag_label(15), "ゾルク・ステータス");
    EXPECT_STREQ(window_flag_label(16), "(未使用)");
    EXPECT_STREQ(window_flag_label(31), "(未使用)");
    EXPECT_STREQ(window_names[0], "Velmire");
    EXPECT_STREQ(window_names[7], "Term-7");
}
