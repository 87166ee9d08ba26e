// Artifacts: made once only, never from a stack, never in the town or when the game forbids them.
#include <gtest/gtest.h>

#include <set>

#include "object/create_fixture.h"
#include "object/object_constants.h"
#include "term/options.h"

namespace {

// Checks when artifacts may come from the object maker, run against the real a_info table. Objects
// are prepared and then passed to apply_magic, or asked of make_special_artifact, under a fresh
// seed each time. The shared state is cur_num in a_info: it stays set from one seed to the next
// within a test, which is what makes a second copy detectable, and the fixture zeroes it
// afterwards.
struct Artifacts : create_test {
    // The first artifact of its own kind, deep enough that nothing holds it back.
    static int first_normal() {
        // Entries from ART_MIN_NORMAL up are tied to ordinary kinds, and nameless ones are empty
        // slots. A result of 0 means that none was found.
        for (int i = ART_MIN_NORMAL; i < limits->max_artifacts; ++i) {
            if (a_info[i].name) return i;
        }
        return 0;
    }
    static object_type great_one(int tval, int sval, uint32_t seed, int number = 1) {
        object_type o{};
        object_prep(&o, kind_of(tval, sval));
        // The number must be set after object_prep, which resets it to 1.
        o.number = static_cast<uint8_t>(number);
        at_depth(100, seed);
        apply_magic(&o, 100, true, false, true);
        return o;
    }
};

TEST_F(Artifacts, EachIsMadeOnceAndMarksTheLevel) {
    int a = first_normal();
    ASSERT_GT(a, 0);
    const artifact_type &art = a_info[a];
    std::multiset<int> made;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        // Both marks are cleared for each seed, so that the checks below see what this one object
        // did to them.
        level_rating = 0;
        good_item_made = false;
        object_type o = great_one(art.tval, art.sval, seed);
        if (!o.name1) continue;
        made.insert(o.name1);
        const artifact_type &m = a_info[o.name1];
        EXPECT_EQ(m.cur_num, 1);
        EXPECT_TRUE(good_item_made);
        EXPECT_EQ(o.to_h, m.to_h);
        EXPECT_EQ(o.dd, m.dd);
        EXPECT_EQ(o.weight, m.weight);
        // A cost of exactly 50000 still adds 10; only a higher one adds 20.
        EXPECT_EQ(level_rating, m.cost > 50000 ? 20 : 10);
    }
    ASSERT_FALSE(made.empty());
    for (int name : made) EXPECT_EQ(made.count(name), 1u) << name;
    EXPECT_EQ(a_info[a].cur_num, 1);  // the first of its kind, rarity and depth no bar at 100
}

TEST_F(Artifacts, NeverFromAStackInTheTownOrWhenForbidden) {
    const artifact_type &art = a_info[first_normal()];
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        object_type stack = great_one(art.tval, art.sval, seed, 2);
        ASSERT_EQ(stack.name1, 0) << seed;
    }
    op_ptr->opt[OPT_adult_no_artifacts] = true;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        ASSERT_EQ(great_one(art.tval, art.sval, seed).name1, 0);
        object_type o{};
        ASSERT_FALSE(make_special_artifact(&o));
    }
    op_ptr->opt[OPT_adult_no_artifacts] = false;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        object_type o{};
        object_prep(&o, kind_of(art.tval, art.sval));
        at_depth(0, seed);
        // This follows at_depth, which sets the allocation level to 0 as well. With the level back
        // at 100, the player's depth of 0 is all that is left to forbid an artifact.
        object_alloc_level = 100;
        apply_magic(&o, 100, true, false, true);
        ASSERT_EQ(o.name1, 0);
        ASSERT_FALSE(make_special_artifact(&o));
    }
}

TEST_F(Artifacts, SpecialArtifactsAreKindsOfTheirOwnMadeOnce) {
    std::set<int> made;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        at_depth(127, seed);
        object_type o{};
        if (!make_special_artifact(&o)) continue;
        ASSERT_GT(o.name1, 0);
        ASSERT_LT(o.name1, ART_MIN_NORMAL);
        // cur_num is not cleared between seeds, so a repeated name makes the insert fail.
        ASSERT_TRUE(made.insert(o.name1).second) << "made twice: " << int(o.name1);
        EXPECT_EQ(o.tval, a_info[o.name1].tval);
        EXPECT_EQ(o.sval, a_info[o.name1].sval);
        apply_magic(&o, 127, true, false, false);
        EXPECT_EQ(a_info[o.name1].cur_num, 1);
        EXPECT_EQ(o.pval, a_info[o.name1].pval);
    }
    EXPECT_FALSE(made.empty());
}

}  // namespace
