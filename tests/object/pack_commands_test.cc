// The pack commands: wearing, taking off, dropping, destroying, inscribing, refuelling and the lists.
#include "object/pack_commands.h"

#include <gtest/gtest.h>

#include "foundation/text_store.h"
#include "object/item_lists.h"
#include "object/pack_fixture.h"
#include "term/options.h"

namespace {

// Feeds typed keys to the pack commands and then checks slots, floor, counters, messages and the
// energy spent. A test places objects through the shared fixture, queues the keys and calls the
// command, which reads its choices from them. In these tests a full action costs 100, a quick one
// 50, and a refused or free one 0. Inscriptions live in a global text store, which is emptied
// before the base fixture is taken down.
struct command_test : pack_test {
    void TearDown() override {
        text_store_free();
        pack_test::TearDown();
    }
    object_type known(int kind, int number = 1) {
        object_type o = make(kind, number);
        o.ident = IDENT_KNOWN;
        return o;
    }
};

TEST_F(command_test, WieldingFromTheFloorReplacesTheWornWeapon) {
    object_type old = known(K_SWORD);
    // The +3 tells the two daggers apart: after the swap the worn one has 0 and the one in the
    // pack has 3.
    old.to_h = 3;
    put(SLOT_WEAPON, old);
    int o_idx = on_floor(K_SWORD);
    set_option(OPT_easy_floor, true);
    keys("-");
    do_cmd_wield();
    EXPECT_EQ(player.energy_use, 100);
    EXPECT_EQ(pack_items[SLOT_WEAPON].to_h, 0);
    EXPECT_EQ(pack_items[0].to_h, 3);  // the old weapon went to the pack
    EXPECT_EQ(o_list[o_idx].k_idx, 0);
    EXPECT_EQ(grid_object[player.py][player.px], 0);
    EXPECT_EQ(player.equip_cnt, 1);
    EXPECT_EQ(player.inven_cnt, 1);
    EXPECT_TRUE(logged("(a)を打撃用に装備した。"));
    EXPECT_TRUE(player.update & PU_BONUS);
}

TEST_F(command_test, WieldingOneFromAStackLeavesTheRest) {
    carry(K_RING, 3);
    keys("a");
    do_cmd_wield();
    EXPECT_EQ(pack_items[SLOT_RIGHT_RING].number, 1);
    EXPECT_EQ(pack_items[0].number, 2);
    // Worn items count towards the weight, so three rings at 10 each stay 30 after one moves to
    // the finger.
    EXPECT_EQ(player.total_weight, 30);
}

TEST_F(command_test, CursedEquipmentStaysPut) {
    object_type cursed = known(K_SWORD);
    cursed.ident |= IDENT_CURSED;
    put(SLOT_WEAPON, cursed);
    carry(K_SWORD);
    keys("a");
    do_cmd_wield();
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_TRUE(logged("打撃用に装備しているダガーは呪われているようだ。"));
    keys("a");
    do_cmd_takeoff();
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_TRUE(logged("ふーむ、どうやら呪われているようだ。"));
    // The count is given in advance, and the / key turns the prompt from the pack to the
    // equipment.
    player.command_arg = 1;
    keys("/a");
    do_cmd_drop();
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_NE(pack_items[SLOT_WEAPON].k_idx, 0);
}

TEST_F(command_test, WearingACursedItemGivesItsFeeling) {
    object_type ring = make(K_RING);
    ring.ident = IDENT_CURSED;
    put(0, ring);
    keys("a");
    do_cmd_wield();
    EXPECT_TRUE(logged("うわ！ すさまじく冷たい！"));
    EXPECT_EQ(pack_items[SLOT_RIGHT_RING].discount, INSCRIP_CURSED);
    EXPECT_TRUE(pack_items[SLOT_RIGHT_RING].ident & IDENT_SENSE);
}

TEST_F(command_test, TakeOffAndDropTakeHalfATurn) {
    // put stores the robe without asking where it belongs, which makes it l in the equipment list.
    put(SLOT_FEET, known(K_ARMOUR));  // wherever it is worn
    keys("l");
    do_cmd_takeoff();
    EXPECT_EQ(player.energy_use, 50);
    EXPECT_EQ(pack_items[0].k_idx, K_ARMOUR);
    carry(K_ARROW, 5);
    player.command_arg = 2;
    player.energy_use = 0;
    keys("b");
    do_cmd_drop();
    EXPECT_EQ(player.energy_use, 50);
    EXPECT_EQ(pack_items[1].number, 3);
    EXPECT_EQ(o_list[grid_object[player.py][player.px]].number, 2);
}

TEST_F(command_test, DestroyingAnUnknownArtifactOnlyRevealsIt) {
    object_type blade = make(K_SWORD);
    blade.name1 = A_BLADE;
    put(0, blade);
    keys("a");
    do_cmd_destroy();
    // The attempt costs a full turn although nothing is destroyed; in return the feeling is stored
    // in discount.
    EXPECT_EQ(player.energy_use, 100);
    EXPECT_EQ(pack_items[0].k_idx, K_SWORD);
    EXPECT_EQ(pack_items[0].discount, INSCRIP_INDESTRUCTIBLE);
    EXPECT_TRUE(logged("は破壊不可能だ。"));

    pack_items[0].discount = 0;
    // A sensed and cursed artifact gets the worse feeling. discount was cleared first so that the
    // earlier result cannot pass for this one.
    pack_items[0].ident = IDENT_SENSE | IDENT_CURSED;
    keys("a");
    do_cmd_destroy();
    EXPECT_EQ(pack_items[0].discount, INSCRIP_TERRIBLE);
}

TEST_F(command_test, DestroyingPartOfAStackAsksAndCounts) {
    carry(K_CURE, 5);
    set_option(OPT_verify_destroy, true);
    player.command_arg = 2;
    // The a chooses the stack and the n refuses, which must cost no energy and leave all five.
    keys("an");
    do_cmd_destroy();
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_EQ(pack_items[0].number, 5);
    player.command_arg = 2;
    keys("ay");
    do_cmd_destroy();
    EXPECT_EQ(player.energy_use, 100);
    EXPECT_EQ(pack_items[0].number, 3);
    EXPECT_TRUE(logged("を壊した。"));
}

TEST_F(command_test, InscribingAndUninscribing) {
    carry(K_RATION);
    // One string answers both prompts: the slot, then the text ended by Return.
    keys("a@e1\r");
    do_cmd_inscribe();
    ASSERT_NE(pack_items[0].note, 0);
    EXPECT_STREQ(text_store_get(pack_items[0].note), "@e1");
    EXPECT_EQ(player.energy_use, 0);
    keys("a");
    do_cmd_uninscribe();
    EXPECT_EQ(pack_items[0].note, 0);
    EXPECT_TRUE(logged("銘を消した。"));
    keys("a");
    do_cmd_uninscribe();
    EXPECT_TRUE(logged("このアイテムには消すべき銘がない。"));
}

TEST_F(command_test, RefuellingTorches) {
    // Shows that the log does not hold the message beforehand, so finding it afterwards proves the
    // command wrote it.
    EXPECT_FALSE(logged("光源を装備していない。"));
    do_cmd_refill();
    EXPECT_TRUE(logged("光源を装備していない。"));

    object_type torch = known(K_TORCH);
    torch.pval = 1000;
    put(SLOT_LIGHT, torch);
    object_type spare = known(K_TORCH);
    spare.pval = 2000;
    spare.to_h = 1;  // keeps it apart from the worn one's stack
    put(0, spare);
    keys("a");
    do_cmd_refill();
    EXPECT_EQ(player.energy_use, 50);
    // 1000 + 2000 and 5 more on top; the spare is used up.
    EXPECT_EQ(pack_items[SLOT_LIGHT].pval, 3005);
    EXPECT_EQ(pack_items[0].k_idx, 0);
    EXPECT_TRUE(logged("松明はいっそう明るく輝いた。"));

    spare.pval = 4000;
    put(0, spare);
    keys("a");
    do_cmd_refill();
    // 3005 + 4000 + 5 would be 7010, so the cap of 5000 applies.
    EXPECT_EQ(pack_items[SLOT_LIGHT].pval, 5000);
    EXPECT_TRUE(logged("松明の寿命は十分だ。"));
}

TEST_F(command_test, LanternsPourFromOtherLanterns) {
    kinds[K_TORCH].sval = SV_LITE_LANTERN;
    object_type lamp = known(K_TORCH);
    lamp.sval = SV_LITE_LANTERN;
    lamp.weight = 50;
    lamp.pval = 14000;
    put(SLOT_LIGHT, lamp);
    object_type spares = lamp;
    spares.number = 2;
    spares.pval = 3000;
    put(0, spares);
    int32_t weight = player.total_weight;
    keys("a");
    do_cmd_refill();
    // 14000 + 3000 is 17000, cut to the lantern's limit of 15000.
    EXPECT_EQ(pack_items[SLOT_LIGHT].pval, 15000);
    EXPECT_TRUE(logged("ランプの油は一杯だ。"));
    EXPECT_EQ(pack_items[0].number, 1);  // one emptied lantern split off into the pack
    EXPECT_EQ(player.inven_cnt, 2);
    EXPECT_EQ(player.total_weight, weight);

    // From the floor the split-off lantern stays on the floor and the pack weighs the same.
    std::memset(pack_items, 0, SLOT_WEAPON * sizeof(object_type));
    player.inven_cnt = 0;
    player.total_weight = weight = lamp.weight;
    int o_idx = floor_carry(player.py, player.px, &spares);
    ASSERT_NE(o_idx, 0);
    set_option(OPT_easy_floor, true);
    pack_items[SLOT_LIGHT].pval = 100;
    keys("-");
    do_cmd_refill();
    EXPECT_EQ(pack_items[SLOT_LIGHT].pval, 3100);
    EXPECT_EQ(player.inven_cnt, 0);
    EXPECT_EQ(player.total_weight, weight);
    EXPECT_EQ(o_list[o_idx].number, 1);
}

TEST_F(command_test, ListCommandsHandTheNextKeyOn) {
    carry(K_RATION);
    // The key that closes the list is not lost: it waits in command_new as the next command, while
    // Escape, tried below, leaves nothing there.
    keys("d");
    do_cmd_show_inven();
    EXPECT_EQ(player.command_new, 'd');
    EXPECT_TRUE(player.command_see);
    EXPECT_EQ(key_terminal::top_rows_at_waits.back(), "(持ち物) コマンド:");
    player.command_see = false;
    keys("\033");
    do_cmd_show_equip();
    EXPECT_EQ(player.command_new, 0);
    EXPECT_FALSE(player.command_see);
    EXPECT_EQ(screen_save_depth, 0);
}

TEST_F(command_test, OverlayListSitsAtTheRightAndShowsWeights) {
    carry(K_RATION, 2);
    set_option(OPT_show_weights, true);
    item_filter_full = true;
    show_inven();
    item_filter_full = false;
    std::string row = k.row(1);
    // Short names: the list starts at 79 - 29.
    EXPECT_EQ(row.find("a) "), 50u);
    // Two rations of weight 10 make 20, shown as 1.00 kg.
    EXPECT_EQ(row.substr(70), "  1.00 kg");
    EXPECT_EQ(k.row(2), "");
}

TEST_F(command_test, SubWindowListsAndTheToggle) {
    term side{};
    term_open(&side, 80, 24, 16);
    term_list[1] = &side;
    op_ptr->window_flag[1] = PW_INVEN;
    carry(K_RATION);
    object_type ring = known(K_RING);
    put(SLOT_RIGHT_RING, ring);
    set_option(OPT_show_labels, true);

    // The lists are drawn on the current terminal, so the side one is selected first and its rows
    // are read before switching back.
    Term_make_current(&side);
    display_inven();
    EXPECT_EQ(k.row(0).substr(0, 3), "a) ");
    EXPECT_EQ(k.row(1), "");
    display_equip();
    // Rows follow the slots and empty ones keep their place, so the ring is on row 3 with nothing
    // worn above it.
    EXPECT_EQ(k.row(3).substr(0, 3), "d) ");
    EXPECT_EQ(k.row(3).substr(61), "<-- 右手指");
    Term_make_current(&k.t);

    toggle_inven_equip();
    EXPECT_EQ(op_ptr->window_flag[1], PW_EQUIP);
    EXPECT_TRUE(player.window & PW_EQUIP);
    toggle_inven_equip();
    EXPECT_EQ(op_ptr->window_flag[1], PW_INVEN);
    // side is a local, so the table must let go of it before it goes out of scope.
    term_list[1] = nullptr;
    term_close(&side);
}

}  // namespace
