// The game turn: who acts first, world processing and commands that take no time.
#include <gtest/gtest.h>

#include <cstring>

#include "data/game_state.h"
#include "data/records.h"
#include "engine/dispatch.h"
#include "engine/game_turn.h"
#include "monster/monster.h"
#include "monster/race_flags.h"
#include "monster/turn.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "player/player.h"
#include "term/message.h"
#include "term/recording_frontend.h"

namespace {

// Points the global monster and race tables at small arrays of its own, so that the turn code
// works on one monster in slot 1. Slot 0 is left unused, and mon_max is one past the last slot in
// use. Tests set the player's fields themselves, as SetUp zeroes them.
struct game_turn_fixture : testing::Test {
    recording_term screen;  // the timed setters speak
    monster_type monsters[3] = {};
    monster_race races[2] = {};
    monster_type *old_list = nullptr;
    monster_race *old_races = nullptr;
    int16_t old_max = 0;
    void SetUp() override {
        std::memset(&player, 0, sizeof(player));
        old_list = mon_list;
        old_max = mon_max;
        old_races = mr_info;
        mr_info = races;
        mon_list = monsters;
        mon_max = 2;
        monsters[1].r_idx = 1;
        monsters[1].mspeed = 110;
        monsters[1].cdis = 255;  // too far to notice the player: it spends its energy and stays
    }
    void TearDown() override {
        // The arrays go away with the fixture, so the globals must point back at the old tables
        // before that.
        mr_info = old_races;
        mon_list = old_list;
        mon_max = old_max;
    }
};

}  // namespace

// A monster acts when its energy reaches the minimum passed in. With the player at 120 the minimum
// is 121, so 121 acts and a tie at 120 goes to the player.
TEST_F(game_turn_fixture, MonstersWithMoreEnergyThanThePlayerActFirst) {
    struct {
        int monster_energy;
        bool acts;
    } cases[] = {{150, true}, {121, true}, {120, false}, {90, false}};
    for (const auto &c : cases) {
        player.energy = 120;
        monsters[1].energy = static_cast<uint8_t>(c.monster_energy);
        process_monsters(player.energy + 1);  // the call before each player action
        // An action costs 100 energy, so 150 drops to 50 and 121 to 21; that drop is the sign that
        // the monster had its turn.
        EXPECT_EQ(monsters[1].energy == c.monster_energy - 100, c.acts) << c.monster_energy;
    }
}

// From level 5 recall leads to the town, depth 0. From the town it leads to max_depth, 12 here,
// but to level 1 when max_depth is still 0.
TEST_F(game_turn_fixture, WordOfRecallLeavesTheLevel) {
    struct {
        int depth, max_depth, new_depth;
    } cases[] = {{5, 5, 0}, {0, 0, 1}, {0, 12, 12}};
    for (const auto &c : cases) {
        player.depth = static_cast<int16_t>(c.depth);
        player.max_depth = static_cast<int16_t>(c.max_depth);
        // The last step of the countdown, so a single world_tick sets the recall off.
        player.word_recall = 1;
        player.leaving = false;
        // SetUp left food and speed at 0, which would bring hunger into a test about recall.
        player.food = 5000;
        player.pspeed = 110;
        // Has to be a multiple of ten, or world_tick would pass over this turn.
        game_turn = 30;
        recording_term t;
        world_tick();
        message_mark_read();  // the next case must not wait at "-続く-"
        EXPECT_EQ(player.depth, c.new_depth) << c.depth << "/" << c.max_depth;
        EXPECT_TRUE(player.leaving);
    }
}

TEST_F(game_turn_fixture, FoodAboveTheMaximumDropsByAHundred) {
    player.food = 15000;
    player.pspeed = 110;
    game_turn = 20;
    world_tick();
    EXPECT_EQ(player.food, 14900);
    game_turn = 21;  // only every tenth game turn
    world_tick();
    EXPECT_EQ(player.food, 14900);
}

// chp holds whole points and chp_frac the 65536ths. 65535 + 21142 = 86677, which passes 65536
// once: chp goes from 50 to 51 and 21141 stays as the fraction.
TEST_F(game_turn_fixture, RegenerationIsSixteenSixteenFixedPoint) {
    player.mhp = 100;
    player.chp = 50;
    player.chp_frac = 0xFFFF;
    regenerate_hp(197);  // 100 * 197 + 1442 = 21142: no whole point, carries the fraction
    EXPECT_EQ(player.chp, 51);
    EXPECT_EQ(player.chp_frac, (0xFFFF + 21142) - 0x10000);
    // The fraction still holds 21141 from above. At full health it is dropped to 0 instead of
    // growing towards another point.
    player.chp = 100;
    regenerate_hp(197);
    EXPECT_EQ(player.chp, 100);
    EXPECT_EQ(player.chp_frac, 0);
}

TEST_F(game_turn_fixture, UnlistedCommandShowsTheHelpHintAndTakesNoTime) {
    recording_term t;
    for (int cmd : {int{'x'}, int{'N'}, 200}) {
        player.command_cmd = static_cast<int16_t>(cmd);
        player.energy_use = 0;
        dispatch_command();
        EXPECT_EQ(player.energy_use, 0);
        // The hint takes 29 bytes: 5 single-byte characters and 12 of two bytes each. Cutting the
        // row there leaves out whatever follows it.
        EXPECT_EQ(wanted_row(0).substr(0, 29), " '?' でヘルプが表示されます。") << cmd;
    }
}

namespace {

// Three kinds: a rod that recharges in 10 turns, a rod kind without a recharge time, a torch.
struct recharge_fixture : game_turn_fixture {
    object_kind kinds[4] = {};
    object_kind *old_kinds = nullptr;
    // jp_name is an offset into this block, and 1 is where "rod" starts, after the leading null
    // byte.
    char names[8] = "\0rod\0";
    char *old_names = nullptr;
    void SetUp() override {
        // The base comes first here and last in TearDown, so the two sets of globals are undone in
        // reverse order.
        game_turn_fixture::SetUp();
        old_kinds = k_info;
        old_names = k_name;
        k_info = kinds;
        k_name = names;
        kinds[1].tval = TV_ROD;
        kinds[1].pval = 10;
        kinds[1].jp_name = 1;
        kinds[2].tval = TV_ROD;
        kinds[2].pval = 0;
        kinds[3].tval = TV_LITE;
        std::memset(pack_items, 0, sizeof(pack_items));
    }
    void TearDown() override {
        // The items' k_idx values refer to this fixture's kinds, so the pack is emptied before the
        // old kind table returns.
        std::memset(pack_items, 0, sizeof(pack_items));
        k_info = old_kinds;
        k_name = old_names;
        game_turn_fixture::TearDown();
    }
};

}  // namespace

// A stack shares one timeout, which drops by the number of rods still charging: the timeout over
// the kind's pval, rounded up. 25 over 10 gives 3, so 25 becomes 22; 8 over 10 gives 1, so 8
// becomes 7. With a pval of 0 the whole stack counts, so 5 becomes 3 for two rods.
TEST_F(recharge_fixture, RodStacksRechargeOneTurnPerChargingRod) {
    struct {
        int kind, number, timeout, after;
    } cases[] = {
        {1, 3, 25, 22},  // three rods charging: 25 -> 22
        {1, 3, 8, 7},    // only one still charging
        {1, 1, 1, 0},
        {2, 2, 5, 3},    // a kind without a recharge time never divides by zero
    };
    for (const auto &c : cases) {
        pack_items[0].k_idx = static_cast<int16_t>(c.kind);
        pack_items[0].number = static_cast<uint8_t>(c.number);
        pack_items[0].timeout = static_cast<int16_t>(c.timeout);
        recharge_items();
        EXPECT_EQ(pack_items[0].timeout, c.after) << c.kind << " x" << c.number << " at " << c.timeout;
    }
}

TEST_F(recharge_fixture, ATorchNeverGoesOutWhileBlind) {
    recording_term t;
    pack_items[SLOT_LIGHT].k_idx = 3;
    // One turn of light is left. Turns 40 and 50 are both multiples of ten, so blindness is what
    // makes the difference between the two ticks.
    pack_items[SLOT_LIGHT].pval = 1;
    player.blind = 5;
    player.food = 5000;
    player.pspeed = 110;
    game_turn = 40;
    world_tick();
    EXPECT_EQ(pack_items[SLOT_LIGHT].pval, 1);
    player.blind = 0;
    game_turn = 50;
    world_tick();
    EXPECT_EQ(pack_items[SLOT_LIGHT].pval, 0);
    EXPECT_NE(wanted_row(0).find("明かりが消えてしまった！"), std::string::npos) << wanted_row(0);
    message_mark_read();
}

// The gain is maxhp / 100, at least 1, doubled for RF2_REGENERATE and capped at maxhp. So 250
// gives 2, or 4 when doubled; 50 gives 0, raised to 1; and 249 of 250 gains just the one point
// missing.
TEST_F(game_turn_fixture, MonstersHealAHundredthOfTheirMaximumAndRegeneratorsTwice) {
    // Race 2 would lie beyond the fixture's two races, so this test brings a table of three, which
    // hides the member of the same name.
    monster_race races[3] = {};
    races[2].flags2 = RF2_REGENERATE;
    monster_race *old_races = mr_info;
    mr_info = races;
    struct {
        int race, maxhp, hp, after;
    } cases[] = {{1, 250, 100, 102}, {2, 250, 100, 104}, {1, 50, 10, 11}, {1, 250, 249, 250}, {1, 30, 30, 30}};
    for (const auto &c : cases) {
        monsters[1].r_idx = static_cast<int16_t>(c.race);
        monsters[1].maxhp = static_cast<int16_t>(c.maxhp);
        monsters[1].hp = static_cast<int16_t>(c.hp);
        regenerate_monsters();
        EXPECT_EQ(monsters[1].hp, c.after) << c.race << " " << c.maxhp << " " << c.hp;
    }
    // The table is local to this test, so the global must let go of it before the function
    // returns.
    mr_info = old_races;
}
