// Flavours and scroll titles from the game's seed, and the looks objects are drawn with.
#include "object/flavor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "dungeon/generate_fixture.h"
#include "foundation/jp_text.h"
#include "foundation/random.h"
#include "foundation/report.h"
#include "object/object_constants.h"
#include "object/object_fixture.h"

namespace {

// Checks how flavor_init deals out flavours and scroll titles, and which glyph an object is then
// drawn with. Each test sets flavour_seed where the result depends on it, calls flavor_init and
// reads the kind, flavour and title tables it filled. The fixture frees the tables beforehand, and
// restores the seed and clears quit_hook afterwards, since both are globals. A quit is turned into
// a thrown quit_called, so that its text can be compared. The last test works on the game's own
// tables instead of the small fixture ones.
struct quit_called {
    std::string text;
};

struct flavor_test : object_test {
    // Read when the fixture object is built, before SetUp, so it holds the seed from before the
    // test even if SetUp and TearDown run twice.
    uint32_t saved_seed = flavour_seed;
    void SetUp() override {
        object_test::SetUp();
        for (object_kind &k : kinds) k.flavor = 0;
        for (flavor_type &f : flavors) f.sval = FLAVOR_FREE_SVAL;
        flavors[3].sval = SV_POTION_WATER;  // water always looks the same
    }
    void TearDown() override {
        flavour_seed = saved_seed;
        quit_hook = nullptr;
        object_test::TearDown();
    }
    // Flavours in kind order, so that two runs can be compared with one equality test.
    std::vector<int> assignment() const {
        std::vector<int> v;
        for (const object_kind &k : kinds) v.push_back(k.flavor);
        return v;
    }
};

TEST_F(flavor_test, EveryFlavouredKindGetsItsOwnFlavourOfItsFamily) {
    flavour_seed = 4242;
    flavor_init();
    // Quick draws must be off again on return, or later random numbers would still come from the
    // seeded sequence.
    EXPECT_FALSE(Rand_quick);
    EXPECT_EQ(kinds[K_WATER].flavor, 3);
    std::set<int> used;
    for (int k : {K_WAND, K_ROD, K_WATER, K_CURE, K_SCROLL, K_RING, K_STAFF, K_MUSHROOM, K_MISTMELON, K_POISON}) {
        int f = kinds[k].flavor;
        ASSERT_GT(f, 0) << k;
        EXPECT_EQ(flavors[f].tval, kinds[k].tval) << k;
        EXPECT_EQ(flavors[f].sval, kinds[k].sval) << k;
        // The insertion reports false for an index already in the set, so two kinds sharing one
        // flavour fail here.
        EXPECT_TRUE(used.insert(f).second) << k;
        EXPECT_FALSE(kinds[k].aware) << k;
    }
    EXPECT_EQ(kinds[K_RATION].flavor, 0);  // ordinary food wears no flavour
    EXPECT_TRUE(kinds[K_RATION].aware);
    EXPECT_TRUE(kinds[K_SWORD].aware);
    EXPECT_FALSE(kinds[0].aware);  // no name, no kind

    std::vector<int> first = assignment();
    std::vector<std::string> titles(std::begin(scroll_titles), std::end(scroll_titles));
    // Both results were copied above because the second run overwrites the tables. TearDown also
    // restores the old seed, so 4242 has to be set again before flavor_init.
    TearDown();  // a fresh world, the same seed
    SetUp();
    flavour_seed = 4242;
    flavor_init();
    EXPECT_EQ(assignment(), first);
    EXPECT_EQ(std::vector<std::string>(std::begin(scroll_titles), std::end(scroll_titles)), titles);
}

TEST_F(flavor_test, ScrollTitlesAreShortDistinctAndInKatakana) {
    for (uint32_t seed : {1u, 99u, 123456u}) {
        flavour_seed = seed;
        flavor_init();
        for (int i = 0; i < SCROLL_TITLES; ++i) {
            std::string title = scroll_titles[i];
            ASSERT_FALSE(title.empty());
            EXPECT_LE(title.size(), 14u) << title;
            EXPECT_NE(title[0], ' ');
            EXPECT_STREQ(scroll_titles_kana[i], romaji_to_katakana(scroll_titles[i]));
            // Stricter than being distinct: no two titles may share their first four bytes, so
            // titles differing only from the fifth on would fail.
            for (int j = 0; j < i; ++j) EXPECT_NE(std::strncmp(scroll_titles[i], scroll_titles[j], 4), 0);
        }
    }
}

TEST_F(flavor_test, TooFewFlavoursEndsTheProgram) {
    kinds[K_ARROW].tval = TV_WAND;  // a second wand for the one wand flavour
    kinds[K_ARROW].sval = SV_WAND_LIGHT;
    // The hook has to leave by throwing, because flavor_init cannot go on without a flavour for
    // the second wand.
    quit_hook = [](const char *text) { throw quit_called{text}; };
    try {
        flavor_init();
        FAIL() << "no quit";
    } catch (const quit_called &q) {
        EXPECT_EQ(q.text, "tval 65に必要な外見が不足している。");
    }
    // The throw cuts flavor_init short, so the switch back from quick draws is made here for the
    // tests that follow.
    Rand_quick = false;
}

TEST_F(flavor_test, ScrollsShowTheirKindOnceAware) {
    flavor_init();
    kinds[K_SCROLL].x_char = '?';
    kinds[K_SCROLL].x_attr = 7;
    int f = kinds[K_SCROLL].flavor;
    flavors[f].x_char = '~';
    flavors[f].x_attr = 3;
    object_type scroll = make(K_SCROLL), sword = make(K_SWORD), cure = make(K_CURE);
    EXPECT_EQ(object_char(&scroll), '~');
    EXPECT_EQ(object_attr(&scroll), 3);
    kinds[K_SCROLL].aware = true;
    EXPECT_EQ(object_char(&scroll), '?');
    EXPECT_EQ(object_attr(&scroll), 7);
    // Unlike the scroll, a potion keeps the glyph of its flavour once its kind is known.
    kinds[K_CURE].aware = true;
    EXPECT_EQ(object_char(&cure), flavors[kinds[K_CURE].flavor].x_char);
    EXPECT_EQ(object_char(&sword), kinds[K_SWORD].x_char);
}

using flavor_content_test = generate_test;

TEST_F(flavor_content_test, TheGamesOwnFlavoursSuffice) {
    // flavor_init writes to the loaded content itself, so both tables are copied here and put back
    // at the end for later tests.
    std::vector<object_kind> saved_kinds(k_info, k_info + limits->max_kinds);
    std::vector<flavor_type> saved_flavors(flavor_info, flavor_info + limits->max_flavors);
    flavour_seed = 31337;
    flavor_init();
    for (int k = 1; k < limits->max_kinds; ++k) {
        const object_kind &kind = k_info[k];
        bool flavoured_family = kind.tval == TV_RING || kind.tval == TV_AMULET || kind.tval == TV_STAFF ||
                                kind.tval == TV_WAND || kind.tval == TV_ROD || kind.tval == TV_POTION ||
                                kind.tval == TV_SCROLL || (kind.tval == TV_FOOD && kind.sval < SV_FOOD_MIN_ORDINARY);
        if (!kind.name || !flavoured_family) continue;
        ASSERT_GT(kind.flavor, 0) << k;
        EXPECT_EQ(flavor_info[kind.flavor].tval, kind.tval) << k;
    }
    std::copy(saved_kinds.begin(), saved_kinds.end(), k_info);
    std::copy(saved_flavors.begin(), saved_flavors.end(), flavor_info);
}

}  // namespace
