// Opening, closing, tunnelling, disarming, altering and jamming the grid next to the player.
#include <gtest/gtest.h>

#include "data/records.h"
#include "dungeon/cave.h"
#include "engine/move_commands.h"
#include "engine/move_fixture.h"
#include "foundation/random.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "term/options.h"

namespace {

// Positions are given as row then column. The player stands at (12, 12) in a remembered room, so
// direction 6 leads to (12, 13), the grid that put() fills, and direction 7 leads to (11, 11).
struct terrain_command_test : move_test {
    void SetUp() override {
        move_test::SetUp();
        room(10, 10, 14, 20, true);
        remember(0, 0, 40, 60);
        place_player(12, 12);
        grid_flags[12][12] |= GRID_SEEN;  // the player stands in light
    }
    static void put(int terrain) {
        set_terrain(12, 13, terrain);
        // The mark tells the commands that the player knows this grid. Without it, opening a door
        // or disarming a trap there finds nothing at all, as the rows with known = false below
        // show.
        grid_flags[12][13] |= GRID_MEMO;
    }
};

}  // namespace

// A refused command costs no energy and leaves the terrain alone. The text depends on what the
// player knows: an unremembered door or trap gives the "nothing there" message, while a hidden
// trap on a remembered grid is treated as nothing to disarm, so neither answer gives it away.
TEST_F(terrain_command_test, nothing_there_refuses_without_time) {
    struct {
        void (*cmd)();
        int terrain;
        bool known;
        const char *text;
    } cases[] = {
        {do_cmd_open, TERRAIN_FLOOR, true, "そこには開けるものが見当たらない。"},
        {do_cmd_open, TERRAIN_CLOSED_DOOR, false, "そこには何も見当たらない。"},
        {do_cmd_close, TERRAIN_CLOSED_DOOR, true, "そこには閉じるものが見当たらない。"},
        {do_cmd_tunnel, TERRAIN_OPEN_DOOR, true, "そこには掘るものが見当たらない。"},
        {do_cmd_disarm, TERRAIN_HIDDEN_TRAP, true, "そこには解除するものが見当たらない。"},
        {do_cmd_disarm, 20, false, "そこには何も見当たらない。"},
    };
    for (const auto &c : cases) {
        put(c.terrain);
        // put() has just set the mark, so it has to be taken off afterwards for the rows where the
        // player does not know the grid.
        if (!c.known) grid_flags[12][13] &= ~GRID_MEMO;
        command(c.cmd, 6);
        EXPECT_TRUE(said(c.text)) << c.text;
        EXPECT_EQ(player.energy_use, 0) << c.text;
        EXPECT_EQ(grid_terrain[12][13], c.terrain) << c.text;
    }
}

TEST_F(terrain_command_test, doors_open_unlock_stick_close_and_stay_broken) {
    put(TERRAIN_CLOSED_DOOR);
    command(do_cmd_open, 6);
    EXPECT_EQ(grid_terrain[12][13], TERRAIN_OPEN_DOOR);
    EXPECT_EQ(player.energy_use, 100);
    // An open door no longer blocks sight, so the view has to be worked out again.
    EXPECT_TRUE(player.update & PU_UPDATE_VIEW);

    command(do_cmd_close, 6);
    EXPECT_EQ(grid_terrain[12][13], TERRAIN_CLOSED_DOOR);

    put(TERRAIN_BROKEN_DOOR);
    command(do_cmd_close, 6);
    EXPECT_TRUE(said("ドアは壊れてしまっている。"));
    EXPECT_EQ(grid_terrain[12][13], TERRAIN_BROKEN_DOOR);

    put(TERRAIN_JAMMED_DOOR_FIRST + 3);
    // A count is asked for here so that the check on command_rep below can show it being dropped.
    player.command_arg = 10;
    command(do_cmd_open, 6);
    EXPECT_TRUE(said("ドアはがっちりと閉じられているようだ。"));
    EXPECT_EQ(player.command_rep, 0);  // no point trying again

    put(TERRAIN_LOCKED_DOOR_LAST);
    player.skill_dis = 200;
    command(do_cmd_open, 6);
    EXPECT_TRUE(said("鍵をはずした。"));
    EXPECT_EQ(grid_terrain[12][13], TERRAIN_OPEN_DOOR);
    // Two doors have been opened by now, the plain one and the locked one, and the total is 1: the
    // point comes from the lock.
    EXPECT_EQ(player.exp, 1);
}

TEST_F(terrain_command_test, a_failed_lock_pick_repeats_with_a_count) {
    put(TERRAIN_LOCKED_DOOR_LAST);
    player.skill_dis = 0;  // chance 2 in 100
    Rand_start_normal(11);
    bool failed = false;
    // The loop ends at the first failure. At 2 in 100 the first try fails 98 times in 100, and the
    // fixed seed makes the outcome the same on every run.
    for (int i = 0; i < 50 && !failed; ++i) {
        player.command_arg = 5;
        command(do_cmd_open, 6);
        failed = grid_terrain[12][13] == TERRAIN_LOCKED_DOOR_LAST;
        if (failed) {
            // The failed try uses up one of the 5, and the lock stays as it was, so the command
            // can go on by itself.
            EXPECT_EQ(player.command_rep, 4);
        }
    }
    EXPECT_TRUE(failed);
    EXPECT_TRUE(said("鍵をはずせなかった。"));
}

// Three outcomes are told apart: rock that can never be dug cancels the count, rock that merely
// resists keeps it running, and enough skill turns each listed terrain into floor with a single
// command.
TEST_F(terrain_command_test, tunnelling_by_terrain) {
    put(TERRAIN_PERMANENT);
    player.command_arg = 5;
    command(do_cmd_tunnel, 6);
    EXPECT_TRUE(said("この岩は硬すぎて掘れないようだ。"));
    EXPECT_EQ(player.command_rep, 0);

    put(TERRAIN_GRANITE);
    player.skill_dig = 0;
    player.command_arg = 5;
    command(do_cmd_tunnel, 6);
    EXPECT_TRUE(said("花崗岩の壁に穴を掘っている。"));
    EXPECT_EQ(player.command_rep, 4);  // a count of 5: four more tries
    EXPECT_EQ(grid_terrain[12][13], TERRAIN_GRANITE);

    // Only the message differs between these rows. A seam with treasure reports a find and rubble
    // has its own text, while secret and jammed doors are dug out with the same words as plain
    // rock.
    struct {
        int terrain;
        const char *done;
    } cases[] = {
        {TERRAIN_GRANITE, "穴を掘り終えた。"},
        {TERRAIN_QUARTZ, "穴を掘り終えた。"},
        {TERRAIN_MAGMA_TREASURE, "何かを発見した！"},
        {TERRAIN_RUBBLE, "岩石をくずした。"},
        {TERRAIN_SECRET_DOOR, "穴を掘り終えた。"},
        {TERRAIN_JAMMED_DOOR_LAST, "穴を掘り終えた。"},
    };
    player.skill_dig = 5000;
    for (const auto &c : cases) {
        put(c.terrain);
        command(do_cmd_tunnel, 6);
        EXPECT_TRUE(said(c.done)) << c.terrain;
        EXPECT_EQ(grid_terrain[12][13], TERRAIN_FLOOR) << c.terrain;
        // The wall flag is stored apart from the terrain number, so digging has to change both or
        // the new floor would still count as wall.
        EXPECT_FALSE(grid_flags[12][13] & GRID_WALL);
        EXPECT_TRUE(player.update & PU_UPDATE_FLOW);
    }
}

TEST_F(terrain_command_test, disarming_a_trap) {
    put(24);
    player.skill_dis = 500;
    command(do_cmd_disarm, 6);
    EXPECT_TRUE(said("を解除した。"));
    EXPECT_EQ(grid_terrain[12][13], TERRAIN_FLOOR);
    // The reward for this trap is 5, where picking a lock gave 1.
    EXPECT_EQ(player.exp, 5);

    // With a skill of 5 a failure always sets the trap off: never a retry.
    player.skill_dis = 5;
    // Up to 60 traps go off in a row below, so the player needs hit points enough to outlast them.
    player.mhp = player.chp = 30000;
    Rand_start_normal(5);
    for (int i = 0; i < 60; ++i) {
        // A successful attempt turns the trap into floor, so it is laid again on every pass.
        put(17);
        command(do_cmd_disarm, 6);
        EXPECT_FALSE(said("の解除に失敗した。"));
    }
    EXPECT_TRUE(said("を作動させてしまった！"));
    EXPECT_EQ(player.px, 12);  // setting it off does not move the player
}

TEST_F(terrain_command_test, easy_open_picks_the_only_door_and_alter_acts_by_terrain) {
    set_option(OPT_easy_open, true);
    set_terrain(11, 11, TERRAIN_CLOSED_DOOR);
    grid_flags[11][11] |= GRID_MEMO;
    command(do_cmd_open, 0);
    EXPECT_EQ(grid_terrain[11][11], TERRAIN_OPEN_DOOR);
    // The command was given no direction. It found the one door next to the player and filled in
    // 7, one row up and one column left of (12, 12).
    EXPECT_EQ(player.command_dir, 7);

    put(TERRAIN_CLOSED_DOOR);
    command(do_cmd_alter, 6);
    EXPECT_EQ(grid_terrain[12][13], TERRAIN_OPEN_DOOR);

    // Altering bare floor still takes a whole turn, unlike the refusals in the first test, which
    // are free.
    put(TERRAIN_FLOOR);
    command(do_cmd_alter, 6);
    EXPECT_TRUE(said("おっと..."));
    EXPECT_EQ(player.energy_use, 100);
}

TEST_F(terrain_command_test, a_monster_in_the_way_is_fought_and_ends_the_repeat) {
    // This call is here for the mark on the grid; the closed door it lays is replaced by an open
    // one on the next line.
    put(TERRAIN_CLOSED_DOOR);
    set_terrain(12, 13, TERRAIN_OPEN_DOOR);
    add_monster(12, 13, 1, true);
    player.command_arg = 10;
    command(do_cmd_close, 6);
    EXPECT_TRUE(said("モンスターが立ちふさがっている！"));
    EXPECT_EQ(grid_terrain[12][13], TERRAIN_OPEN_DOOR);
    // The count of 10 would otherwise leave nine more tries. Dropping it keeps the player from
    // attacking again and again without a new order, while the blow itself costs the turn.
    EXPECT_EQ(player.command_rep, 0);
    EXPECT_EQ(player.energy_use, 100);
}

TEST_F(terrain_command_test, jamming_needs_a_spike) {
    put(TERRAIN_CLOSED_DOOR);
    command(do_cmd_spike, 6);
    EXPECT_TRUE(said("くさびを持っていない！"));
    EXPECT_EQ(player.energy_use, 0);
}

TEST_F(terrain_command_test, bashing_breaks_doors_by_strength_against_the_lock) {
    player.stat_ind[A_STR] = 37;
    put(TERRAIN_CLOSED_DOOR);
    command(do_cmd_bash, 6);
    EXPECT_TRUE(said("ドアに体当たりをした！"));
    EXPECT_TRUE(said("ドアを壊した！"));
    // A bashed door may end up either open or broken, so both are accepted.
    int t = grid_terrain[12][13];
    EXPECT_TRUE(t == TERRAIN_OPEN_DOOR || t == TERRAIN_BROKEN_DOOR) << t;
    EXPECT_EQ(player.px, 12);

    // Strength worth 60 against the strongest jam: 1 in 100.
    Rand_start_normal(21);
    int broken = 0, stumbles = 0;
    for (int i = 0; i < 300; ++i) {
        player.stat_ind[A_STR] = 19;
        player.stat_ind[A_DEX] = 0;
        // Paralysis is cleared on each pass so that a stumble is counted only for the try that
        // caused it.
        player.paralyzed = 0;
        put(TERRAIN_JAMMED_DOOR_LAST);
        command(do_cmd_bash, 6);
        broken += grid_terrain[12][13] != TERRAIN_JAMMED_DOOR_LAST;
        stumbles += player.paralyzed > 0;
    }
    // At 1 in 100, about 3 of the 300 tries succeed; the limit of 12 leaves room for chance.
    EXPECT_LT(broken, 12);
    // About 297 tries fail, and 98 in 100 of those, some 291, should end in a stumble.
    EXPECT_GT(stumbles, 250);  // dexterity 3 and level 1 keep the balance 2 times in 100
    EXPECT_TRUE(said("体のバランスをくずしてしまった。"));

    put(TERRAIN_OPEN_DOOR);
    command(do_cmd_bash, 6);
    EXPECT_TRUE(said("そこには体当たりするものが見当たらない。"));
    EXPECT_EQ(player.energy_use, 0);
}

TEST_F(terrain_command_test, a_spike_jams_a_door_harder_each_time) {
    for (object_type &o : pack_items) o = object_type{};
    pack_items[0].k_idx = 3;
    pack_items[0].tval = TV_SPIKE;
    // One spike for each row of the table below.
    pack_items[0].number = 3;
    player.inven_cnt = 1;
    // A lock's strength carries over into the jam. Counting a plain closed door as 0 and the first
    // lock as 1, the closed door becomes jam 1, and the third lock, strength 3, becomes jam 4. The
    // strongest jam stays as it is, yet the spike and the turn are still spent.
    struct {
        int before, after;
    } cases[] = {
        {TERRAIN_CLOSED_DOOR, TERRAIN_JAMMED_DOOR_FIRST + 1},
        {TERRAIN_LOCKED_DOOR_FIRST + 2, TERRAIN_JAMMED_DOOR_FIRST + 4},
        {TERRAIN_JAMMED_DOOR_LAST, TERRAIN_JAMMED_DOOR_LAST},
    };
    for (const auto &c : cases) {
        put(c.before);
        command(do_cmd_spike, 6);
        EXPECT_EQ(grid_terrain[12][13], c.after) << c.before;
        EXPECT_EQ(player.energy_use, 100);
    }
    EXPECT_TRUE(said("ドアにくさびを打ち込んだ。"));
    EXPECT_EQ(pack_items[0].k_idx, 0);  // all three spikes used up
    // The pack is emptied again so that no spikes are left for a test that expects none, such as
    // jamming_needs_a_spike.
    for (object_type &o : pack_items) o = object_type{};
    player.inven_cnt = 0;
}
