// What the game's item scripts do, kind by kind where it matters: food feeds by its kind's value,
// the deeper healing potions heal more and cure what their names promise, a fall through the floor
// never passes a guardian's level, a prompt left empty keeps its scroll, and a missing or broken use
// leaves the command's defaults.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "data/records.h"
#include "object/object_constants.h"
#include "object/use_commands.h"
#include "player/player.h"
#include "player/timed.h"
#include "script/item_use_fixture.h"
#include "script/script.h"
#include "term/inkey.h"

namespace {

// Uses items through the game's own commands and checks what their scripts did to the player, the
// pack and the kinds' aware flags. The usual path is to call fresh_level, set the player's state,
// put items into the pack with carry, and let use run the command. Two tests also reach into the
// Lua state directly, one to call descent_target with chosen depths and one to replace entries of
// item_use. The expected values come partly from the game's own kind records, so the scripts are
// held to that data.
TEST_F(item_use_test, EveryFoodFeedsByItsKindsValue) {
    int foods = 0;
    for (int k = 1; k < limits->max_kinds; ++k) {
        const object_kind &kind = k_info[k];
        if (!kind.name || kind.tval != TV_FOOD) continue;
        SCOPED_TRACE("food sub-type " + std::to_string(kind.sval));
        fresh_level(k);
        // The same known start for each kind, so that the whole gain can be compared with the
        // kind's pval.
        player.food = PY_FOOD_WEAK;
        carry(k, 1);
        use(do_cmd_eat_food);
        EXPECT_EQ(player.food, PY_FOOD_WEAK + kind.pval);
        ++foods;
    }
    // Without this check, a kind table with no food in it would pass with nothing tested.
    EXPECT_GT(foods, 0);
}

TEST_F(item_use_test, TheDeeperAHealingPotionTheMoreItHeals) {
    const int svals[] = {SV_POTION_CURE_LIGHT, SV_POTION_CURE_SERIOUS, SV_POTION_CURE_CRITICAL,
                         SV_POTION_HEALING,    SV_POTION_GREATER_HEALING, SV_POTION_LIFE};
    // The -1 lets a first potion of level 0 pass the order check, and the 0 demands that it heal
    // at least one point. After that each potion must heal strictly more than the one before.
    int last_level = -1, last_healed = 0;
    for (int sval : svals) {
        SCOPED_TRACE("potion sub-type " + std::to_string(sval));
        int k = kind_index(TV_POTION, sval);
        ASSERT_GT(k, 0);
        ASSERT_GE(k_info[k].level, last_level) << "the list runs from shallow to deep";
        fresh_level(sval);
        // With a low maximum, two strong potions could both stop at it and seem to heal the same;
        // 30000 leaves them room.
        player.mhp = 30000;
        player.chp = 1;
        carry(k, 1);
        k_info[k].aware = true;  // no experience for learning it, which would change the maximum
        use_answer a = use(do_cmd_quaff_potion);
        EXPECT_TRUE(a.identified);
        int healed = player.chp - 1;
        EXPECT_GT(healed, last_healed);
        last_level = k_info[k].level;
        last_healed = healed;
    }
}

TEST_F(item_use_test, PotionsAndFoodCureWhatTheirNamesPromise) {
    struct row {
        int tval, sval;
        // A member pointer, so that one loop can set and read a different condition in each row.
        int16_t player_type::*ailment;
        // The false rows pin down the limits of the weaker potions: curing light wounds leaves
        // confusion, and curing serious wounds leaves poison.
        bool cured;
    };
    const row rows[] = {
        {TV_POTION, SV_POTION_CURE_LIGHT, &player_type::blind, true},
        {TV_POTION, SV_POTION_CURE_LIGHT, &player_type::confused, false},
        {TV_POTION, SV_POTION_CURE_SERIOUS, &player_type::confused, true},
        {TV_POTION, SV_POTION_CURE_SERIOUS, &player_type::poisoned, false},
        {TV_POTION, SV_POTION_CURE_CRITICAL, &player_type::poisoned, true},
        {TV_POTION, SV_POTION_CURE_CRITICAL, &player_type::stun, true},
        {TV_POTION, SV_POTION_HEALING, &player_type::cut, true},
        {TV_POTION, SV_POTION_NEUTRALIZE_POISON, &player_type::poisoned, true},
        {TV_POTION, SV_POTION_BOLDNESS, &player_type::afraid, true},
        {TV_POTION, SV_POTION_CLARITY, &player_type::confused, true},
        {TV_POTION, SV_POTION_CLARITY, &player_type::afraid, true},
        {TV_FOOD, SV_FOOD_CURE_POISON, &player_type::poisoned, true},
        {TV_FOOD, SV_FOOD_CURE_BLINDNESS, &player_type::blind, true},
        {TV_FOOD, SV_FOOD_CURE_PARANOIA, &player_type::afraid, true},
        {TV_FOOD, SV_FOOD_CURE_CONFUSION, &player_type::confused, true},
        {TV_FOOD, SV_FOOD_PILGRIMS_LOAF, &player_type::poisoned, true},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(std::to_string(r.tval) + ":" + std::to_string(r.sval));
        fresh_level(r.sval);
        player.*r.ailment = 40;
        carry(kind_index(r.tval, r.sval), 1);
        use_answer a = use(r.tval == TV_FOOD ? do_cmd_eat_food : do_cmd_quaff_potion);
        // Asks whether the condition is gone, not whether it is still 40, so an uncured one may
        // have changed on the way without failing its row.
        EXPECT_EQ(player.*r.ailment == 0, r.cured);
        if (r.cured) EXPECT_TRUE(a.identified);
    }
}

TEST_F(item_use_test, AFallThroughTheFloorGoesTwoDownButNeverPastAGuardian) {
    struct row {
        int depth, lands;  // 0: the floor holds
    };
    // The usual fall is two levels, as from 5 to 7. From 98 it is cut to 99, and at 99 and 100 the
    // floor holds; 126 is likewise cut to 127, where the floor holds again.
    const row rows[] = {{0, 2}, {5, 7}, {97, 99}, {98, 99}, {99, 0}, {100, 0}, {101, 103}, {126, 127}, {127, 0}};
    lua_State *L = script_state();
    for (const row &r : rows) {
        SCOPED_TRACE("from " + std::to_string(r.depth));
        lua_getglobal(L, "descent_target");
        lua_pushnumber(L, r.depth);
        // The call takes the depth off the stack and leaves one result, which the pop removes
        // before the next row. A nil result means that the floor holds and is compared as 0.
        ASSERT_EQ(lua_pcall(L, 1, 1, 0), 0);
        EXPECT_EQ(lua_isnil(L, -1) ? 0 : static_cast<int>(lua_tonumber(L, -1)), r.lands);
        lua_pop(L, 1);
    }
    fresh_level(1);
    carry(kind_index(TV_SCROLL, SV_SCROLL_DEEP_DESCENT), 2);
    use(do_cmd_read_scroll);
    // By the rule of two levels, landing on 7 means that fresh_level starts the player at depth 5.
    EXPECT_EQ(player.depth, 7);
    EXPECT_TRUE(player.leaving);
    EXPECT_EQ(carried(kind_index(TV_SCROLL, SV_SCROLL_DEEP_DESCENT)).first, 1);
}

TEST_F(item_use_test, AScrollWhosePromptIsLeftEmptyStaysInThePack) {
    // Each scroll is offered something to work on (the potion first in the pack, an unknown kind),
    // and the prompt is left with Escape.
    for (int sval : {SV_SCROLL_IDENTIFY, SV_SCROLL_IDENTIFY_FULLY}) {
        SCOPED_TRACE("scroll sub-type " + std::to_string(sval));
        fresh_level(sval);
        int scroll = kind_index(TV_SCROLL, sval);
        carry(kind_index(TV_POTION, SV_POTION_CURE_LIGHT), 1);
        carry(scroll, 2);
        // The key "b" below picks the second object of the pack. If the pack were sorted
        // otherwise, the keys would go to the wrong object, so the test stops here.
        ASSERT_EQ(pack_items[1].k_idx, scroll) << "the scroll is the second object of the pack";
        // Keys still waiting from earlier would be read ahead of the recorded ones and shift the
        // answers.
        Term_flush_keys();
        // The letter chooses the scroll, and the Escapes leave its prompt and any that follows.
        recording_keys = "b" + std::string(4, ESCAPE);
        do_cmd_read_scroll();
        // Escapes that were not needed must not be read by the next scroll's round.
        recording_keys.clear();
        EXPECT_EQ(carried(scroll).first, 2);
        EXPECT_TRUE(k_info[scroll].aware) << "the prompt told what the scroll is";
        EXPECT_FALSE(k_info[kind_index(TV_POTION, SV_POTION_CURE_LIGHT)].aware);
    }
}

TEST_F(item_use_test, AMissingOrFailingUseLeavesTheCommandsDefaults) {
    lua_State *L = script_state();
    // Two ways for a use to go wrong: no entry at all, and an entry that raises an error when it
    // is called. Both must end in the same defaults.
    for (const char *entry : {"nil", "function(o) error('broken') end"}) {
        SCOPED_TRACE(entry);
        // Changes the item_use table of the running state, and the second pass overwrites what the
        // first put there. A result of 0 from luaL_dostring means that the text ran without error.
        ASSERT_EQ(luaL_dostring(L, (std::string("item_use[TV_POTION][SV_POTION_WATER] = ") + entry + "\n"
                                    "item_use[TV_SCROLL][SV_SCROLL_LIGHT] = " + entry).c_str()),
                  0);
        fresh_level(3);
        int water = kind_index(TV_POTION, SV_POTION_WATER), light = kind_index(TV_SCROLL, SV_SCROLL_LIGHT);
        carry(water, 2);
        use(do_cmd_quaff_potion);
        EXPECT_EQ(carried(water).first, 1) << "a potion is drunk whatever its use did";
        EXPECT_FALSE(k_info[water].aware);
        // The turn is spent in full even though the potion's use did nothing.
        EXPECT_EQ(player.energy_use, 100);

        // A new level and a new item, so that the result of the potion does not mix with that of
        // the scroll.
        fresh_level(4);
        carry(light, 2);
        use(do_cmd_read_scroll);
        EXPECT_EQ(carried(light).first, 2) << "a scroll whose use failed stays";
        EXPECT_FALSE(k_info[light].aware);
    }
}

}  // namespace
