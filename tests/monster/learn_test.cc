// What monsters learn of the player's defences: only with the option, never by the stupid, and only
// what the player has at that moment.
#include <gtest/gtest.h>

#include "monster/learn.h"
#include "monster/monster.h"
#include "monster/monster_fixture.h"
#include "monster/race_flags.h"
#include "player/player.h"
#include "term/options.h"

namespace {

// Gives update_smart_learn three monsters that differ in wits: 1 is clever, 2 is stupid and 3 has
// neither flag. What a monster has learned gathers as bits in its sm_flags, and the tests compare
// those bits with the defences set on the player. mon_max is 4, one past the last monster used.
struct learning : monster_test {
    int clever = 0, dull = 0, plain = 0;
    void SetUp() override {
        monster_test::SetUp();
        clever = add_race("賢者", 'p', 1, 0, RF2_SMART);
        dull = add_race("愚者", 'p', 1, 0, RF2_STUPID);
        plain = add_race("凡人", 'p', 1);
        for (int i = 1; i <= 3; ++i) mon_table[i].r_idx = static_cast<int16_t>(i == 1 ? clever : i == 2 ? dull : plain);
        mon_max = 4;
        set_option(OPT_smart_learn, true);
    }
};

TEST_F(learning, the_defences_the_player_has_now) {
    player.resist_fire = true;
    player.oppose_fire = 10;
    player.immune_fire = true;
    player.resist_pois = true;
    player.resist_disen = true;
    player.free_act = true;
    // While msp is 5 the LEARN_MANA row teaches nothing; the same lesson at 0 adds SM_IMM_MANA.
    player.msp = 5;
    struct row {
        int what;
        uint32_t bits;
    } const rows[] = {
        {LEARN_RES_FIRE, SM_RES_FIRE | SM_OPP_FIRE | SM_IMM_FIRE},
        {LEARN_RES_COLD, 0},
        {LEARN_RES_POIS, SM_RES_POIS},
        {LEARN_RES_DISEN, SM_RES_DISEN},
        {LEARN_FREE, SM_IMM_FREE},
        {LEARN_MANA, 0},
        {3, 0},
    };
    // Monster 1 takes all the lessons in turn, so the expected value grows row by row. The fire
    // lesson alone brings three bits.
    uint32_t learned = 0;
    for (const row &r : rows) {
        update_smart_learn(1, r.what);
        learned |= r.bits;
        EXPECT_EQ(mon_list[1].sm_flags, learned) << r.what;
    }
    player.msp = 0;
    player.resist_fire = player.immune_fire = false;
    update_smart_learn(1, LEARN_MANA);
    update_smart_learn(1, LEARN_RES_FIRE);
    EXPECT_EQ(mon_list[1].sm_flags, learned | SM_IMM_MANA);  // nothing is ever forgotten
}

TEST_F(learning, the_stupid_never_learn_the_plain_sometimes_and_nobody_without_the_option) {
    player.resist_acid = true;
    // Many tries, since a single one without effect could be luck.
    for (int i = 0; i < 200; ++i) update_smart_learn(2, LEARN_RES_ACID);
    EXPECT_EQ(mon_list[2].sm_flags, 0u);
    int learned = 0;
    for (int i = 0; i < 200; ++i) {
        // Learned bits stay, so they are cleared to make each try count by itself.
        mon_list[3].sm_flags = 0;
        update_smart_learn(3, LEARN_RES_ACID);
        learned += mon_list[3].sm_flags == SM_RES_ACID;
    }
    // The bounds lie 40 either side of half the 200 tries, more than five standard deviations for
    // an even chance.
    EXPECT_GT(learned, 60);
    EXPECT_LT(learned, 140);

    set_option(OPT_smart_learn, false);
    update_smart_learn(1, LEARN_RES_ACID);
    EXPECT_EQ(mon_list[1].sm_flags, 0u);
}

}  // namespace
