// Carrying, stacking, sorting, wearing, taking off and dropping, and the pack counters.
#include "object/pack.h"

#include <gtest/gtest.h>

#include "object/pack_fixture.h"

namespace {

// Checks the rules that keep the pack in order and its counters right as objects are carried,
// stacked, worn, taken off, dropped and used up. Tests put objects in slots or carry them in, run
// a pack function, and compare the slots with inven_cnt, equip_cnt and total_weight, which have to
// change together. Counts follow a cycle: increase changes the number, describe reports what is
// left, and optimize removes an emptied stack, so describing comes before optimizing. An object
// that finds no room waits in the overflow slot until it is dropped to the floor.
TEST_F(pack_test, PackOrderRules) {
    cls.spell_book = TV_MAGIC_BOOK;
    kinds[K_CURE].aware = kinds[K_WATER].aware = true;
    struct row {
        const char *what;
        int o_kind, j_kind;
        uint8_t o_ident, j_ident;
        bool before;
    };
    // Some sub-type answers are worked out from the constants, so those rows hold whichever value
    // is smaller. Poison and mistmelon are left unaware to supply the unaware cases. Equal objects
    // answer false, so neither is put ahead of its twin.
    const row rows[] = {
        {"own books before everything", K_MAGIC_BOOK, K_RING, IDENT_KNOWN, IDENT_KNOWN, true},
        {"nothing before own books", K_RING, K_MAGIC_BOOK, IDENT_KNOWN, IDENT_KNOWN, false},
        {"higher family first", K_RATION, K_SCROLL, IDENT_KNOWN, IDENT_KNOWN, true},
        {"lower family after", K_SWORD, K_RATION, IDENT_KNOWN, IDENT_KNOWN, false},
        {"aware kind before unaware", K_CURE, K_POISON, 0, 0, true},
        {"unaware kind after aware", K_POISON, K_CURE, 0, 0, false},
        {"lower sub-type first when aware", K_WATER, K_CURE, 0, 0, SV_POTION_WATER < SV_POTION_CURE_LIGHT},
        {"higher sub-type after", K_CURE, K_WATER, 0, 0, SV_POTION_CURE_LIGHT < SV_POTION_WATER},
        {"two unaware kinds by sub-type", K_MISTMELON, K_POISON, 0, 0, SV_POTION_MISTMELON_JUICE < SV_POTION_POISON},
        {"two unaware kinds by sub-type, turned", K_POISON, K_MISTMELON, 0, 0, SV_POTION_POISON < SV_POTION_MISTMELON_JUICE},
        {"equal objects keep their order", K_RATION, K_RATION, IDENT_KNOWN, IDENT_KNOWN, false},
    };
    for (const row &r : rows) {
        object_type o = make(r.o_kind), j = make(r.j_kind);
        o.ident = r.o_ident;
        j.ident = r.j_ident;
        EXPECT_EQ(pack_goes_before(&o, &j), r.before) << r.what;
    }

    // Same kind: known before unknown, then the better one first; lights by fuel.
    object_type plain = make(K_SWORD), sharp = make(K_SWORD), unknown = make(K_SWORD);
    plain.ident = sharp.ident = IDENT_KNOWN;
    sharp.to_d = 5;
    EXPECT_TRUE(pack_goes_before(&plain, &unknown));
    EXPECT_FALSE(pack_goes_before(&unknown, &plain));
    EXPECT_TRUE(pack_goes_before(&sharp, &plain));
    EXPECT_FALSE(pack_goes_before(&plain, &sharp));
    object_type full = make(K_TORCH), spent = make(K_TORCH);
    full.ident = spent.ident = IDENT_KNOWN;
    full.pval = 4000;
    spent.pval = 100;
    EXPECT_TRUE(pack_goes_before(&full, &spent));
    EXPECT_FALSE(pack_goes_before(&spent, &full));
}

TEST_F(pack_test, CarryingStacksSortsAndCounts) {
    cls.spell_book = TV_MAGIC_BOOK;
    // The result is the slot after sorting: the arrows start at 0 and have moved to 2 once the
    // food and the book lie above them.
    EXPECT_EQ(carry(K_ARROW, 10), 0);
    EXPECT_EQ(carry(K_RATION, 2), 0);      // food goes above arrows
    EXPECT_EQ(carry(K_MAGIC_BOOK), 0);     // the class's books come first of all
    EXPECT_EQ(carry(K_ARROW, 5), 2);       // joins the arrows where they lie
    EXPECT_EQ(pack_items[2].number, 15);
    EXPECT_EQ((pack_kinds()), (std::vector<int>{K_MAGIC_BOOK, K_RATION, K_ARROW}));
    EXPECT_EQ(player.inven_cnt, 3);
    EXPECT_EQ(player.total_weight, (10 + 2 + 1 + 5) * 10);
    EXPECT_TRUE(player.notice & PN_COMBINE);
    EXPECT_TRUE(player.window & PW_INVEN);
}

TEST_F(pack_test, FullPackUsesOverflowThenRefuses) {
    for (int i = 0; i < PACK_SIZE; ++i) {
        object_type o = make(K_SWORD);
        o.ident = IDENT_KNOWN;
        o.to_h = static_cast<int16_t>(i);  // never stack
        ASSERT_GE(inven_carry(&o), 0);
    }
    object_type extra = make(K_SWORD);
    extra.ident = IDENT_KNOWN;
    extra.to_h = 50;
    EXPECT_FALSE(inven_carry_okay(&extra));
    object_type same = pack_items[3];
    same.number = 1;
    EXPECT_TRUE(inven_carry_okay(&same));  // it would join a stack
    // The first object too many goes into the overflow slot and is counted there, although
    // inven_carry_okay refused it. With that slot taken as well, the next one gets -1.
    EXPECT_EQ(inven_carry(&extra), SLOT_OVERFLOW);
    EXPECT_EQ(player.inven_cnt, PACK_SIZE + 1);
    extra.to_h = 51;
    EXPECT_EQ(inven_carry(&extra), -1);
}

TEST_F(pack_test, CombineAndReorderMendAPackLeftUntidy) {
    object_type arrows = make(K_ARROW, 3), ration = make(K_RATION), more = make(K_ARROW, 4);
    // put bypasses stacking and sorting, which leaves two arrow stacks around the ration.
    put(0, arrows);
    put(1, ration);
    put(2, more);
    // Combining joins 3 and 4 into 7 and closes the gap but does not sort; that is left to
    // reorder_pack.
    combine_pack();
    EXPECT_EQ((pack_kinds()), (std::vector<int>{K_ARROW, K_RATION}));
    EXPECT_EQ(pack_items[0].number, 7);
    EXPECT_EQ(player.inven_cnt, 2);
    EXPECT_TRUE(logged("ザックの中のアイテムをまとめ直した。"));
    reorder_pack();
    EXPECT_EQ((pack_kinds()), (std::vector<int>{K_RATION, K_ARROW}));
    EXPECT_TRUE(logged("ザックの中のアイテムを並べ直した。"));
    message_state_reset();
    combine_pack();
    reorder_pack();
    EXPECT_EQ(messages_count(), 0);  // a tidy pack says nothing
}

TEST_F(pack_test, CountsClampAndEmptySlotsCloseUp) {
    carry(K_RATION, 250);
    carry(K_ARROW, 3);
    carry(K_SWORD);
    inven_item_increase(0, 10);
    EXPECT_EQ(pack_items[0].number, 255);
    // Taking 7 from 3 stops at 0, and the weight falls by the three arrows that were really there,
    // leaving (255 + 1) * 10.
    inven_item_increase(2, -7);  // the arrows, below the sword
    EXPECT_EQ(pack_items[2].number, 0);
    EXPECT_EQ(player.total_weight, (255 + 1) * 10);
    // The emptied slot still knows what it held, so it has to be described before
    // inven_item_optimize closes it up.
    inven_item_describe(2);
    EXPECT_TRUE(logged("もう"));
    inven_item_optimize(2);
    EXPECT_EQ((pack_kinds()), (std::vector<int>{K_RATION, K_SWORD}));
    EXPECT_EQ(player.inven_cnt, 2);
    inven_item_describe(0);
    EXPECT_TRUE(logged("(a)を持っている。"));
}

TEST_F(pack_test, WieldSlots) {
    struct row {
        int kind;
        int slot;
    };
    const row rows[] = {{K_SWORD, SLOT_WEAPON}, {K_BOW, SLOT_BOW},      {K_ARMOUR, SLOT_BODY},
                        {K_TORCH, SLOT_LIGHT},  {K_ARROW, -1},          {K_CURE, -1}};
    for (const row &r : rows) {
        object_type o = make(r.kind);
        EXPECT_EQ(wield_slot(&o), r.slot) << r.kind;
    }
    // Rings have two places, so the answer depends on what is worn: the same ring is asked about
    // with no hand filled, then the left, then both.
    object_type ring = make(K_RING);
    EXPECT_EQ(wield_slot(&ring), SLOT_RIGHT_RING);
    put(SLOT_LEFT_RING, ring);
    EXPECT_EQ(wield_slot(&ring), SLOT_RIGHT_RING);  // only the left hand full
    put(SLOT_RIGHT_RING, ring);
    EXPECT_EQ(wield_slot(&ring), SLOT_LEFT_RING);  // both full: the left one is replaced
}

TEST_F(pack_test, HeavyWeaponIsOnlyCarried) {
    object_type sword = make(K_SWORD);
    sword.weight = 300;  // 30 lb, more than the weakest can wield
    put(SLOT_WEAPON, sword);
    // The wording changes because the weapon is too heavy to wield, not because of the slot.
    EXPECT_STREQ(mention_use(SLOT_WEAPON), "運搬中");
    EXPECT_STREQ(describe_use(SLOT_WEAPON), "持つだけで精一杯の");
    EXPECT_STREQ(mention_use(SLOT_NECK), "  首");
    EXPECT_STREQ(describe_use(3), "ザックに入っている");
}

TEST_F(pack_test, TakingOffWithFullPackOverflowsThenFalls) {
    for (int i = 0; i < PACK_SIZE; ++i) {
        object_type o = make(K_ARMOUR);
        o.ident = IDENT_KNOWN;
        o.to_a = static_cast<int16_t>(i);
        put(i, o);
    }
    object_type sword = make(K_SWORD);
    sword.ident = IDENT_KNOWN;
    put(SLOT_WEAPON, sword);
    // Asking for 255 takes what there is, here one sword. With no ordinary slot free it lands in
    // the overflow slot, whose letter is x.
    EXPECT_EQ(inven_takeoff(SLOT_WEAPON, 255), SLOT_OVERFLOW);
    EXPECT_EQ(pack_items[SLOT_WEAPON].k_idx, 0);
    EXPECT_EQ(player.equip_cnt, 0);
    EXPECT_TRUE(logged("(x)を装備からはずした。"));

    drop_overflow_item();
    EXPECT_EQ(pack_items[SLOT_OVERFLOW].k_idx, 0);
    EXPECT_EQ(player.inven_cnt, PACK_SIZE);
    ASSERT_NE(grid_object[player.py][player.px], 0);
    EXPECT_EQ(o_list[grid_object[player.py][player.px]].k_idx, K_SWORD);
    EXPECT_TRUE(logged("ザックからアイテムがあふれた！"));
    EXPECT_TRUE(logged("が落ちた。(x)"));
}

TEST_F(pack_test, TakingOffALightSaysSo) {
    object_type torch = make(K_TORCH);
    put(SLOT_LIGHT, torch);
    EXPECT_EQ(inven_takeoff(SLOT_LIGHT, 1), 0);
    EXPECT_TRUE(logged("(a)を光源からはずした。"));
    EXPECT_EQ(inven_takeoff(SLOT_LIGHT, 1), -1);  // nothing left to take off
    // The torch now lies in slot 0, but an amount of zero is refused.
    EXPECT_EQ(inven_takeoff(0, 0), -1);
}

TEST_F(pack_test, DroppingPartOfAWandStackSharesItsCharges) {
    object_type wands = make(K_WAND, 5);
    wands.ident = IDENT_KNOWN;
    wands.pval = 12;
    put(0, wands);
    // Two of five wands would carry 12 * 2 / 5 = 4.8 charges, rounded down to 4. The other 8 stay
    // behind, so the total is still 12.
    inven_drop(0, 2);
    EXPECT_EQ(pack_items[0].number, 3);
    EXPECT_EQ(pack_items[0].pval, 8);
    int o_idx = grid_object[player.py][player.px];
    ASSERT_NE(o_idx, 0);
    EXPECT_EQ(o_list[o_idx].number, 2);
    EXPECT_EQ(o_list[o_idx].pval, 4);
    EXPECT_TRUE(logged("(a)を落とした。"));
}

TEST_F(pack_test, DroppingWornItemTakesItOffFirst) {
    object_type ring = make(K_RING);
    ring.ident = IDENT_KNOWN;
    put(SLOT_RIGHT_RING, ring);
    carry(K_RATION);
    // Both counters and the weight must show no trace of the ring afterwards: one ration is left,
    // with a weight of 10.
    inven_drop(SLOT_RIGHT_RING, 1);
    EXPECT_EQ(pack_items[SLOT_RIGHT_RING].k_idx, 0);
    EXPECT_EQ((pack_kinds()), (std::vector<int>{K_RATION}));
    EXPECT_EQ(player.inven_cnt, 1);
    EXPECT_EQ(player.equip_cnt, 0);
    EXPECT_EQ(player.total_weight, 10);
    EXPECT_NE(grid_object[player.py][player.px], 0);
}

TEST_F(pack_test, FloorCounters) {
    int o_idx = on_floor(K_ARROW, 3);
    ASSERT_NE(o_idx, 0);
    // 3 + 300 is held at 255, and taking 300 from that is held at 0. The record survives at zero
    // until floor_item_optimize frees it and unlinks it from the grid.
    floor_item_increase(o_idx, 300);
    EXPECT_EQ(o_list[o_idx].number, 255);
    floor_item_increase(o_idx, -300);
    EXPECT_EQ(o_list[o_idx].number, 0);
    floor_item_describe(o_idx);
    EXPECT_TRUE(logged("床上には、もう"));
    floor_item_optimize(o_idx);
    EXPECT_EQ(grid_object[player.py][player.px], 0);
    EXPECT_EQ(o_list[o_idx].k_idx, 0);
}

TEST_F(pack_test, UsingUpTakesFromThePackOrTheFloorAndTellsWhenAsked) {
    struct {
        bool from_floor;
        int number, amount;
        bool describe;
        int left;
        const char *told;  // nullptr: nothing is said
    } const cases[] = {
        {false, 3, 1, true, 2, "まだ"},    {false, 3, 1, false, 2, nullptr},
        {false, 2, 2, true, 0, "もう"},    {false, 1, 1, false, 0, nullptr},
        {true, 3, 1, true, 2, "床上には、まだ"}, {true, 3, 1, false, 2, nullptr},
        {true, 2, 2, true, 0, "床上には、もう"}, {true, 1, 1, false, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from_floor << " " << c.number << "-" << c.amount << " " << c.describe);
        // The cases share one fixture, so the pack, its counters, the floor and the log are
        // cleared by hand each time.
        std::memset(pack_items, 0, sizeof(pack_items));
        player.inven_cnt = 0;
        player.total_weight = 0;
        wipe_grid_arrays();
        message_state_reset();
        // One number covers both places: zero and up is a pack slot, below zero is a negated
        // o_list index. Arrows at floor index 4 would be passed as -4.
        int item = c.from_floor ? -on_floor(K_ARROW, c.number) : carry(K_ARROW, c.number);
        ASSERT_TRUE(c.from_floor ? item < 0 : item == 0);
        use_up_item(item, c.amount, c.describe);
        if (c.from_floor) {
            EXPECT_EQ(grid_object[player.py][player.px] != 0, c.left > 0);
            // The count is read only while something is left, since an emptied stack has been
            // removed.
            if (c.left) EXPECT_EQ(o_list[-item].number, c.left);
        } else {
            EXPECT_EQ(pack_items[0].k_idx != 0, c.left > 0);
            EXPECT_EQ(player.inven_cnt, c.left > 0 ? 1 : 0);
            if (c.left) EXPECT_EQ(pack_items[0].number, c.left);
        }
        if (c.told) {
            EXPECT_TRUE(logged(c.told));
        } else {
            EXPECT_EQ(messages_count(), 0);
        }
    }
}

TEST_F(pack_test, ChargeMessagesOnlyForKnownDevices) {
    object_type wand = make(K_WAND);
    wand.pval = 3;
    put(0, wand);
    // An unidentified wand says nothing, so its charges are not revealed.
    inven_item_charges(0);
    EXPECT_EQ(messages_count(), 0);
    pack_items[0].ident = IDENT_KNOWN;
    inven_item_charges(0);
    EXPECT_TRUE(logged("あと 3 回分の魔力が残っている。"));
    pack_items[0].pval = 0;
    inven_item_charges(0);
    EXPECT_TRUE(logged("もう魔力が残っていない。"));
}

}  // namespace
