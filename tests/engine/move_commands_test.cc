// Walking, bumping, stairs, shops, traps underfoot, searching, resting and the direction prompt.
#include "engine/move_commands.h"

#include <gtest/gtest.h>

#include "dungeon/cave.h"
#include "engine/move_fixture.h"
#include "foundation/random.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "term/message.h"
#include "term/options.h"
#include "term/repeat.h"

using walk_test = move_test;

// The step just taken counts as the first of the five, so command_rep is left at 4. In
// grid_monster the player is -1, and the grid left behind goes back to 0.
TEST_F(walk_test, a_step_moves_the_player_and_a_count_repeats_it) {
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    player.command_arg = 5;
    command(do_cmd_walk, 6);
    EXPECT_EQ(player.py, 12);
    EXPECT_EQ(player.px, 13);
    EXPECT_EQ(grid_monster[12][13], -1);
    EXPECT_EQ(grid_monster[12][12], 0);
    EXPECT_EQ(player.energy_use, 100);
    EXPECT_EQ(player.command_rep, 4);
    EXPECT_TRUE(player.update & PU_UPDATE_VIEW);
}

// Three tries at the same obstacle give three messages. Through the command while it is unknown,
// the player bumps into it, pays the turn and remembers it. move_player called directly then names
// it as known. The command itself refuses a known obstacle before any energy is spent.
TEST_F(walk_test, an_unknown_obstacle_is_felt_once_then_remembered) {
    struct {
        int terrain;
        const char *felt, *known, *refused;
    } cases[] = {
        {TERRAIN_GRANITE, "壁が行く手をはばんでいるようだ。", "壁が行く手をはばんでいる。", "行く手に壁がある！"},
        {TERRAIN_SECRET_DOOR, "壁が行く手をはばんでいるようだ。", "壁が行く手をはばんでいる。", "行く手に壁がある！"},
        {TERRAIN_RUBBLE, "岩石が行く手をはばんでいるようだ。", "岩石が行く手をはばんでいる。", "行く手に岩石がある！"},
        {TERRAIN_LOCKED_DOOR_FIRST, "ドアが行く手をはばんでいるようだ。", "ドアが行く手をはばんでいる。",
         "行く手にドアがある！"},
    };
    for (const auto &c : cases) {
        room(10, 10, 14, 20, true);
        place_player(12, 12);
        set_terrain(12, 13, c.terrain);
        // A remembered grid would be refused at once, and the first message would not appear.
        grid_flags[12][13] &= ~GRID_MEMO;

        command(do_cmd_walk, 6);
        EXPECT_TRUE(said(c.felt)) << c.terrain;
        EXPECT_EQ(player.energy_use, 100);  // the player did not know and tried
        EXPECT_TRUE(grid_flags[12][13] & GRID_MEMO);
        EXPECT_EQ(player.px, 12);

        move_player(6, false);
        EXPECT_TRUE(said(c.known)) << c.terrain;

        command(do_cmd_walk, 6);
        EXPECT_TRUE(said(c.refused)) << c.terrain;
        EXPECT_EQ(player.energy_use, 0);  // a known obstacle refuses the command
        // Granite and the secret door share their texts, so messages left over from one case would
        // satisfy the next.
        message_state_reset();
    }
}

TEST_F(walk_test, easy_alter_opens_a_known_door_by_walking_into_it) {
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    set_terrain(12, 13, TERRAIN_CLOSED_DOOR);
    // The door has to be remembered, as an unknown one is merely felt. Opening it costs the turn
    // and the player stays in place.
    remember(12, 13, 12, 13);
    set_option(OPT_easy_alter, true);
    command(do_cmd_walk, 6);
    EXPECT_EQ(grid_terrain[12][13], TERRAIN_OPEN_DOOR);
    EXPECT_EQ(player.px, 12);
    EXPECT_EQ(player.energy_use, 100);
}

// The monster keeps its grid and the player stays put, but the turn is spent.
TEST_F(walk_test, a_monster_in_the_way_is_attacked_not_swapped) {
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    int m = add_monster(12, 13, 1, true);
    command(do_cmd_walk, 6);
    EXPECT_EQ(player.px, 12);
    EXPECT_EQ(grid_monster[12][13], m);
    EXPECT_EQ(player.energy_use, 100);
}

// The step itself succeeds, yet it is free, and '_' is queued in command_new as the next command
// to run.
TEST_F(walk_test, a_shop_entrance_costs_nothing_and_opens_the_store_next) {
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    set_terrain(12, 13, TERRAIN_SHOP_FIRST + 2);
    command(do_cmd_walk, 6);
    EXPECT_EQ(player.px, 13);
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_EQ(player.command_new, '_');

    // Cleared so that the second check sees what do_cmd_hold queues, not what is left from the
    // step.
    player.command_new = 0;
    command(do_cmd_hold, 0);
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_EQ(player.command_new, '_');
}

TEST_F(walk_test, a_hidden_trap_underfoot_shows_itself_and_goes_off) {
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    set_terrain(12, 13, TERRAIN_HIDDEN_TRAP);
    // Which trap appears is not settled here, so these protections keep down the side effects and
    // the checks accept the whole range of trap terrains.
    player.resist_blind = player.resist_confu = player.resist_pois = player.free_act = player.ffall = true;
    player.command_rep = 3;
    command(do_cmd_walk, 6);
    EXPECT_TRUE(said("トラップだ！"));
    int t = grid_terrain[12][13];
    EXPECT_GE(t, TERRAIN_TRAP_FIRST);
    EXPECT_LE(t, TERRAIN_TRAP_LAST);
    // A trap going off ends the repeat that was set to 3.
    EXPECT_EQ(player.command_rep, 0);
}

// Without the right stair under the player a command costs no time and leaves the level alone.
// Taking one changes depth by 1, spends the turn, sets leaving and asks for the opposite stair on
// arrival, so that there is a way back.
TEST_F(walk_test, stairs_change_depth_and_ask_for_the_matching_stair) {
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    player.depth = 5;

    command(do_cmd_go_up, 0);
    EXPECT_TRUE(said("ここには上り階段が見当たらない。"));
    command(do_cmd_go_down, 0);
    EXPECT_TRUE(said("ここには下り階段が見当たらない。"));
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_FALSE(player.leaving);

    set_terrain(12, 12, TERRAIN_UP_STAIR);
    // Ironman play refuses the way up even when standing on the stair.
    set_option(OPT_adult_ironman, true);
    command(do_cmd_go_up, 0);
    EXPECT_TRUE(said("何も起こらなかった。"));
    EXPECT_FALSE(player.leaving);
    set_option(OPT_adult_ironman, false);

    command(do_cmd_go_up, 0);
    EXPECT_EQ(player.depth, 4);
    EXPECT_TRUE(player.create_down_stair);
    EXPECT_FALSE(player.create_up_stair);
    EXPECT_TRUE(player.leaving);
    EXPECT_EQ(player.energy_use, 100);

    // A fresh player, because leaving is still set from the first trip and would let the second
    // one pass unproved.
    player = player_type{};
    place_player(12, 12);
    player.depth = 4;
    set_terrain(12, 12, TERRAIN_DOWN_STAIR);
    command(do_cmd_go_down, 0);
    EXPECT_EQ(player.depth, 5);
    EXPECT_TRUE(player.create_up_stair);
    EXPECT_TRUE(player.leaving);
    EXPECT_TRUE(said("階段を下りて新たなる迷宮へと足を踏み入れた。"));
}

// Searching reaches the eight neighbours. With a skill of 100 and a lit grid both finds are
// certain, while the trap at (14,14), two steps off, stays hidden.
TEST_F(walk_test, searching_finds_traps_and_secret_doors_around) {
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    set_terrain(11, 11, TERRAIN_HIDDEN_TRAP);
    set_terrain(12, 13, TERRAIN_SECRET_DOOR);
    set_terrain(14, 14, TERRAIN_HIDDEN_TRAP);  // two steps away
    grid_flags[12][12] |= GRID_SEEN;
    player.skill_srh = 100;
    player.command_arg = 3;
    command(do_cmd_search, 0);
    EXPECT_EQ(player.energy_use, 100);
    EXPECT_GE(grid_terrain[11][11], TERRAIN_TRAP_FIRST);
    EXPECT_GE(grid_terrain[12][13], TERRAIN_CLOSED_DOOR);
    // The secret door may turn into any door from closed to jammed, so a range is checked.
    EXPECT_LE(grid_terrain[12][13], TERRAIN_JAMMED_DOOR_LAST);
    EXPECT_EQ(grid_terrain[14][14], TERRAIN_HIDDEN_TRAP);
    EXPECT_TRUE(said("トラップを発見した。"));
    EXPECT_TRUE(said("隠しドアを発見した。"));
    EXPECT_EQ(player.command_rep, 0);  // each find disturbs

    player.blind = 1;  // blind: a tenth of the skill
    EXPECT_EQ(adjusted_skill(100), 10);
    // The penalties multiply: blindness takes 100 to 10, and confusion takes that to 1.
    player.confused = 1;
    EXPECT_EQ(adjusted_skill(100), 1);
    player.blind = player.confused = 0;
    grid_flags[12][12] &= ~GRID_SEEN;  // no light
    EXPECT_EQ(adjusted_skill(100), 10);
}

TEST_F(walk_test, search_mode_toggles_without_time) {
    command(do_cmd_toggle_search, 0);
    EXPECT_EQ(player.searching, 1);
    EXPECT_TRUE(player.redraw & PR_SPEED);
    EXPECT_TRUE(player.update & PU_BONUS);
    command(do_cmd_toggle_search, 0);
    EXPECT_EQ(player.searching, 0);
    EXPECT_EQ(player.energy_use, 0);
}

// Return alone takes the offered answer, stored as -2, and "*" is stored as -1. The prompt holds
// four characters, so "12345" is read as 1234. Zero, Escape and letters start no rest, and then
// neither the turn nor search mode is lost.
TEST_F(walk_test, resting_reads_its_answer) {
    struct {
        const char *typed;
        int resting;
    } cases[] = {
        {"\r", -2}, {"*\r", -1}, {"50\r", 50}, {"12345\r", 1234}, {"0\r", 0}, {"\033", 0}, {"x\r", 0},
    };
    for (const auto &c : cases) {
        player.resting = 0;
        player.searching = 1;
        key_terminal::later = c.typed;
        command(do_cmd_rest, 0);
        EXPECT_EQ(player.resting, c.resting) << c.typed;
        EXPECT_EQ(player.energy_use, c.resting ? 100 : 0) << c.typed;
        EXPECT_EQ(player.searching, c.resting ? 0 : 1) << c.typed;
    }
    // A count given with the command takes the place of the prompt. It is capped at 9999 and used
    // up, so the next command does not inherit it.
    player.command_arg = 20000;
    command(do_cmd_rest, 0);
    EXPECT_EQ(player.resting, 9999);
    EXPECT_EQ(player.command_arg, 0);
}

TEST_F(walk_test, the_direction_prompt_skips_bad_keys_and_escape_cancels) {
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    // The "x" is turned down with a message and the prompt goes on to read 3, which is down and
    // right: (12,12) to (13,13).
    key_terminal::later = "x3";
    command(do_cmd_walk, 0);
    EXPECT_EQ(player.py, 13);
    EXPECT_EQ(player.px, 13);
    EXPECT_EQ(player.command_dir, 3);
    EXPECT_TRUE(said("無効な方向です！"));

    key_terminal::later = "\033";
    command(do_cmd_walk, 0);
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_EQ(player.px, 13);

    // A repeated command takes its direction from the repeat buffer.
    repeat_count = repeat_position = 0;
    repeat_add(';');
    repeat_add(4);
    // Position 1 is just past the stored command, so the prompt takes the 4 from the buffer and
    // needs no key.
    repeat_position = 1;
    command(do_cmd_walk, 0);
    EXPECT_EQ(player.px, 12);
}

// Gold goes into the purse, 10 + 250 = 260, and leaves the pile, while the other object stays and
// is named.
TEST_F(walk_test, stepping_on_gold_takes_it_and_other_items_are_named) {
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    int gold = add_object(12, 13, 1);
    objects[gold].tval = TV_GOLD;
    objects[gold].pval = 250;
    objects[gold].number = 1;
    objects[gold].iy = 12;
    objects[gold].ix = 13;
    int other = add_object(12, 13, 2);
    objects[other].tval = TV_JUNK;
    objects[other].number = 1;
    player.au = 10;
    command(do_cmd_walk, 6);
    EXPECT_EQ(player.au, 260);
    EXPECT_TRUE(said(" $250 の価値がある"));
    EXPECT_EQ(grid_object[12][13], other);  // the gold is gone, the rest lies there
    EXPECT_TRUE(said("がある。"));

    // Two objects now lie here, and with easy_floor they are reported as one pile with its count.
    add_object(12, 13, 3);
    objects[grid_object[12][13]].number = 1;
    set_option(OPT_easy_floor, true);
    message_state_reset();
    command(do_cmd_hold, 0);
    EXPECT_TRUE(said("2個のアイテムの山がある。"));
}

TEST_F(walk_test, a_confused_player_stumbles_in_random_directions) {
    room(5, 5, 40, 60, true);
    // A fixed seed makes the 200 stumbles the same in each run, so the bounds below cannot fail by
    // chance.
    Rand_start_normal(9);
    int straight = 0;
    for (int i = 0; i < 200; ++i) {
        // Back to the same grid each time, so a straight step is the one that ends at (20,31).
        place_player(20, 30);
        player.confused = 10;
        command(do_cmd_walk, 6);
        EXPECT_EQ(player.energy_use, 100);
        straight += player.py == 20 && player.px == 31;
    }
    // A quarter keep their way, and an eighth of the rest land on it by chance.
    EXPECT_GT(straight, 40);
    // 1/4 plus 1/8 of the remaining 3/4 is 11/32, about 69 of 200, well between the two bounds.
    EXPECT_LT(straight, 100);
    EXPECT_TRUE(said("あなたは混乱している。"));
}

// The pack is global, so it is emptied before the test, to make slot 0 the one the item lands in,
// and again afterwards for the tests that follow.
TEST_F(walk_test, picking_up_carries_the_item_into_the_pack) {
    for (object_type &o : pack_items) o = object_type{};
    player.inven_cnt = 0;
    player.total_weight = 0;
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    int item = add_object(12, 12, 2);
    objects[item].tval = TV_JUNK;
    objects[item].number = 1;
    objects[item].weight = 10;
    objects[item].iy = 12;
    objects[item].ix = 12;

    command(do_cmd_hold, 0);  // holding does not pick up without always_pickup
    EXPECT_EQ(grid_object[12][12], item);
    EXPECT_TRUE(said("がある。"));

    // Picking up by command works without the option and costs a full turn; the item leaves the
    // floor and is listed under (a), the first slot.
    command(do_cmd_pickup, 0);
    EXPECT_EQ(player.energy_use, 100);
    EXPECT_EQ(grid_object[12][12], 0);
    EXPECT_EQ(pack_items[0].k_idx, 2);
    EXPECT_TRUE(said("を拾った。"));
    EXPECT_TRUE(said("(a)を持っている。"));
    for (object_type &o : pack_items) o = object_type{};
    player.inven_cnt = 0;
}
