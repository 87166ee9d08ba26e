// Melee: slays and brands, critical hits, a round of blows, the confusing touch, fear and kills.
#include "player/attack.h"

#include <gtest/gtest.h>

#include "monster/damage.h"
#include "monster/race_flags.h"
#include "object/object_flags.h"
#include "player/combat_fixture.h"

namespace {

struct attack_test : combat_test {
    // With no flags this is an ordinary sword; otherwise its powers come from the A_BLADE artifact
    // entry. Each call rewrites that shared entry, even with 0, so two weapons can't hold
    // different powers at once.
    object_type weapon(uint32_t flags1 = 0) {
        object_type o = make(K_SWORD);
        o.name1 = flags1 ? A_BLADE : 0;
        artifacts[A_BLADE].flags1 = flags1;
        o.weight = 12;
        return o;
    }
};

TEST_F(attack_test, BestSlayOrBrandWinsAndVisibleRacesAreLearned) {
    struct row {
        const char *what;
        int kind;
        uint32_t object_flags, race_flags;
        bool visible;
        // Expected result for a roll of 10, so 20 means times two and 50 times five. When two
        // powers match, the larger one is used alone: 50, not 70 or 100.
        int damage;
        // Race flags expected in the lore afterwards. Every matching power teaches its flag, even
        // one that lost to a larger multiplier, but an unseen monster teaches nothing.
        uint32_t learned;
    } rows[] = {
        {"no powers", K_SWORD, 0, RF3_EVIL, true, 10, 0},
        {"slay evil", K_SWORD, TR1_SLAY_EVIL, RF3_EVIL, true, 20, RF3_EVIL},
        {"slay evil, kill undead", K_SWORD, TR1_SLAY_EVIL | TR1_KILL_UNDEAD, RF3_EVIL | RF3_UNDEAD, true, 50,
         RF3_EVIL | RF3_UNDEAD},
        {"slay without its race", K_SWORD, TR1_SLAY_DRAGON, RF3_ORC, true, 10, 0},
        {"brand against the immune", K_SWORD, TR1_BRAND_FIRE, RF3_IM_FIRE, true, 10, RF3_IM_FIRE},
        {"brand against the immune, unseen", K_SWORD, TR1_BRAND_FIRE, RF3_IM_FIRE, false, 10, 0},
        {"brand against others", K_SWORD, TR1_BRAND_COLD, RF3_IM_FIRE, true, 30, 0},
        {"slay on ammunition", K_ARROW, TR1_SLAY_ANIMAL, RF3_ANIMAL, true, 20, RF3_ANIMAL},
        {"slay on a bow", K_BOW, TR1_SLAY_ANIMAL, RF3_ANIMAL, true, 10, 0},
    };
    for (const row &r : rows) {
        int race = add_race("灰色の狼", 1, r.race_flags);
        // Each row gets the same race index, so flags learned in the row before must be wiped.
        lore_table[race] = monster_lore{};
        int m = add_monster(3, 3 + race, race, 10, r.visible);
        object_type o = make(r.kind);
        o.name1 = A_BLADE;
        artifacts[A_BLADE].flags1 = r.object_flags;
        EXPECT_EQ(slay_multiplier(&o, 10, &mon_list[m]), r.damage) << r.what;
        EXPECT_EQ(lore_table[race].flags3, r.learned) << r.what;
        // Rewinds both tables to their first free slot. There are nine rows but only five free
        // races and seven free monsters.
        race_count = 1;
        mon_max = 1;
    }
}

TEST_F(attack_test, CriticalHitsFollowTheirTables) {
    struct row {
        const char *text;
        int twice, add;  // damage 12 becomes 12 * twice / 2 + add
    } melee[] = {{"手ごたえがあった！", 4, 5},
                 {"かなりの手ごたえがあった！", 4, 10},
                 {"会心の一撃だ！", 6, 15},
                 {"最高の会心の一撃だ！", 6, 20},
                 {"比類なき最高の会心の一撃だ！", 7, 25}};
    player.to_h = 1000;  // every blow turns critical
    for (int weight : {0, 300, 700, 1300}) {
        // The grade of a critical is partly random, so each weight is tried many times. The
        // message tells which row came up, and the damage is checked against that row: the first
        // gives 12 * 4 / 2 + 5 = 29, the last 12 * 7 / 2 + 25 = 67.
        for (int i = 0; i < 60; ++i) {
            message_state_reset();
            int dam = critical_melee(weight, 0, 12);
            int found = -1;
            for (int r = 0; r < 5; ++r)
                if (last_message() == melee[r].text) found = r;
            // Must stop the test, not just record a failure, because found is used as an index
            // next.
            ASSERT_GE(found, 0) << weight;
            EXPECT_EQ(dam, 12 * melee[found].twice / 2 + melee[found].add);
            if (weight == 0) EXPECT_LE(found, 1);   // k at most 650
            if (weight == 1300) EXPECT_EQ(found, 4);
        }
    }
    // Same sum as the third melee row, whose message it shares: 12 * 6 / 2 + 15 = 51.
    EXPECT_EQ(critical_missile(1000, 0, 12), 51);
    EXPECT_EQ(last_message(), "会心の一撃だ！");

    player.to_h = 0;
    player.lev = 0;
    // Clears the messages of the criticals above, so that the count of 0 at the end proves that
    // none of these hundred calls spoke.
    message_state_reset();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(critical_melee(0, 0, 12), 12);
        EXPECT_EQ(critical_missile(0, 0, 12), 12);
    }
    EXPECT_EQ(messages_count(), 0);
}

TEST_F(attack_test, UnarmedBlowsDoOnePlusTheBonusEach) {
    int race = add_race("丸太蛙", 1);
    int m = add_monster(5, 6, race, 200);
    player.num_blow = 4;
    player.to_d = 2;
    player.skill_thn = 200;
    attack_monster(5, 6);
    // Each hit does 1 + 2 = 3, so four blows take at most 12 and always a multiple of 3. The exact
    // number is left open because blows can miss.
    int lost = 200 - mon_list[m].hp;
    EXPECT_GT(lost, 0);
    EXPECT_LE(lost, 12);
    EXPECT_EQ(lost % 3, 0);
    EXPECT_EQ(mon_list[m].csleep, 0);
    EXPECT_EQ(player.health_who, m);
    EXPECT_EQ(player.monster_race_idx, race);
    EXPECT_TRUE(logged("丸太蛙を攻撃した。"));

    // 1 - 5 would be -4, which must count as 0 and not heal the monster.
    player.to_d = -5;  // never below nothing
    mon_list[m].hp = 50;
    attack_monster(5, 6);
    EXPECT_EQ(mon_list[m].hp, 50);
}

TEST_F(attack_test, AnAfraidPlayerOnlyTrembles) {
    int m = add_monster(5, 6, add_race("丸太蛙", 1), 20);
    player.afraid = 5;
    player.num_blow = 3;
    player.skill_thn = 200;
    player.to_d = 10;
    attack_monster(5, 6);
    EXPECT_EQ(mon_list[m].hp, 20);
    // Monsters are made with csleep 50, so the attempt wakes the monster even though no blow
    // follows.
    EXPECT_EQ(mon_list[m].csleep, 0);
    EXPECT_EQ(last_message(), "恐くて丸太蛙を攻撃できない！");
}

TEST_F(attack_test, AKillEndsTheRoundAndGivesExperience) {
    int race = add_race("沼の鬼火", 10);
    race_table[race].mexp = 30;
    player.lev = player.max_lev = 7;
    player.expfact = 200;  // level 7 from 280 points, level 8 from 400
    player.exp = player.max_exp = 300;
    player.num_blow = 6;
    player.skill_thn = 300;
    player.to_d = 1;
    put(SLOT_WEAPON, weapon());
    // Two kills are needed to see the fractions of a point add up and carry.
    for (int kill = 1; kill <= 2; ++kill) {
        // With 0 hit points the first blow that lands kills, which leaves the rest of the six
        // blows to be dropped.
        int m = add_monster(5, 6, race, 0);
        attack_monster(5, 6);
        EXPECT_EQ(grid_monster[5][6], 0);
        EXPECT_EQ(mon_list[m].r_idx, 0);
        EXPECT_EQ(lore_table[race].pkills, kill);
        EXPECT_EQ(lore_table[0].pkills, 0);  // no blow lands on the emptied slot
    }
    // 300 / 7 = 42 and 6/7 of a point each time, the two fractions carrying one more point.
    EXPECT_EQ(player.exp, 300 + 85);
    // 385 points are still short of the 400 for level 8, so both kills are shared out at level 7.
    EXPECT_EQ(player.lev, 7);
    // The fraction counts in units of 1/65536: 6/7 of that is 56173 rounded down. Twice that is
    // 112346, which carries one point and leaves 46810.
    EXPECT_EQ(player.exp_frac, 56173 * 2 - 65536);
    EXPECT_TRUE(logged("沼の鬼火を葬り去った。"));
}

TEST_F(attack_test, TheConfusingTouchIsSpentOnTheFirstHit) {
    struct row {
        uint32_t flags3;
        const char *result;
        bool confused;
    } rows[] = {{0, "土竜は混乱したようだ。", true}, {RF3_NO_CONF, "土竜には効果がなかった。", false}};
    for (const row &r : rows) {
        int race = add_race("土竜", 0, r.flags3);
        // Enough hit points to outlive all twenty blows, so a kill can't cut the round short. That
        // many blows make at least one hit all but sure.
        int m = add_monster(5, 6, race, 30000);
        player.confusing = 1;
        player.num_blow = 20;
        player.skill_thn = 300;
        attack_monster(5, 6);
        EXPECT_EQ(player.confusing, 0);
        EXPECT_TRUE(logged("手の輝きがなくなった。"));
        EXPECT_TRUE(logged(r.result));
        EXPECT_EQ(mon_list[m].confused >= 10, r.confused);
        // The immune race has its flag learned from the failed touch; for the other, nothing is
        // learned.
        EXPECT_EQ(lore_table[race].flags3, r.flags3);
        grid_monster[5][6] = 0;
    }
}

TEST_F(attack_test, HeavyDamageFrightensAndDeathNotesName) {
    int race = add_race("泥人形", 3);
    int m = add_monster(5, 6, race, 1000);
    // Only hp is lowered and maxhp stays at 1000. The 4 points left after the hit are then 0 in
    // whole percent, which is the 0 in the sum below.
    mon_list[m].hp = 100;
    bool fear = false;
    EXPECT_FALSE(mon_take_hit(m, 96, &fear, ""));
    EXPECT_TRUE(fear);
    EXPECT_GE(mon_list[m].monfear, 56);  // (11 - 0) * 5 + 1d10
    EXPECT_LE(mon_list[m].monfear, 65);
    EXPECT_EQ(mon_list[m].hp, 4);

    race_table[race].flags3 = RF3_NO_FEAR;
    int calm = add_monster(5, 7, race, 1000);
    mon_list[calm].hp = 100;
    // Clears the true left by the first hit, so that only this call could set it again.
    fear = false;
    mon_take_hit(calm, 96, &fear, "");
    EXPECT_FALSE(fear);
    EXPECT_EQ(mon_list[calm].monfear, 0);

    // The calm monster has 4 points left, so 5 kill it. A note that isn't empty follows the
    // monster's name in place of the usual kill message.
    EXPECT_TRUE(mon_take_hit(calm, 5, &fear, "は崩れ落ちた。"));
    EXPECT_EQ(last_message(), "泥人形は崩れ落ちた。");
    // An unseen monster must not be named, so the message says "something" instead.
    mon_list[m].ml = false;
    EXPECT_TRUE(mon_take_hit(m, 5, &fear, ""));
    EXPECT_EQ(last_message(), "何かを殺した。");
}

TEST_F(attack_test, AnImpactWeaponShakesTheGroundOnAHeavyHit) {
    struct row {
        bool impact;
        int dice;
        bool shaken;
    };
    for (row r : {row{true, 60, true}, row{true, 40, false}, row{false, 60, false}}) {
        // A quake takes the glow off grids, and the check below reads that as the sign of one, so
        // each row starts with the room lit again.
        for (int y = 2; y <= 8; ++y)
            for (int x = 2; x <= 20; ++x) grid_flags[y][x] |= GRID_GLOW;
        player.depth = 5;
        player.impact = r.impact;
        player.skill_thn = 30000;
        object_type w = weapon();
        // Dice with one side always roll their own number, 60 or 40 here, which puts the rows on
        // either side of the damage needed for a quake.
        w.dd = static_cast<uint8_t>(r.dice);
        w.ds = 1;
        pack_items[SLOT_WEAPON] = w;
        add_monster(5, 6, add_race("岩亀", 1), 30000);
        attack_monster(5, 6);
        EXPECT_EQ(!(grid_flags[5][12] & GRID_GLOW), r.shaken) << r.impact << " " << r.dice;
        grid_monster[5][6] = 0;
    }
    player.impact = false;
}

}  // namespace
