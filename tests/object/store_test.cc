// Store prices, stock keeping, the home's size, restocking and new owners.
#include <gtest/gtest.h>

#include "object/store_fixture.h"
#include "term/options.h"

TEST_F(store_test, prices_follow_greed_race_and_charisma) {
    struct row {
        int store, greed, owner_race, player_race, adj, chr_index;
        int32_t cost;
        bool selling;
        int32_t price;
    };
    // The rows fit a percentage built by addition: greed 110 with an entry of 120 gives 110 + 20 =
    // 130 when the shop sells, and the mirror image, 70, when it buys. Neither side may cross 100,
    // so greed 100 with an entry of 95 still gives 1000. The black market then doubles what it
    // asks and halves what it pays: 1100 becomes 2200 and 900 becomes 450. Of a cost of 15, 90 %
    // is 13.5, rounded to 14.
    const row rows[] = {
        {0, 110, 0, 0, 100, 15, 1000, false, 1100},  // 110 % when selling to the player
        {0, 110, 0, 0, 100, 15, 1000, true, 900},    // 90 % when buying from the player
        {STORE_BLACK_MARKET, 110, 0, 0, 100, 15, 1000, false, 2200},
        {STORE_BLACK_MARKET, 110, 0, 0, 100, 15, 1000, true, 450},
        {0, 110, 0, 0, 100, 0, 1000, false, 1400},   // the poorest charisma pays most
        {0, 110, 0, 0, 100, 0, 1000, true, 600},
        {0, 110, 0, 0, 100, 37, 1000, false, 1000},  // never below the value, never above it when buying
        {0, 110, 0, 0, 100, 37, 1000, true, 1000},
        {1, 110, 1, 2, 120, 15, 1000, false, 1300},  // the owner race's entry for the player's race
        {1, 110, 1, 2, 120, 15, 1000, true, 700},
        {2, 100, 3, 1, 95, 20, 1000, false, 1000},
        {0, 110, 0, 0, 100, 15, 1, false, 1},        // rounded, and at least 1
        {0, 110, 0, 0, 100, 15, 15, true, 14},
        {0, 110, 0, 0, 100, 15, 0, false, 0},        // worthless
    };
    int dagger = lookup_kind(TV_SWORD, SV_DAGGER);
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << "store " << r.store << " chr " << r.chr_index << " cost " << r.cost
                                        << (r.selling ? " selling" : " buying"));
        // The player's race must be set before set_owner, which writes the price entry found under
        // that race.
        player.prace = static_cast<uint8_t>(r.player_race);
        player.stat_ind[A_CHR] = static_cast<int16_t>(r.chr_index);
        set_owner(r.store, r.greed, r.owner_race, r.adj);
        // The shared record of the dagger kind is overwritten to fix the value; the fixture's
        // TearDown puts it back.
        k_info[dagger].cost = r.cost;
        // A stack of three shows that the price is for one piece, since the rows expect no
        // multiple of the cost.
        object_type o = known(TV_SWORD, SV_DAGGER, 3);
        ASSERT_EQ(object_value(&o), r.cost);
        // store_price has no store argument; it depends on current_store for the black market's
        // rates and the owner's race.
        current_store = r.store;
        EXPECT_EQ(store_price(&o, r.greed, r.selling), r.price);
    }
}

TEST_F(store_test, stock_is_sorted_merged_and_bounded) {
    current_store = 0;
    object_type water = known(TV_POTION, SV_POTION_WATER);
    // With a cost of 0 the water is worth nothing, and the shop must refuse it with -1 instead of
    // giving it a slot.
    k_info[water.k_idx].cost = 0;
    EXPECT_EQ(stock_add(&water), -1);
    EXPECT_EQ(count(0), 0);

    object_type cure = known(TV_POTION, SV_POTION_CURE_LIGHT, 60);
    cure.note = 5;
    cure.discount = INSCRIP_AVERAGE;
    object_type scroll = known(TV_SCROLL, SV_SCROLL_LIGHT, 2);
    object_type dagger = known(TV_SWORD, SV_DAGGER);
    object_type fine_dagger = dagger;
    fine_dagger.to_h = 5;
    ASSERT_GT(object_value(&fine_dagger), object_value(&dagger));
    // stock_add returns the slot used. The fine dagger takes slot 1 and pushes the plain one to 2,
    // then the potions take slot 0, which leaves potions, scrolls, fine dagger and plain dagger.
    EXPECT_EQ(stock_add(&scroll), 0);
    EXPECT_EQ(stock_add(&dagger), 1);       // lower family goes after
    EXPECT_EQ(stock_add(&fine_dagger), 1);  // same kind, dearer first
    EXPECT_EQ(stock_add(&cure), 0);         // potions before scrolls
    // This points at the live stock, so the checks further down see every later change.
    const object_type *stock = store_list[0].stock;
    // The note and the feeling the potions came with are gone once they are on the shelf.
    EXPECT_EQ(stock[0].note, 0);
    EXPECT_EQ(stock[0].discount, 0);
    EXPECT_EQ(stock[2].to_h, 5);
    EXPECT_EQ(stock[3].to_h, 0);

    EXPECT_EQ(stock_add(&cure), 0);  // merged, the count held at 99
    EXPECT_EQ(stock[0].number, 99);
    EXPECT_EQ(count(0), 4);

    // Each dagger gets a to_d of its own, so none merges and every call fills one more slot.
    for (int i = count(0); i < STORE_STOCK; ++i) {
        object_type d = dagger;
        d.to_d = static_cast<int16_t>(10 + i);
        ASSERT_GE(stock_add(&d), 0);
    }
    object_type another = dagger;
    another.to_d = 99;
    EXPECT_FALSE(stock_has_room(&another));
    EXPECT_EQ(stock_add(&another), -1);
    // A full shop still has room for goods that join an existing stack, because no new slot is
    // needed.
    EXPECT_TRUE(stock_has_room(&scroll));  // still merges
    EXPECT_GE(stock_add(&scroll), 0);
    EXPECT_EQ(count(0), STORE_STOCK);

    // Taking 200 from 99 stops at 0. The empty slot stays in place until stock_remove_empty closes
    // the gap, which moves the scrolls up to slot 0 and clears the last slot.
    stock_count_change(0, -200);
    EXPECT_EQ(stock[0].number, 0);
    stock_remove_empty(0);
    EXPECT_EQ(count(0), STORE_STOCK - 1);
    EXPECT_EQ(stock[0].tval, TV_SCROLL);
    EXPECT_EQ(stock[STORE_STOCK - 1].k_idx, 0);
}

TEST_F(store_test, the_home_holds_one_page_pair_or_all_ten_pages) {
    for (bool powerup : {false, true}) {
        SCOPED_TRACE(powerup ? "powerup_home" : "plain home");
        // The option decides the usable size, so it has to be set before the home is filled.
        op_ptr->opt[OPT_powerup_home] = powerup;
        store_reset(STORE_HOME);
        current_store = STORE_HOME;
        int size = powerup ? HOME_STOCK_MAX : STORE_STOCK;
        EXPECT_EQ(store_usable_size(STORE_HOME), size);
        object_type dagger = known(TV_SWORD, SV_DAGGER);
        for (int i = 0; i < size; ++i) {
            // A different to_h each time keeps the daggers from merging, so the home fills by
            // exactly one slot per call.
            dagger.to_h = static_cast<int16_t>(i);
            ASSERT_GE(home_add(&dagger), 0) << i;
        }
        EXPECT_EQ(count(STORE_HOME), size);
        // No dagger in the home has -1, so this one would need a slot that is no longer there.
        dagger.to_h = -1;
        EXPECT_FALSE(stock_has_room(&dagger));
        EXPECT_EQ(home_add(&dagger), -1);
        // A dagger with 3 is already stored, so this one joins it and makes a stack of two even
        // though the home is full.
        dagger.to_h = 3;
        EXPECT_TRUE(stock_has_room(&dagger));
        int at = home_add(&dagger);
        ASSERT_GE(at, 0);
        EXPECT_EQ(store_list[STORE_HOME].stock[at].number, 2);
        // dearer first among the same kind
        EXPECT_EQ(store_list[STORE_HOME].stock[0].to_h, size - 1);
    }
}

TEST_F(store_test, restocking_keeps_between_six_and_eighteen) {
    // Without scripts the ordinary shops make nothing, so only the selling off shows.
    struct row {
        int start, low, high;
    };
    // Each row gives the starting stock and the range allowed afterwards. The ranges fit selling
    // off one to nine slots within the limits of 6 and 18: from 23 at least 14 remain and at most
    // 18, and from 10 between 6 and 9. A stock of 3 is already under the lower limit, so nothing
    // is sold.
    for (const row &r : {row{23, 14, 18}, row{10, 6, 9}, row{8, 6, 7}, row{3, 3, 3}}) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << "start " << r.start << " seed " << seed);
            store_reset(0);
            current_store = 0;
            object_type dagger = known(TV_SWORD, SV_DAGGER, 4);
            for (int i = 0; i < r.start; ++i) {
                dagger.to_h = static_cast<int16_t>(i);
                ASSERT_GE(stock_add(&dagger), 0);
            }
            // stock_add works on current_store, so restocking has to switch it for a while;
            // starting from another shop shows that it is put back.
            current_store = 5;
            Rand_start_normal(seed);
            store_restock(0);
            EXPECT_EQ(current_store, 5);
            EXPECT_GE(count(0), r.low);
            EXPECT_LE(count(0), r.high);
            // A slot that is sold out must be removed, not left on the shelf with a count of 0.
            for (int i = 0; i < count(0); ++i) EXPECT_GT(store_list[0].stock[i].number, 0);
        }
    }
    // The home belongs to the player, so a restock adds nothing to it.
    store_restock(STORE_HOME);
    EXPECT_EQ(count(STORE_HOME), 0);
}

TEST_F(store_test, the_black_market_stocks_dear_known_goods_it_alone_sells) {
    current_store = 0;
    object_type dagger = known(TV_SWORD, SV_DAGGER);
    // With a dagger on the shelf of shop 0, the black market has an ordinary shop's goods to keep
    // away from, which black_market_rejects checks below.
    stock_add(&dagger);
    // Making objects must not disturb the rating of the level being played, so a recognisable
    // value is set here and looked for at the end.
    level_rating = 17;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        Rand_start_normal(seed);
        // The stock is emptied for each seed, so the count of 6 to 18 comes from a single restock
        // and not from what the last seed left.
        store_reset(STORE_BLACK_MARKET);
        store_restock(STORE_BLACK_MARKET);
        int n = count(STORE_BLACK_MARKET);
        EXPECT_GE(n, 6);
        EXPECT_LE(n, 18);
        current_store = STORE_BLACK_MARKET;
        for (int i = 0; i < n; ++i) {
            const object_type &o = store_list[STORE_BLACK_MARKET].stock[i];
            EXPECT_TRUE(object_known_p(&o));
            EXPECT_TRUE(o.ident & IDENT_STORE);
            EXPECT_NE(o.tval, TV_CHEST);
            EXPECT_GE(object_value(&o), 10);
            EXPECT_FALSE(black_market_rejects(&o));
        }
    }
    EXPECT_EQ(level_rating, 17);
}

TEST_F(store_test, a_new_owner_marks_the_stock_down) {
    current_store = 2;
    object_type dagger = known(TV_SWORD, SV_DAGGER);
    stock_add(&dagger);
    // The better dagger is dearer even at 10 % off and goes to slot 0, which moves the plain one
    // to slot 1.
    dagger.to_h = 1;
    dagger.discount = 10;
    stock_add(&dagger);
    store_new_owner(2);
    EXPECT_NE(store_list[2].owner_index, 0);
    EXPECT_EQ(store_list[2].stock[0].discount, 10);
    // The plain dagger had no discount and is marked down by 40 %, while the one already at 10 %
    // keeps what it had.
    EXPECT_EQ(store_list[2].stock[1].discount, 40);

    current_store = STORE_HOME;
    home_add(&dagger);
    // The home has no owner to replace, so both the owner index and the discounts stay as they
    // are.
    store_new_owner(STORE_HOME);
    EXPECT_EQ(store_list[STORE_HOME].owner_index, 0);
    EXPECT_EQ(store_list[STORE_HOME].stock[0].discount, 10);
}
