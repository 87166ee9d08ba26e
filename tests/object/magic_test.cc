// Enchanting new objects: magnitudes, outcomes by family for fixed seeds, charges, fuel and curses.
#include <gtest/gtest.h>

#include <string>

#include "object/create_fixture.h"
#include "object/object_constants.h"
#include "term/options.h"

namespace {

// Enchants freshly prepared objects with apply_magic and checks the result in two ways: exact
// fields for chosen seeds, and ranges or rates over long runs of seeds. Objects come from
// enchanted(), which hands depth and seed to at_depth before it prepares the kind, so a row's
// outcome rests on its own arguments and not on the draws of earlier rows. The kind table, the
// options and level_rating are shared globals, so tests that need a certain value set it first.
struct Magic : create_test {
    // A fresh object of the kind, enchanted at the level from the seed.
    static object_type enchanted(int tval, int sval, int level, bool good, bool great, uint32_t seed,
                                 bool okay = false) {
        at_depth(level, seed);
        object_type o{};
        object_prep(&o, kind_of(tval, sval));
        // Here okay comes before good and great, whereas enchanted takes it last; the calls in
        // these tests leave it false.
        apply_magic(&o, level, okay, good, great);
        return o;
    }
};

TEST_F(Magic, BonusStaysWithinItsMaximumAndGrowsWithLevel) {
    struct row {
        int max, level;
        double min_mean, max_mean;
        double min_zero_share;
    };
    // At level 0 at least half the draws must be zero. With a maximum of 10, level 64 must average
    // near half of it, and level 200 close to the maximum without passing it. A zero share of 0.0
    // demands nothing.
    for (row r : {row{5, 0, 0.0, 1.0, 0.5}, row{10, 64, 4.0, 6.0, 0.0}, row{10, 200, 8.5, 10.0, 0.0}}) {
        at_depth(1, 21);
        int zeros = 0;
        double sum = 0;
        const int draws = 3000;
        for (int n = 0; n < draws; ++n) {
            int b = magic_bonus(r.max, r.level);
            ASSERT_GE(b, 0);
            ASSERT_LE(b, r.max);
            zeros += b == 0;
            sum += b;
        }
        EXPECT_GE(sum / draws, r.min_mean) << r.max << "," << r.level;
        EXPECT_LE(sum / draws, r.max_mean) << r.max << "," << r.level;
        EXPECT_GE(static_cast<double>(zeros) / draws, r.min_zero_share) << r.max << "," << r.level;
    }
}

// Outcomes of the game's own sequence; a change here means objects come out differently.
TEST_F(Magic, FixedSeedOutcomes) {
    struct row {
        int tval, sval, level;
        bool good, great;
        uint32_t seed;
        int to_h, to_d, to_a, pval, dd, name2;
        uint8_t ident;
    };
    // The columns follow the struct. The first row is a good dagger at level 30 from seed 1,
    // expected at +4 to hit and +2 to damage with no ego. The last column is the whole ident byte,
    // so a stray flag fails the row as well.
    const row rows[] = {
        {TV_SWORD, SV_DAGGER, 30, true, false, 1, 4, 2, 0, 0, 1, 0, 0x00},
        {TV_SWORD, SV_DAGGER, 30, true, true, 2, 9, 4, 0, 0, 1, 63, 0x00},
        {TV_SWORD, SV_DAGGER, 10, false, false, 203, -2, -5, 0, 0, 1, 0, 0x40},
        {TV_ARROW, SV_ARROW_HUNTING, 50, true, true, 4, 10, 6, 0, 0, 1, 104, 0x00},
        {TV_DIGGING, SV_SHOVEL, 60, false, false, 612, -3, -7, 0, -1, 1, 0, 0x40},
        {TV_SOFT_ARMOR, SV_ROBE, 20, true, false, 5, 0, 0, 4, 0, 0, 0, 0x00},
        {TV_RING, SV_RING_SPEED, 50, true, false, 6, 0, 0, 0, 5, 0, 0, 0x00},
        {TV_RING, SV_RING_SLAYING, 25, false, false, 7, 4, 2, 0, 0, 0, 0, 0x00},
        {TV_RING, SV_RING_PROTECTION, 10, false, false, 8, 0, 0, 10, 0, 0, 0, 0x00},
        {TV_AMULET, SV_AMULET_DOOM, 10, false, false, 9, 0, 0, -1, -4, 0, 0, 0xc0},
        {TV_AMULET, SV_AMULET_WEAPONMASTERY, 70, true, false, 10, 4, 2, 0, 2, 0, 0, 0x00},
        {TV_WAND, SV_WAND_MAGIC_MISSILE, 5, false, false, 11, 0, 0, 0, 8, 1, 0, 0x00},
        {TV_LITE, SV_LITE_LANTERN, 40, true, true, 13, 0, 0, 0, 3610, 1, 88, 0x00},
    };
    for (const row &r : rows) {
        object_type o = enchanted(r.tval, r.sval, r.level, r.good, r.great, r.seed);
        std::string where = std::to_string(r.tval) + "/" + std::to_string(r.sval) + " seed " + std::to_string(r.seed);
        EXPECT_EQ(o.to_h, r.to_h) << where;
        EXPECT_EQ(o.to_d, r.to_d) << where;
        EXPECT_EQ(o.to_a, r.to_a) << where;
        EXPECT_EQ(o.pval, r.pval) << where;
        EXPECT_EQ(o.dd, r.dd) << where;
        EXPECT_EQ(o.name2, r.name2) << where;
        EXPECT_EQ(o.ident, r.ident) << where;
    }
}

TEST_F(Magic, MostObjectsAreLeftPlainAtTheSurface) {
    int plain = 0;
    const int tries = 2000;
    for (int n = 0; n < tries; ++n) {
        object_type o = enchanted(TV_SWORD, SV_DAGGER, 0, false, false, 1000 + n);
        plain += o.to_h == 0 && o.to_d == 0 && o.name2 == 0;
    }
    // 0.9 * 0.9 = 0.81. With 2000 tries the standard error is about 0.009, so 0.03 allows a little
    // over three of them; the seeds 1000 to 2999 make the count the same on each run.
    EXPECT_NEAR(static_cast<double>(plain) / tries, 0.81, 0.03);  // neither of two 10% draws
}

TEST_F(Magic, GreatAndGoodNeverCurseCursedJewelleryAlwaysDoes) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        object_type sword = enchanted(TV_SWORD, SV_DAGGER, 30, true, true, seed);
        ASSERT_FALSE(cursed_p(&sword)) << seed;
        ASSERT_GT(sword.to_h, 0) << seed;
        ASSERT_GT(sword.to_d, 0) << seed;
        object_type robe = enchanted(TV_SOFT_ARMOR, SV_ROBE, 30, true, false, seed);
        ASSERT_FALSE(cursed_p(&robe)) << seed;
        ASSERT_GT(robe.to_a, 0) << seed;

        object_type woe = enchanted(TV_RING, SV_RING_WOE, 30, false, false, seed);
        // Comparing the masked value with both flags demands the pair; a plain test for non-zero
        // would accept either one alone.
        ASSERT_EQ(woe.ident & (IDENT_CURSED | IDENT_BROKEN), IDENT_CURSED | IDENT_BROKEN) << seed;
        ASSERT_LE(woe.to_a, -5) << seed;
        ASSERT_LE(woe.pval, -1) << seed;
        object_type doom = enchanted(TV_AMULET, SV_AMULET_DOOM, 30, false, false, seed);
        ASSERT_TRUE(cursed_p(&doom) && broken_p(&doom)) << seed;
        ASSERT_LE(doom.pval, -1) << seed;
        ASSERT_LE(doom.to_a, -1) << seed;
    }
}

// The expected share is 0.21 + 0.245 = 0.455, so the tolerance of 0.04 admits 415 to 495 cursed
// rings in 1000.
TEST_F(Magic, JewelleryIsCursedWhenNotGoodHalfTheTimeAndNegated) {
    int cursed = 0;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        object_type ring = enchanted(TV_RING, SV_RING_STRENGTH, 20, false, false, seed);
        ASSERT_NE(ring.pval, 0);
        ASSERT_EQ(cursed_p(&ring), ring.pval < 0) << seed;
        cursed += cursed_p(&ring);
        object_type good = enchanted(TV_RING, SV_RING_PROTECTION, 20, true, false, seed);
        ASSERT_GE(good.to_a, 6);
        ASSERT_FALSE(cursed_p(&good));
    }
    // At level 20 power is negative 0.7 * 0.3 of the time and 0 for 0.49, half of which turns bad.
    EXPECT_NEAR(cursed / 1000.0, 0.21 + 0.245, 0.04);
}

TEST_F(Magic, ChargesAndFuel) {
    struct row {
        int tval, sval, low, high;
    };
    const int torch_fuel = k_info[kind_of(TV_LITE, SV_LITE_TORCH)].pval;
    ASSERT_GT(torch_fuel, 1);
    // The rod row uses this value as both its low and high end, so enchanting must leave a rod's
    // pval exactly as its kind has it.
    const int rod_pval = k_info[kind_of(TV_ROD, SV_ROD_ILLUMINATION)].pval;
    const row rows[] = {
        {TV_WAND, SV_WAND_HEAL_MONSTER, 9, 28},
        {TV_STAFF, SV_STAFF_LIGHT, 9, 28},
        {TV_WAND, SV_WAND_ANNIHILATION, 2, 3},
        {TV_STAFF, SV_STAFF_POWER, 2, 3},
        {TV_LITE, SV_LITE_TORCH, 1, torch_fuel},
        {TV_ROD, SV_ROD_ILLUMINATION, rod_pval, rod_pval},
    };
    for (const row &r : rows) {
        // 1 << 20 lies above what a sixteen-bit pval can hold, so the first object replaces it.
        int lowest = 1 << 20, highest = -1;
        for (uint32_t seed = 1; seed <= 400; ++seed) {
            object_type o = enchanted(r.tval, r.sval, 20, false, false, seed);
            lowest = std::min<int>(lowest, o.pval);
            highest = std::max<int>(highest, o.pval);
        }
        EXPECT_GE(lowest, r.low) << r.tval << "/" << r.sval;
        EXPECT_LE(highest, r.high) << r.tval << "/" << r.sval;
        // The range 9 to 28 differs by 19, so 400 seeds must reach both ends. A torch with much
        // fuel has too many values for that, and just its bounds are checked.
        if (r.high - r.low < 30) {  // small ranges are met at both ends
            EXPECT_EQ(lowest, r.low) << r.tval << "/" << r.sval;
            EXPECT_EQ(highest, r.high) << r.tval << "/" << r.sval;
        }
    }

    int torch = kind_of(TV_LITE, SV_LITE_TORCH);
    // A kind without fuel is the edge case: the torch must stay at 0 instead of drawing at least
    // 1.
    k_info[torch].pval = 0;
    EXPECT_EQ(enchanted(TV_LITE, SV_LITE_TORCH, 20, false, false, 4).pval, 0);
    // The check above is an EXPECT, so this restore runs even when it fails.
    k_info[torch].pval = static_cast<int16_t>(torch_fuel);
}

TEST_F(Magic, ChestTrapsFollowTheKindsLevel) {
    for (int sval : {SV_CHEST_SMALL_WOODEN, SV_CHEST_LARGE_STEEL}) {
        int level = k_info[kind_of(TV_CHEST, sval)].level;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            object_type chest = enchanted(TV_CHEST, sval, 30, false, false, seed);
            ASSERT_GE(chest.pval, 1);
            // The bound comes from the kind's own level, not from the 30 passed in, and stops at
            // 59 for deeper kinds.
            ASSERT_LE(chest.pval, std::min(level, 59));
        }
    }
}

TEST_F(Magic, NotableObjectsRaiseTheRatingAndAreMentionedToAPeekingPlayer) {
    op_ptr->opt[OPT_cheat_peek] = true;
    level_rating = 0;
    object_type speed = enchanted(TV_RING, SV_RING_SPEED, 40, true, false, 8);
    EXPECT_GT(speed.pval, 0);
    EXPECT_EQ(level_rating, 25);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(message_line().rfind("アイテム (", 0), 0u) << message_line();

    level_rating = 0;
    object_type ego{};
    for (uint32_t seed = 1; !ego.name2 && seed < 200; ++seed)
        ego = enchanted(TV_SWORD, SV_DAGGER, 40, true, true, seed);
    ASSERT_NE(ego.name2, 0);
    // The rating must equal that of the one ego found, so the plain daggers tried before it may
    // not have added to it.
    EXPECT_EQ(level_rating, e_info[ego.name2].rating);
    EXPECT_EQ(message_line().rfind("名のあるアイテム (", 0), 0u) << message_line();
}

}  // namespace
