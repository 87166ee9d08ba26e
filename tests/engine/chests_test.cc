// Chests: their traps by trap level, opening, disarming and finding their traps.
#include <gtest/gtest.h>

#include "dungeon/cave.h"
#include "engine/move_commands.h"
#include "engine/move_fixture.h"
#include "object/object_constants.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// The player stands at (12,12) in a room whose grids are remembered, and put_chest lays the chest
// one step east at (12,13), which is why the tests pass direction 6. A chest's whole state is its
// pval: above 0 locked, perhaps trapped; below 0 disarmed; 0 empty.
struct chest_test : move_test {
    int chest = 0;
    void SetUp() override {
        move_test::SetUp();
        room(10, 10, 14, 20, true);
        remember(0, 0, 40, 60);
        place_player(12, 12);
        // adjusted_skill cuts a skill to a tenth when the player's grid lacks GRID_SEEN.
        grid_flags[12][12] |= GRID_SEEN;
    }
    void put_chest(int pval, bool known) {
        // Drops the chest of the case before, so a table of cases can call this again; index 0
        // stands for no object, hence o_max starts at 1.
        grid_object[12][13] = 0;
        o_max = 1;
        chest = add_object(12, 13, 1);
        objects[chest].tval = TV_CHEST;
        objects[chest].sval = 2;
        objects[chest].pval = static_cast<int16_t>(pval);
        objects[chest].number = 1;
        if (known) objects[chest].ident |= IDENT_KNOWN;
    }
};

constexpr const char *NEEDLE = "仕掛けられていた小さな針に刺されてしまった！";
constexpr const char *GREEN_GAS = "突如吹き出した緑色のガスに包み込まれた！";
constexpr const char *YELLOW_GAS = "突如吹き出した黄色いガスに包み込まれた！";
constexpr const char *SMOKE = "突如吹き出した煙に包み込まれた！";
constexpr const char *BLAST = "突然、箱が爆発した！";

}  // namespace

TEST_F(chest_test, opening_sets_off_the_traps_of_its_level) {
    struct {
        int pval;
        const char *expected[4];
    } cases[] = {
        {0, {}},
        {-25, {}},  // disarmed
        {6, {}},
        {1, {GREEN_GAS}},
        {19, {YELLOW_GAS}},
        {25, {BLAST}},
        {32, {GREEN_GAS, SMOKE}},
        {53, {NEEDLE, GREEN_GAS, YELLOW_GAS}},
        {60, {SMOKE, BLAST}},
    };
    const char *all[] = {NEEDLE, GREEN_GAS, YELLOW_GAS, SMOKE, BLAST};
    // High enough for the lock to give way at the first command, as the checks follow a single
    // do_cmd_open.
    player.skill_dis = 1000;
    for (const auto &c : cases) {
        message_state_reset();
        // Full health again for each case, so that damage from several traps does not add up to a
        // death.
        player.chp = player.mhp = 1000;
        put_chest(c.pval, false);
        command(do_cmd_open, 6);
        EXPECT_EQ(player.energy_use, 100) << c.pval;
        EXPECT_EQ(objects[chest].pval, 0) << c.pval;  // opened chests are empty
        EXPECT_TRUE(objects[chest].ident & IDENT_KNOWN) << c.pval;
        for (const char *text : all) {
            bool wanted = false;
            // Compares pointers, not text: both tables name the same constants. Unused places in
            // expected are null and are skipped.
            for (const char *e : c.expected) wanted |= e && e == text;
            EXPECT_EQ(said(text), wanted) << c.pval << " " << text;
        }
        // A pval of 6 has a lock but no trap, so the lock message comes without a trap message; 0
        // and -25 have no lock to pick.
        EXPECT_EQ(said("鍵をはずした。"), c.pval > 0) << c.pval;
    }
}

// 25 is the pval from the table above whose one trap is the blast. It takes 5 to 40 points, so
// 1000 leaves the player alive.
TEST_F(chest_test, an_exploding_chest_hurts) {
    player.skill_dis = 1000;
    player.chp = player.mhp = 1000;
    put_chest(25, false);
    command(do_cmd_open, 6);
    EXPECT_LE(player.chp, 1000 - 5);
    EXPECT_GE(player.chp, 1000 - 40);
    EXPECT_TRUE(said("箱の中の物はすべて粉々に砕け散った！"));
}

// One chest goes through its states in order: trap unknown, so disarming is refused and 12 stays;
// found by searching; disarmed, which turns 12 into -12; and then nothing left to disarm.
TEST_F(chest_test, searching_finds_the_traps_and_disarming_needs_them_known) {
    player.skill_dis = 1000;
    put_chest(12, false);
    command(do_cmd_disarm, 6);
    EXPECT_TRUE(said("トラップが見あたらない。"));
    EXPECT_EQ(objects[chest].pval, 12);

    player.skill_srh = 100;
    search_around();
    EXPECT_TRUE(objects[chest].ident & IDENT_KNOWN);
    EXPECT_TRUE(said("箱に仕掛けられたトラップを発見した！"));

    command(do_cmd_disarm, 6);
    EXPECT_TRUE(said("箱に仕掛けられていたトラップを解除した。"));
    EXPECT_EQ(objects[chest].pval, -12);
    // The experience gained equals the pval before its sign changed.
    EXPECT_EQ(player.exp, 12);

    command(do_cmd_disarm, 6);
    EXPECT_TRUE(said("箱にはトラップが仕掛けられていない。"));
}

TEST_F(chest_test, easy_open_finds_a_chest_underfoot) {
    set_option(OPT_easy_open, true);
    player.skill_dis = 1000;
    grid_object[12][13] = 0;
    o_max = 1;
    chest = add_object(12, 12, 1);
    objects[chest].tval = TV_CHEST;
    objects[chest].pval = 6;
    // Direction 0 means none was given. With easy_open the command picks the chest itself and sets
    // 5, the player's own grid, without asking for a key.
    command(do_cmd_open, 0);
    EXPECT_EQ(player.command_dir, 5);
    EXPECT_EQ(objects[chest].pval, 0);
}
