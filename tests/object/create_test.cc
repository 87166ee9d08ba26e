// Choosing kinds by depth, good choices, chests out of chests, plain objects and gold.
#include <gtest/gtest.h>

#include <map>

#include "data/alloc.h"
#include "object/create_fixture.h"
#include "object/object_constants.h"
#include "object/object_flags.h"

namespace {

// The shallowest depth at which the kind is listed.
int shallowest(int k_idx) {
    // A kind that is not in the table keeps 255, deeper than any depth used here.
    int best = 255;
    for (int i = 0; i < kind_alloc_count; ++i) {
        // A kind may be listed at several depths, so the lowest level is kept.
        if (kind_alloc[i].index == k_idx) best = std::min<int>(best, kind_alloc[i].level);
    }
    return best;
}

struct KindChoice : create_test {};

TEST_F(KindChoice, DrawsKeepToTheDepthAndNowAndThenReachDeeper) {
    struct row {
        int depth;
        double min_in_depth, max_in_depth;
    };
    // The upper bounds below 1 demand that some draws reach deeper: of 4000 draws at depth 5,
    // between 3720 and 3960 must stay within it. At depth 0 no draw may go deeper.
    for (row r : {row{0, 1.0, 1.0}, row{5, 0.93, 0.99}, row{40, 0.95, 0.998}}) {
        // The fixed seed gives the same share on every run, so the bounds cannot fail by chance.
        at_depth(r.depth, 77);
        const int draws = 4000;
        int in_depth = 0;
        for (int n = 0; n < draws; ++n) {
            int k = get_obj_num(r.depth);
            ASSERT_GT(k, 0);
            if (shallowest(k) <= r.depth) ++in_depth;
        }
        double share = static_cast<double>(in_depth) / draws;
        EXPECT_GE(share, r.min_in_depth) << r.depth;
        EXPECT_LE(share, r.max_in_depth) << r.depth;
    }
}

TEST_F(KindChoice, SecondDrawsFavourTheDeeperOfTwoKinds) {
    int shallow = kind_of(TV_POTION, SV_POTION_CURE_LIGHT), deep = kind_of(TV_SWORD, SV_DAGGER);
    int far = kind_of(TV_RING, SV_RING_SPEED);
    // Equal weights leave depth as the only thing that tells the kinds apart. The ring at level 60
    // lies beyond depth 20, so only a boosted draw can reach it.
    alloc_table_entry table[] = {{static_cast<int16_t>(shallow), 0, 100, 100, 0, false},
                                 {static_cast<int16_t>(deep), 10, 100, 100, 0, false},
                                 {static_cast<int16_t>(far), 60, 100, 100, 0, false}};
    // The generator reads its table through this pointer, so the real table has to be put back
    // before the local array goes out of scope.
    alloc_table_entry *saved = kind_alloc;
    int16_t saved_count = kind_alloc_count;
    kind_alloc = table;
    kind_alloc_count = 3;

    at_depth(20, 5);
    std::map<int, int> seen;
    const int draws = 8000;
    for (int n = 0; n < draws; ++n) ++seen[get_obj_num(20)];
    // The shallow kind survives half of one draw, a quarter of two, an eighth of three:
    // 0.4 / 2 + 0.5 / 4 + 0.1 / 8 of the draws at depth 20, less the boosted ones.
    EXPECT_NEAR(static_cast<double>(seen[shallow]) / draws, 0.33, 0.03);
    EXPECT_GT(seen[far], 0);
    // Boosts must stay rare: fewer than 320 of the 8000 draws may give the ring.
    EXPECT_LT(seen[far], draws / 25);

    at_depth(0, 5);
    for (int n = 0; n < 200; ++n) ASSERT_EQ(get_obj_num(0), shallow);  // no boost at depth 0
    kind_filter_hook = [](int k) { return k_info[k].tval != TV_POTION; };
    // A new filter takes effect only once the table is prepared again.
    get_obj_num_prep();
    // With potions filtered out nothing is listed at level 0, and 0 is the answer when there is no
    // kind to draw.
    EXPECT_EQ(get_obj_num(0), 0);
    // The dagger is listed at exactly level 10, so the depth limit includes its own level.
    EXPECT_EQ(get_obj_num(10), deep);

    // This must happen before TearDown, which prepares the table again and has to find the real
    // one.
    kind_alloc = saved;
    kind_alloc_count = saved_count;
}

TEST_F(KindChoice, GoodChoicesAndNoChestsInChests) {
    at_depth(40, 9);
    kind_filter_hook = kind_is_good_choice;
    get_obj_num_prep();
    for (int n = 0; n < 500; ++n) {
        int k = get_obj_num(40);
        ASSERT_GT(k, 0);
        ASSERT_TRUE(kind_is_good_choice(k)) << k;
    }
    // The filter is lifted first, so that the chest counts come from the whole table.
    kind_filter_hook = nullptr;
    get_obj_num_prep();

    auto chests = [] {
        int found = 0;
        for (int n = 0; n < 3000; ++n) found += k_info[get_obj_num(40)].tval == TV_CHEST;
        return found;
    };
    // Shows that chests do turn up in 3000 draws, so that the zero below means something.
    EXPECT_GT(chests(), 0);
    // Unlike the filter, this flag works at once, with no new preparation of the table.
    making_chest_items = true;
    EXPECT_EQ(chests(), 0);
}

TEST_F(KindChoice, GoodChoiceByFamily) {
    struct row {
        int tval, sval;
        bool good;
    };
    // Some families are split by sub-type: the speed ring passes and the protection ring does not,
    // and the amulets and magic books divide in the same way.
    const row rows[] = {
        {TV_SWORD, SV_DAGGER, true},       {TV_ARROW, SV_ARROW_HUNTING, true},
        {TV_SHOT, SV_SHOT_IRON, false},    {TV_SOFT_ARMOR, SV_ROBE, true},
        {TV_RING, SV_RING_SPEED, true},    {TV_RING, SV_RING_PROTECTION, false},
        {TV_AMULET, SV_AMULET_THE_MAGI, true}, {TV_AMULET, SV_AMULET_ESP, false},
        {TV_MAGIC_BOOK, SV_MAGIC_BOOK_STORMGLASS, true}, {TV_MAGIC_BOOK, SV_MAGIC_BOOK_TIDES, false},
        {TV_POTION, SV_POTION_CURE_LIGHT, false},
    };
    for (const row &r : rows) {
        int k = kind_of(r.tval, r.sval);
        // A lookup that fails gives no usable kind, and the check below would then test the wrong
        // entry.
        ASSERT_GT(k, 0) << r.tval << "/" << r.sval;
        EXPECT_EQ(kind_is_good_choice(k), r.good) << r.tval << "/" << r.sval;
    }
}

TEST_F(KindChoice, PlainObjectCopiesItsKind) {
    int k = kind_of(TV_SWORD, SV_DAGGER);
    object_type o{};
    // Leftovers from an earlier use of the record, which object_prep must wipe and not carry over.
    o.name2 = 3;
    o.number = 7;
    object_prep(&o, k);
    EXPECT_EQ(o.k_idx, k);
    EXPECT_EQ(o.number, 1);
    EXPECT_EQ(o.name2, 0);
    EXPECT_EQ(o.dd, k_info[k].dd);
    EXPECT_EQ(o.ds, k_info[k].ds);
    EXPECT_EQ(o.weight, k_info[k].weight);
    EXPECT_EQ(o.ident, 0);

    // The kind table is shared by all tests, so the whole entry is saved before it is edited and
    // restored at the end.
    object_kind saved = k_info[k];
    // A kind without value and with the light curse flag must yield an object marked both broken
    // and cursed.
    k_info[k].cost = 0;
    k_info[k].flags3 |= TR3_LIGHT_CURSE;
    object_prep(&o, k);
    EXPECT_EQ(o.ident, IDENT_BROKEN | IDENT_CURSED);
    k_info[k] = saved;
}

TEST_F(KindChoice, RandomObjectsByDropQuality) {
    int ammo = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        at_depth(15, seed);
        object_type o{};
        ASSERT_TRUE(make_object(&o, false, false));
        ASSERT_GT(o.k_idx, 0);
        // Spikes come in piles as ammunition does, though tval_is_ammo is asked separately from
        // them. Other objects come singly, and artifacts are left out of that check.
        if (tval_is_ammo(o.tval) || o.tval == TV_SPIKE) {
            ++ammo;
            ASSERT_GE(o.number, 6);
            ASSERT_LE(o.number, 42);
        } else if (!artifact_p(&o)) {
            ASSERT_EQ(o.number, 1);
        }
        object_type good{};
        ASSERT_TRUE(make_object(&good, true, false));
        // A good drop may also be an artifact, whose kind need not pass the filter.
        ASSERT_TRUE(artifact_p(&good) || kind_is_good_choice(good.k_idx)) << good.k_idx;
    }
    EXPECT_GT(ammo, 0);
    EXPECT_EQ(kind_filter_hook, nullptr);  // a good drop puts the filter back

    std::vector<uint8_t> saved;
    for (int i = 0; i < kind_alloc_count; ++i) {
        saved.push_back(kind_alloc[i].prob2);
        // With all chances at zero there is nothing to draw, and make_object must report failure.
        kind_alloc[i].prob2 = 0;
    }
    at_depth(15, 1);
    object_type none{};
    EXPECT_FALSE(make_object(&none, false, false));
    for (int i = 0; i < kind_alloc_count; ++i) kind_alloc[i].prob2 = saved[i];
}

TEST_F(KindChoice, GoldGrowsWithDepthAndFollowsAForcedCoin) {
    struct row {
        int depth, forced, min_sval, max_sval;
    };
    // A forced coin overrides the depth: 7 gives only sub-type 7, and 40, beyond the last coin, is
    // held at 18. Without one, depth 0 reaches no higher than 3.
    for (row r : {row{0, 0, 1, 3}, row{10, 0, 1, 18}, row{100, 0, 1, 18}, row{5, 7, 7, 7}, row{5, 40, 18, 18}}) {
        at_depth(r.depth, 3);
        forced_coin_type = static_cast<int16_t>(r.forced);
        // Starting from opposite extremes lets the first pile set both bounds.
        int lowest = 99, highest = 0;
        for (int n = 0; n < 600; ++n) {
            object_type o{};
            ASSERT_TRUE(make_gold(&o));
            ASSERT_EQ(o.tval, TV_GOLD);
            lowest = std::min<int>(lowest, o.sval);
            highest = std::max<int>(highest, o.sval);
            int32_t base = k_info[o.k_idx].cost;
            // The value is the base cost, plus 8 times a roll from 1 to the base, plus 1 to 8. For
            // a base of 10 that is 19 to 98.
            ASSERT_GE(o.pval, base + 8 + 1);
            ASSERT_LE(o.pval, base + 8 * base + 8);
        }
        EXPECT_GE(lowest, r.min_sval) << r.depth;
        EXPECT_LE(highest, r.max_sval) << r.depth;
        if (r.depth == 100 && !r.forced) EXPECT_EQ(highest, 18);  // half the piles are capped there
    }
    forced_coin_type = 0;
}

}  // namespace
