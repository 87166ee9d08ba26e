// A monster's blows on the player: each effect's damage through the armour and resistances, the timed
// states and saving throws, theft and the puff of smoke, drained devices and the critical blows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dungeon/cave.h"
#include "monster/lore.h"
#include "monster/melee.h"
#include "monster/monster.h"
#include "monster/monster_fixture.h"
#include "monster/race_flags.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "player/player.h"
#include "term/message.h"

namespace {

// Puts one visible monster next to the player, at row 20 and columns 21 and 20, and lets it attack
// through make_attack_normal. Tests write the blow they want into the race's first blow slot, then
// read the result from the player, pack_items, the monster and the message log. strike() is the
// usual way in: it resets the player, runs the test's own preparation and repeats until a blow
// lands. Tests that count misses or refusals call make_attack_normal directly.
struct monster_melee_test : monster_test {
    int brute = 0;
    int m_idx = 0;

    void SetUp() override {
        monster_test::SetUp();
        brute = add_race("泥沼の鬼", 'O', 1);
        room(10, 10, 30, 60, true);
        place_player(20, 20);
        // Takes the next free index by hand, so the grid entry and mon_cnt must be set by hand as
        // well.
        m_idx = mon_max++;
        monster_type &m = mon_list[m_idx];
        m.r_idx = static_cast<int16_t>(brute);
        m.fy = 20;
        m.fx = 21;
        m.hp = m.maxhp = 50;
        m.ml = true;
        m.cdis = 1;
        grid_monster[20][21] = static_cast<int16_t>(m_idx);
        mon_cnt = 1;
        for (object_type &o : pack_items) o = object_type{};
    }
    // pack_items is global and would carry its objects over into the next test.
    void TearDown() override {
        for (object_type &o : pack_items) o = object_type{};
        monster_test::TearDown();
    }

    // Wipes timers, resistances, gold and depth along with the rest, so the position has to be set
    // again. With 200 hit points the player outlives the blows used here, and the stats of 15 are
    // the mark that drained strength is measured against.
    void fresh_player() {
        player = player_type{};
        player.py = 20;
        player.px = 20;
        player.lev = 1;
        player.mhp = player.chp = 200;
        for (int s = 0; s < STAT_COUNT; ++s) player.stat_cur[s] = player.stat_max[s] = player.stat_use[s] = 15;
    }

    // One blow of the effect; a miss is taken again from the same start, so every case sees a hit.
    void strike(int effect, int dice, int sides, const std::function<void()> &prepare) {
        // Dice with one side make the damage exact: 10d1 is always 10.
        race_table[brute].blow[0] = {RBM_TOUCH, static_cast<uint8_t>(effect), static_cast<uint8_t>(dice),
                                     static_cast<uint8_t>(sides)};
        for (int attempt = 0; attempt < 50; ++attempt) {
            fresh_player();
            // Runs after the reset, which would otherwise undo it, and runs again on each attempt.
            prepare();
            monster_type &m = mon_list[m_idx];
            // A thief may have blinked away during an earlier blow, so the grid it really stands
            // on is cleared before it is put back beside the player.
            grid_monster[m.fy][m.fx] = 0;
            m.fy = 20;
            m.fx = 21;
            grid_monster[20][21] = static_cast<int16_t>(m_idx);
            m.ml = true;  // a thief's last blink may have taken it out of sight
            // Empties the log so that saw() finds only what this attempt said.
            message_state_reset();
            // A failed assertion leaves strike() only; the calling test carries on.
            ASSERT_TRUE(make_attack_normal(m_idx));
            if (!saw("泥沼の鬼の攻撃をかわした。")) return;
        }
        FAIL() << "never hit";
    }

    // Compares whole messages, so a text with anything added to it does not count.
    static bool saw(const char *text) {
        for (int age = 0; age < messages_count(); ++age)
            if (std::string(message_text(age)) == text) return true;
        return false;
    }
};

// Damage and side effect are checked apart, because a defence may stop one and not the other:
// resisted poison still costs all 10 points but sets no timer, while resisted acid costs 4. Armour
// of 150 + 50 = 200 also leaves 4 of 10. Timed states are given as lower limits. A purse of 1000
// must lose 101 to 125 gold.
TEST_F(monster_melee_test, each_effect_hurts_and_harms_as_the_player_allows) {
    auto nothing = [] {};
    struct blow_case {
        const char *what;
        int effect, dice, sides;
        std::function<void()> prepare;
        int hp_lost;  // -1: not checked
        std::function<bool()> outcome;
        const char *text;  // a message the blow must give, or nullptr
    } cases[] = {
        {"plain hurt", RBE_HURT, 10, 1, nothing, 10, [] { return true; }, "泥沼の鬼に触られた。"},
        {"hurt through armour 200 keeps 40%", RBE_HURT, 10, 1, [] { player.ac = 150; player.to_a = 50; }, 4,
         [] { return true; }, nullptr},
        {"poison", RBE_POISON, 10, 1, nothing, 10, [] { return player.poisoned >= 6; }, nullptr},
        {"poison resisted", RBE_POISON, 10, 1, [] { player.resist_pois = true; }, 10,
         [] { return player.poisoned == 0; }, nullptr},
        {"acid", RBE_ACID, 10, 1, nothing, 10, [] { return true; }, "酸を浴びせられた！"},
        {"acid resisted", RBE_ACID, 10, 1, [] { player.resist_acid = true; }, 4, [] { return true; }, nullptr},
        {"fire immune", RBE_FIRE, 10, 1, [] { player.immune_fire = true; }, 0, [] { return true; },
         "全身が炎に包まれた！"},
        {"blind", RBE_BLIND, 10, 1, nothing, 10, [] { return player.blind >= 11; }, nullptr},
        {"blindness resisted", RBE_BLIND, 10, 1, [] { player.resist_blind = true; }, 10,
         [] { return player.blind == 0; }, nullptr},
        {"confusion", RBE_CONFUSE, 10, 1, nothing, 10, [] { return player.confused >= 4; }, nullptr},
        {"terror", RBE_TERRIFY, 10, 1, nothing, 10, [] { return player.afraid >= 4; }, nullptr},
        {"terror resisted", RBE_TERRIFY, 10, 1, [] { player.resist_fear = true; }, 10,
         [] { return player.afraid == 0; }, "しかし恐怖に侵されなかった！"},
        {"terror saved against", RBE_TERRIFY, 10, 1, [] { player.skill_sav = 100; }, 10,
         [] { return player.afraid == 0; }, "しかし恐怖に侵されなかった！"},
        {"paralysis", RBE_PARALYZE, 10, 1, nothing, 10, [] { return player.paralyzed >= 4; }, nullptr},
        {"free action", RBE_PARALYZE, 10, 1, [] { player.free_act = true; }, 10,
         [] { return player.paralyzed == 0; }, "しかし効果がなかった！"},
        {"paralysis saved against", RBE_PARALYZE, 10, 1, [] { player.skill_sav = 100; }, 10,
         [] { return player.paralyzed == 0; }, "しかし効力を跳ね返した！"},
        {"paralysed already: at least 1 damage", RBE_PARALYZE, 0, 0, [] { player.paralyzed = 5; player.free_act = true; },
         1, [] { return player.paralyzed == 5; }, nullptr},
        {"hallucination", RBE_HALLU, 10, 1, nothing, 10, [] { return player.image >= 4; }, nullptr},
        {"chaos resisted", RBE_HALLU, 10, 1, [] { player.resist_chaos = true; }, 10,
         [] { return player.image == 0; }, nullptr},
        {"strength drained", RBE_LOSE_STR, 10, 1, nothing, 10, [] { return player.stat_cur[A_STR] < 15; }, nullptr},
        {"strength sustained", RBE_LOSE_STR, 10, 1, [] { player.sustain_str = true; }, 10,
         [] { return player.stat_cur[A_STR] == 15; }, nullptr},
        {"life drained", RBE_EXP_10, 10, 1, [] { player.exp = player.max_exp = 1000; }, -1,
         [] { return player.exp < 1000 - 20; }, "生命力が体から吸い取られた気がする！"},
        {"gold stolen", RBE_EAT_GOLD, 1, 1, [] { player.au = 1000; }, 1,
         [] { return player.au >= 875 && player.au <= 899; }, "突如、煙が立ち昇った！"},
        {"purse kept", RBE_EAT_GOLD, 1, 1, [] { player.au = 1000; player.lev = 100; }, 1,
         [] { return player.au == 1000; }, "しかし素早く財布を守った！"},
        {"purse emptied", RBE_EAT_GOLD, 1, 1, [] { player.au = 2; }, 1, [] { return player.au == 0; },
         "お金が全部盗まれた！"},
        {"light drained", RBE_EAT_LITE, 1, 1,
         [] {
             // The light must lose 251 to 500 of its 1000. fresh_player leaves pack_items alone,
             // so a case added after this one would start with the light still in its slot.
             pack_items[SLOT_LIGHT] = object_type{};
             pack_items[SLOT_LIGHT].k_idx = 1;
             pack_items[SLOT_LIGHT].tval = TV_LITE;
             pack_items[SLOT_LIGHT].number = 1;
             pack_items[SLOT_LIGHT].pval = 1000;
         },
         1, [] { return pack_items[SLOT_LIGHT].pval >= 500 && pack_items[SLOT_LIGHT].pval <= 749; },
         "明かりが暗くなってしまった。"},
    };
    for (const auto &c : cases) {
        strike(c.effect, c.dice, c.sides, c.prepare);
        // The reset sets chp equal to mhp, so the difference is just this blow's damage.
        if (c.hp_lost >= 0) EXPECT_EQ(player.mhp - player.chp, c.hp_lost) << c.what;
        EXPECT_TRUE(c.outcome()) << c.what;
        if (c.text) EXPECT_TRUE(saw(c.text)) << c.what << ": " << c.text;
    }
}

// At level 100 the purse is kept, so the smoke seen here follows failed thefts. Two thirds of 300
// is 200, and the bounds lie nearly five standard deviations away on either side.
TEST_F(monster_melee_test, a_thief_that_fails_still_vanishes_two_times_in_three) {
    int blinks = 0;
    for (int n = 0; n < 300; ++n) {
        strike(RBE_EAT_GOLD, 1, 1, [] { player.au = 1000; player.lev = 100; });
        if (saw("突如、煙が立ち昇った！")) ++blinks;
    }
    EXPECT_GT(blinks, 160);
    EXPECT_LT(blinks, 240);
}

TEST_F(monster_melee_test, drained_charges_heal_the_monster_up_to_its_maximum) {
    // Charges go into all the pack slots, so whichever one the blow picks has something to drain.
    auto wands = [] {
        for (int slot = 0; slot < PACK_SIZE; ++slot) {
            pack_items[slot] = object_type{};
            pack_items[slot].k_idx = 1;
            pack_items[slot].tval = TV_WAND;
            pack_items[slot].number = 1;
            pack_items[slot].pval = 5;
        }
    };
    mon_list[m_idx].hp = 45;
    strike(RBE_UN_POWER, 1, 1, [&] {
        wands();
        mon_list[m_idx].hp = 45;
    });
    EXPECT_EQ(mon_list[m_idx].hp, 50);  // 1 × 5 charges would give 5; the cap is also 50
    // Exactly one wand may be emptied; the others keep their five charges.
    int emptied = 0;
    for (int slot = 0; slot < PACK_SIZE; ++slot)
        if (pack_items[slot].pval == 0) ++emptied;
    EXPECT_EQ(emptied, 1);
    EXPECT_TRUE(saw("ザックからエネルギーが吸い取られた！"));

    race_table[brute].level = 10;  // 10 × 5 would overshoot
    strike(RBE_UN_POWER, 1, 1, [&] {
        wands();
        // 20 + 50 would make 70, so only the cap gives 50.
        mon_list[m_idx].hp = 20;
    });
    EXPECT_EQ(mon_list[m_idx].hp, 50);
}

TEST_F(monster_melee_test, thieves_take_one_item_and_eaters_one_ration) {
    // The pack objects below use kind 1, whose own type has to agree with theirs.
    kinds[1].tval = TV_FOOD;
    auto rations = [&] {
        // Set inside the preparation because the reset in strike() clears the count.
        player.inven_cnt = PACK_SIZE;
        for (int slot = 0; slot < PACK_SIZE; ++slot) {
            pack_items[slot] = object_type{};
            pack_items[slot].k_idx = 1;
            pack_items[slot].tval = TV_FOOD;
            // Two to a slot, so losing one leaves the stack in place and the total falls from 2 ×
            // PACK_SIZE by exactly one.
            pack_items[slot].number = 2;
        }
    };
    auto count_left = [] {
        int n = 0;
        for (int slot = 0; slot < PACK_SIZE; ++slot) n += pack_items[slot].number;
        return n;
    };
    strike(RBE_EAT_FOOD, 1, 1, rations);
    EXPECT_EQ(count_left(), 2 * PACK_SIZE - 1);
    EXPECT_EQ(mon_list[m_idx].hold_o_idx, 0);  // eaten, not carried off

    // The preparation refills the pack first, which is why the same total is expected again after
    // a second loss.
    strike(RBE_EAT_ITEM, 1, 1, rations);  // level 1 and no dexterity: the pack is never saved
    EXPECT_EQ(count_left(), 2 * PACK_SIZE - 1);
    // Index 0 means nothing is carried; the assertion guards the o_list lookup that follows.
    ASSERT_NE(mon_list[m_idx].hold_o_idx, 0);
    EXPECT_EQ(o_list[mon_list[m_idx].hold_o_idx].number, 1);
    EXPECT_TRUE(saw("突如、煙が立ち昇った！"));
}

// Calls make_attack_normal itself, as strike() would hide the misses. Of 2000 blows about 100
// should miss, and the bounds lie some four standard deviations off.
TEST_F(monster_melee_test, blows_miss_one_time_in_twenty_against_no_armour) {
    race_table[brute].blow[0] = {RBM_HIT, RBE_HURT, 1, 1};
    int misses = 0;
    for (int n = 0; n < 2000; ++n) {
        // Renewed for each blow, since 2000 blows of one point would use up 200 hit points.
        fresh_player();
        message_state_reset();
        make_attack_normal(m_idx);
        if (saw("泥沼の鬼の攻撃をかわした。")) ++misses;
    }
    EXPECT_GT(misses, 60);
    EXPECT_LT(misses, 145);
}

TEST_F(monster_melee_test, never_blow_races_do_nothing_and_evil_is_repelled) {
    race_table[brute].blow[0] = {RBM_HIT, RBE_HURT, 10, 1};
    race_table[brute].flags1 = RF1_NEVER_BLOW;
    fresh_player();
    // False means that no attack was made at all.
    EXPECT_FALSE(make_attack_normal(m_idx));
    EXPECT_EQ(player.chp, player.mhp);

    // The flag must go before the second half, or there would be no blow to repel.
    race_table[brute].flags1 = 0;
    race_table[brute].flags3 = RF3_EVIL;
    int repelled = 0;
    for (int n = 0; n < 200; ++n) {
        fresh_player();
        player.protevil = 100;
        player.lev = 60;  // R(100) + 60 > 50 always
        message_state_reset();
        make_attack_normal(m_idx);
        if (saw("泥沼の鬼は撃退された。")) ++repelled;
        // Holds for repelled blows and plain misses alike.
        EXPECT_EQ(player.chp, player.mhp);
    }
    // Leaves room for blows that simply miss and so are not reported as repelled.
    EXPECT_GT(repelled, 150);
    // A repelled blow shows that the race is evil, and the lore remembers it.
    EXPECT_TRUE(lore_list[brute].flags3 & RF3_EVIL);
}

// The most a blow can do is dice times sides, and damage below 19/20 of that gives no critical:
// 10d10 needs 95, so 94 stays at 0. Above the threshold the damage itself sets the least level, so
// 38 out of 40 gives at least 5 and 20 out of 20 at least 3.
TEST_F(monster_melee_test, critical_levels_grow_with_the_damage_of_a_full_blow) {
    struct {
        int dice, sides, damage, lowest, highest;
    } cases[] = {
        {10, 10, 94, 0, 0},   // below 19/20 of the most
        {10, 5, 50, 7, 99},   // the most, over 45
        {8, 5, 38, 5, 99},    // 19/20 of 40, over 33
        {4, 5, 20, 3, 99},    // the most at 20
    };
    for (const auto &c : cases) {
        // Repeated so that the limits have to hold on many calls, not just one; 99 is a loose
        // ceiling.
        for (int n = 0; n < 50; ++n) {
            int level = monster_critical(c.dice, c.sides, c.damage);
            EXPECT_GE(level, c.lowest) << c.dice << "d" << c.sides << " " << c.damage;
            EXPECT_LE(level, c.highest) << c.dice << "d" << c.sides << " " << c.damage;
        }
    }
}

}  // namespace

// One-sided dice fix the damage at 30 or 20, which puts the two rows on either side of what it
// takes to shake the ground. The quake is recognised by a grid near the monster losing GRID_GLOW.
TEST_F(monster_melee_test, a_heavy_shattering_blow_shakes_the_ground_round_the_monster) {
    struct row {
        int dice;
        bool shaken;
    };
    for (row r : {row{30, true}, row{20, false}}) {
        // Built anew for each row, because the quake of the first leaves grids dark that the
        // second expects to be lit.
        room(10, 10, 30, 60, true);
        // The depth is given here because the reset in strike() would clear one set earlier.
        strike(RBE_SHATTER, r.dice, 1, [] { player.depth = 5; });
        EXPECT_EQ(!(grid_flags[20][25] & GRID_GLOW), r.shaken) << r.dice;  // 4 grids off: forgotten by the quake
        EXPECT_TRUE(grid_flags[20][40] & GRID_GLOW);                        // out of its reach
    }
}
