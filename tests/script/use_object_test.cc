// The item-use commands with scripts behind them: the used object is found again after the hook,
// which may have changed the pack, so that what is used up is the object that was used.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "foundation/dirs.h"
#include "object/object_name.h"
#include "object/pack_fixture.h"
#include "object/use_commands.h"
#include "script/script.h"

namespace {

struct use_object_test : pack_test {
    std::string folder;

    void SetUp() override {
        pack_test::SetUp();
        player.lev = 1;
    }
    // Must run before the command under test: it writes the hook into a new folder and starts the
    // scripts there. An ASSERT in a helper leaves only the helper, not the test that called it.
    void start_with(const char *init_text) {
        char name[] = "/tmp/velmire-use-XXXXXX";
        ASSERT_TRUE(mkdtemp(name));
        folder = name;
        std::ofstream(folder + "/init.lua") << init_text;
        std::snprintf(dir_script, sizeof(dir_script), "%s", folder.c_str());
        script_init();
    }
    void TearDown() override {
        script_free();
        std::filesystem::remove_all(folder);
        player.lev = 0;
        player.energy_use = 0;
        pack_test::TearDown();
    }
};

TEST_F(use_object_test, ThePotionDrunkIsTheOneUsedUpAfterTheHookEmptiedASlotBeforeIt) {
    // The hook uses up the whole stack before the potion, which then moves up a slot.
    start_with("function notify_event_hook(name, o)\n"
               "  if name == 'use_object' then inven_item_increase(0, -9); inven_item_optimize(0); return true, true end\n"
               "end\n");
    carry(K_SCROLL, 2);
    carry(K_CURE, 3);
    carry(K_RATION, 4);
    ASSERT_EQ(pack_kinds().size(), 3u);
    // The slot is searched for because the pack chooses its own order, whatever the order of the
    // carry calls. The hook empties slot 0, so the potion has to lie behind it.
    int potion = 0;
    while (pack_items[potion].k_idx != K_CURE) ++potion;
    ASSERT_GT(potion, 0) << "the potion must not be first";
    // Notes the kind that follows the potion, read before the hook moves anything. With the potion
    // in the last slot it takes slot 0, whose stack the hook removes, and the loop below then
    // finds no match.
    int after = pack_kinds()[potion + 1 < 3 ? potion + 1 : 0];
    keys(std::string(1, index_to_label(potion)));
    do_cmd_quaff_potion();
    // One slot lower, with 3 - 1 = 2 left: the command took its potion from the moved stack.
    EXPECT_EQ(pack_items[potion - 1].k_idx, K_CURE);
    EXPECT_EQ(pack_items[potion - 1].number, 2);
    for (int i = 0; i < 2; ++i) {
        // The neighbour slid into the potion's old slot, so a command that kept the old index
        // would have taken one from it, leaving 3 rations instead of 4.
        if (pack_items[i].k_idx == after) EXPECT_EQ(pack_items[i].number, after == K_RATION ? 4 : 2);
    }
    EXPECT_TRUE(kinds[K_CURE].aware);
}

TEST_F(use_object_test, AnObjectTheHookUsedUpItselfIsNotUsedUpAgain) {
    start_with("function notify_event_hook(name, o)\n"
               "  if name == 'use_object' then inven_item_increase(0, -1); inven_item_optimize(0); return true, true end\n"
               "end\n");
    carry(K_CURE, 1);
    carry(K_RATION, 2);
    keys("a");
    do_cmd_quaff_potion();
    // The hook took the only potion and the rations moved into slot 0. A second removal from that
    // slot would leave 1 of them.
    EXPECT_EQ(pack_items[0].k_idx, K_RATION);
    EXPECT_EQ(pack_items[0].number, 2);
}

TEST_F(use_object_test, WithoutInitScriptAPotionIsStillUsedUp) {
    start_with("");
    // start_with is used for its folder and dir_script; the empty init.lua is then deleted and the
    // scripts are started again without one.
    std::filesystem::remove(folder + "/init.lua");
    script_init();
    carry(K_CURE, 2);
    keys("a");
    do_cmd_quaff_potion();
    EXPECT_EQ(pack_items[0].number, 1);
    EXPECT_EQ(player.energy_use, 100);
}

}  // namespace
