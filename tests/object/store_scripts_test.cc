// The shops with the game's own scripts behind them: after the restocks of a new game each of the
// six shops has goods on its shelves, and every one of them is something that shop buys back.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "data/script_hooks.h"
#include "foundation/dirs.h"
#include "object/store_fixture.h"
#include "script/script.h"

namespace {

struct store_scripts_test : store_test {
    void SetUp() override {
        store_test::SetUp();
        std::snprintf(dir_script, sizeof(dir_script), "%s", VELMIRE_RUN_LIB "/script/jp");
        script_init();
    }
    void TearDown() override {
        script_free();
        store_test::TearDown();
    }
    // What character creation does to a shop.
    static void stock_as_at_birth(int which) {
        store_reset(which);
        for (int n = 0; n < 10; ++n) store_restock(which);
    }
};

TEST_F(store_scripts_test, every_shop_stocks_what_it_buys_back_over_several_seeds) {
    for (uint32_t seed : {1u, 2u, 3u, 17u, 4242u}) {
        Rand_start_normal(seed);
        for (int which = 0; which < STORE_BLACK_MARKET; ++which) {
            stock_as_at_birth(which);
            const store_record &st = store_list[which];
            EXPECT_GE(st.stock_count, 6) << "shop " << which << " seed " << seed;
            for (int i = 0; i < st.stock_count; ++i) {
                const object_type &o = st.stock[i];
                EXPECT_GT(o.number, 0);
                EXPECT_TRUE(script_store_will_buy(which, &o))
                    << "shop " << which << " does not buy back its own tval " << int(o.tval) << " sval "
                    << int(o.sval);
                EXPECT_FALSE(artifact_p(&o));
            }
        }
    }
}

TEST_F(store_scripts_test, each_shop_refuses_what_belongs_to_another) {
    struct row {
        int which, tval, sval;
        bool buys;
    };
    const row rows[] = {
        {0, TV_FOOD, SV_FOOD_RATION, true},      {0, TV_SWORD, SV_DAGGER, false},
        {1, TV_SOFT_ARMOR, SV_ROBE, true},       {1, TV_POTION, SV_POTION_CURE_LIGHT, false},
        {2, TV_SWORD, SV_DAGGER, true},          {2, TV_RING, SV_RING_PROTECTION, false},
        {3, TV_PRAYER_BOOK, 0, true},            {3, TV_MAGIC_BOOK, 0, false},
        {4, TV_SCROLL, SV_SCROLL_IDENTIFY, true}, {4, TV_LITE, SV_LITE_TORCH, false},
        {5, TV_MAGIC_BOOK, 0, true},             {5, TV_FOOD, SV_FOOD_RATION, false},
        // Junk worth a coin goes to the general store; what is worth nothing goes nowhere.
        {0, TV_JUNK, SV_JUNK_FOG_GLASS, true},   {0, TV_BOTTLE, SV_BOTTLE_EMPTY, true},
        {0, TV_JUNK, SV_JUNK_POTSHERD, false},   {0, TV_SKELETON, SV_SKELETON_HUMAN_SKULL, false},
    };
    for (const row &r : rows) {
        object_type o = known(r.tval, r.sval);
        EXPECT_EQ(script_store_will_buy(r.which, &o), r.buys) << r.which << " " << r.tval;
    }
    // A blade ruined past all worth: the smith would take it for nothing and throw it away.
    object_type ruined = known(TV_SWORD, SV_DAGGER);
    ruined.to_h = ruined.to_d = -20;
    ASSERT_EQ(object_value(&ruined), 0);
    EXPECT_FALSE(script_store_will_buy(2, &ruined));
    // The black market takes whatever it is offered and stocks without the scripts.
    object_type o = known(TV_FOOD, SV_FOOD_RATION);
    EXPECT_TRUE(script_store_will_buy(STORE_BLACK_MARKET, &o));
    EXPECT_EQ(script_get_store_choice(STORE_BLACK_MARKET), -1);
    EXPECT_EQ(script_get_store_choice(42), -1);
}

}  // namespace
