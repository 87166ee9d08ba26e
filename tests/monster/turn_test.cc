// A monster's turn on a small level: who gets to act, waking by noise, where it steps, doors and walls,
// the monsters and objects in its way.
#include <gtest/gtest.h>

#include "dungeon/cave.h"
#include "dungeon/sight.h"
#include "monster/lore.h"
#include "monster/melee.h"
#include "monster/monster.h"
#include "monster/monster_fixture.h"
#include "monster/race_flags.h"
#include "monster/turn.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// The tests share one small level: a lit room over rows 10 to 30 and columns 10 to 60, a level 10
// player with 100 hit points at row 20, column 20, and a level 5 race. Tests place records with
// spawn, run single turns on them by index, and read the grids and records back.
struct monster_turn_test : monster_test {
    int rat = 0;

    void SetUp() override {
        monster_test::SetUp();
        rat = add_race("灰色鼠", 'r', 5);
        // This is the noticing range that the first test probes from both sides, with distances 20
        // and 21.
        race_table[rat].aaf = 20;
        room(10, 10, 30, 60, true);
        place_player(20, 20);
        player.lev = 10;
        player.mhp = player.chp = 100;
    }

    // An awake monster with 30 hit points, its distance to the player already known.
    int spawn(int y, int x, int r_idx) {
        // Each call takes the next index and spawn never reuses an old one. Some tests depend on
        // the exact number, since a monster's index affects how it flees and which side of the
        // player it goes for.
        int i = mon_max++;
        monster_type &m = mon_list[i];
        m = monster_type{};
        m.r_idx = static_cast<int16_t>(r_idx);
        m.fy = static_cast<uint8_t>(y);
        m.fx = static_cast<uint8_t>(x);
        m.hp = m.maxhp = 30;
        m.mspeed = 110;
        // The distance is taken from the player's grid at this moment, so the player must be
        // placed first. Tests that need another distance overwrite cdis afterwards.
        m.cdis = static_cast<uint8_t>(grid_distance(y, x, player.py, player.px));
        // The grid and the record must name each other. A test that removes a monster by hand
        // therefore clears this entry itself before it places another one in the same grid.
        grid_monster[y][x] = static_cast<int16_t>(i);
        // Counted by hand here so that the breeding tests can read a birth as a rise in mon_cnt.
        ++mon_cnt;
        return i;
    }

    // Compares whole texts over the entire message history, so a message from an earlier case
    // still counts as a match until the history is reset.
    static bool saw_message(const char *text) {
        for (int age = 0; age < messages_count(); ++age)
            if (std::string(message_text(age)) == text) return true;
        return false;
    }
};

TEST_F(monster_turn_test, only_monsters_that_notice_the_player_act_but_all_spend_energy) {
    // An aggravating player wakes whoever acts, so a cleared sleep counter shows who did.
    player.aggravate = true;
    set_option(OPT_flow_by_sound, true);
    // The player's grid carries stamp 7. A monster's grid with the same stamp has current sound
    // data, while stamp 6 is left over from an older flow, so only the "heard" case matches.
    flow_stamp[player.py][player.px] = 7;
    struct {
        const char *what;
        int energy, cdis;
        bool hurt, in_view, tracked, acts;
    } cases[] = {
        {"near enough", 150, 20, false, false, false, true},
        {"too far", 150, 21, false, false, false, false},
        {"too far but hurt", 150, 40, true, false, false, true},
        {"too far but in view", 150, 40, false, true, false, true},
        {"too far but heard", 150, 40, false, false, true, true},
        {"not enough energy", 99, 1, false, false, false, false},
    };
    for (const auto &c : cases) {
        int m_idx = spawn(25, 50, rat);
        monster_type &m = mon_list[m_idx];
        m.energy = static_cast<uint8_t>(c.energy);
        m.csleep = 100;
        // Replaces the real distance, so that every case can use the same grid and still be near
        // or far.
        m.cdis = static_cast<uint8_t>(c.cdis);
        if (c.hurt) m.hp = 10;
        // Written as a whole rather than added to, so a view flag set by one case does not carry
        // over to the next.
        grid_flags[25][50] = static_cast<uint8_t>(GRID_ROOM | (c.in_view ? GRID_VIEW : 0));
        flow_stamp[25][50] = c.tracked ? 7 : 6;
        // The cost is the same in all cases, which leaves the stamp as the only difference between
        // heard and not heard.
        flow_cost[25][50] = 5;
        process_monsters(100);
        EXPECT_EQ(m.csleep == 0, c.acts) << c.what;
        // Energy is paid even by a monster that does not notice the player: "too far" goes from
        // 150 to 50, just like "near enough". Below the threshold of 100 nothing is taken, so 99
        // stays 99.
        EXPECT_EQ(m.energy, c.energy >= 100 ? c.energy - 100 : c.energy) << c.what;
        // Frees the grid for the next case, and the zero race below empties the record, so that a
        // monster from an earlier case does not take part in the next one.
        grid_monster[25][50] = 0;
        m.r_idx = 0;
    }
}

TEST_F(monster_turn_test, a_sleeper_is_disturbed_by_a_hundred_over_its_distance_each_turn) {
    int m_idx = spawn(20, 30, rat);
    monster_type &m = mon_list[m_idx];
    m.ml = true;
    m.csleep = 50;  // 10 grids away: 10 a turn
    player.noise = 1 << 30;  // loud enough to be heard on every roll
    for (int turn = 1; turn <= 4; ++turn) {
        monster_turn(m_idx);
        // At 10 grids each disturbance takes 100 / 10 = 10, so the counter runs 40, 30, 20, 10.
        // The fifth turn, after the loop, brings it to 0 and wakes the monster.
        EXPECT_EQ(m.csleep, 50 - 10 * turn);
    }
    // The lore counts the four turns slept through under ignore. The turn that wakes the monster
    // goes to wake instead.
    EXPECT_EQ(lore_list[rat].ignore, 4);
    monster_turn(m_idx);
    EXPECT_EQ(m.csleep, 0);
    EXPECT_EQ(lore_list[rat].wake, 1);
    EXPECT_TRUE(saw_message("灰色鼠が目を覚ました。"));

    // A silent player is almost never heard: one roll in 1024.
    int quiet = spawn(20, 25, rat);
    mon_list[quiet].csleep = 50;
    player.noise = 0;
    for (int turn = 0; turn < 20; ++turn) monster_turn(quiet);
    // At 5 grids one disturbance would take 100 / 5 = 20 and leave 30, so a value of 45 or more
    // means that none happened in the twenty turns.
    EXPECT_GE(mon_list[quiet].csleep, 45);
}

// Directions are numbered as on a keypad: 8 is up, 2 down, 4 left, 6 right, and the odd ones are
// the diagonals. The player stands at row 20, column 20. From row 14, column 15 the way is 6 down
// and 5 right, so diagonal 3 comes first and then 2, along the longer side. With equal sides, as
// from 25, 25, the sideways step comes second.
TEST_F(monster_turn_test, directions_lead_towards_the_target_best_first) {
    struct {
        int y, x;
        int first, second;
    } cases[] = {
        {25, 20, 8, 7},  // straight below: up, then up-left
        {15, 20, 2, 1},  // straight above
        {20, 30, 4, 7},  // to the right: left
        {20, 10, 6, 9},  // to the left
        {25, 25, 7, 4},  // below right, as steep as wide
        {14, 15, 3, 2},  // above left, steeper
    };
    for (const auto &c : cases) {
        int m_idx = spawn(c.y, c.x, rat);
        int mm[5] = {};
        // A false result would mean that there is no move to try, so the array is read only after
        // this holds.
        ASSERT_TRUE(choose_moves(m_idx, mm));
        EXPECT_EQ(mm[0], c.first) << c.y << "," << c.x;
        EXPECT_EQ(mm[1], c.second) << c.y << "," << c.x;
        grid_monster[c.y][c.x] = 0;
    }
}

TEST_F(monster_turn_test, an_awake_monster_steps_closer_and_a_frightened_one_away) {
    int bold = spawn(20, 30, rat);
    monster_turn(bold);
    EXPECT_EQ(mon_list[bold].fx, 29);
    EXPECT_EQ(mon_list[bold].fy, 20);

    int scared = spawn(25, 20, rat);
    // The monster stands straight below the player, so running away means one row further down,
    // from 25 to 26.
    mon_list[scared].monfear = 100;
    monster_turn(scared);
    EXPECT_EQ(mon_list[scared].fy, 26);

    // Twenty-six grids away fear gives no reason to run.
    mon_list[scared].cdis = 26;
    // Only the distance is changed by hand and the monster is still frightened, so the two checks
    // pin the edge: fear counts at 25 grids and no longer at 26.
    EXPECT_FALSE(monster_should_flee(scared));
    mon_list[scared].cdis = 25;
    EXPECT_TRUE(monster_should_flee(scared));
}

TEST_F(monster_turn_test, fleeing_weighs_levels_and_hit_points) {
    int m_idx = spawn(20, 30, rat);  // index 1: no bonus from bit 3; level 5 counts as 30
    monster_type &m = mon_list[m_idx];
    // The monster is not frightened, so the answer comes from the comparison alone. Its level
    // counts as 30 against the player's: 34 is four above and makes it flee, 20 does not. At 30
    // against 30 the levels settle nothing and hit points decide, 30 of 30 against 1 of 30.
    struct {
        int p_lev, cdis, hp;
        bool flees;
    } cases[] = {
        {20, 10, 30, false},  // far stronger than the player
        {34, 10, 30, true},   // the player outclasses it by four levels
        {34, 5, 30, false},   // too close to turn tail
        {30, 10, 30, false},  // even and unhurt
        {30, 10, 1, true},    // even but nearly dead
    };
    // One record serves all cases, because asking whether it should flee does not run a turn.
    for (const auto &c : cases) {
        player.lev = static_cast<int16_t>(c.p_lev);
        m.cdis = static_cast<uint8_t>(c.cdis);
        m.hp = static_cast<int16_t>(c.hp);
        EXPECT_EQ(monster_should_flee(m_idx), c.flees) << c.p_lev << " " << c.cdis << " " << c.hp;
    }
}

TEST_F(monster_turn_test, sound_leads_a_monster_around_a_wall) {
    // A wall between them; the flow says the way round is through the gap at the top.
    fill(12, 25, 30, 25, TERRAIN_GRANITE);
    set_option(OPT_flow_by_sound, true);
    for (int y = 10; y <= 30; ++y)
        for (int x = 10; x <= 60; ++x) flow_stamp[y][x] = 3;
    flow_stamp[player.py][player.px] = 3;
    // The cost grows with the row: 20 where the monster stands, 19 one row up, 21 one row down.
    // The cheapest neighbours are therefore in row 19, whereas going straight for the player would
    // mean a step left, towards the wall.
    for (int y = 10; y <= 30; ++y)
        for (int x = 26; x <= 30; ++x) flow_cost[y][x] = static_cast<uint8_t>(10 + (y - 10));
    int m_idx = spawn(20, 27, rat);
    monster_turn(m_idx);
    EXPECT_EQ(mon_list[m_idx].fy, 19);  // up towards the gap, not into the wall
}

TEST_F(monster_turn_test, doors_open_break_or_hold_by_the_monsters_powers) {
    // Each case runs a single turn. Opening or unlocking uses up that turn, so the monster has not
    // moved although the door changed, and a locked door becomes merely closed. Bashing goes on
    // into the doorway in the same turn. Where strength matters, the hit points are set far apart,
    // 19 against 30000.
    struct {
        const char *what;
        int door;
        uint32_t flags2;
        int hp;
        int door_after;  // -1: open or broken
        bool moved;
        bool bashed;
    } cases[] = {
        {"opens a plain door", TERRAIN_CLOSED_DOOR, RF2_OPEN_DOOR, 30, TERRAIN_OPEN_DOOR, false, false},
        {"opens a secret door", TERRAIN_SECRET_DOOR, RF2_OPEN_DOOR, 30, TERRAIN_OPEN_DOOR, false, false},
        {"too weak to unlock", TERRAIN_LOCKED_DOOR_FIRST, RF2_OPEN_DOOR, 19, TERRAIN_LOCKED_DOOR_FIRST, false, false},
        {"unlocks", TERRAIN_LOCKED_DOOR_FIRST, RF2_OPEN_DOOR, 30000, TERRAIN_CLOSED_DOOR, false, false},
        {"too weak to bash", TERRAIN_CLOSED_DOOR, RF2_BASH_DOOR, 19, TERRAIN_CLOSED_DOOR, false, false},
        {"bashes in", TERRAIN_JAMMED_DOOR_FIRST, RF2_BASH_DOOR | RF2_OPEN_DOOR, 30000, -1, true, true},
        {"walks through", TERRAIN_CLOSED_DOOR, RF2_PASS_WALL, 30, TERRAIN_CLOSED_DOOR, true, false},
        {"eats through", TERRAIN_RUBBLE, RF2_KILL_WALL, 30, TERRAIN_FLOOR, true, false},
        {"stops", TERRAIN_CLOSED_DOOR, 0, 30, TERRAIN_CLOSED_DOOR, false, false},
    };
    for (const auto &c : cases) {
        // A corridor of one grid with the door in it, the monster to the right, the player beyond.
        fill(10, 10, 30, 60, TERRAIN_GRANITE);
        // With rock on both sides, the door is the only way towards the player, so no step around
        // it can hide the result.
        fill(20, 21, 20, 50, TERRAIN_FLOOR);
        set_terrain(20, 35, c.door);
        race_table[rat].flags2 = c.flags2;
        int m_idx = spawn(20, 36, rat);
        mon_list[m_idx].hp = mon_list[m_idx].maxhp = static_cast<int16_t>(c.hp);
        // Without this the bashing message of one case would still be found in the cases after it.
        message_state_reset();
        monster_turn(m_idx);
        int after = grid_terrain[20][35];
        // A bashed door may end up open or broken, so both are accepted.
        if (c.door_after < 0)
            EXPECT_TRUE(after == TERRAIN_OPEN_DOOR || after == TERRAIN_BROKEN_DOOR) << c.what;
        else
            EXPECT_EQ(after, c.door_after) << c.what;
        EXPECT_EQ(mon_list[m_idx].fx == 35, c.moved) << c.what;
        EXPECT_EQ(saw_message("ドアを叩き開ける音がした！"), c.bashed) << c.what;
        // Clears the grid where the monster is now, which is the door's grid if it went through
        // and its starting grid if not.
        grid_monster[mon_list[m_idx].fy][mon_list[m_idx].fx] = 0;
        mon_list[m_idx].r_idx = 0;
    }
}

TEST_F(monster_turn_test, stronger_monsters_push_past_or_trample_weaker_ones) {
    int ogre = add_race("岩喰い", 'O', 20);
    race_table[ogre].mexp = 100;
    race_table[rat].mexp = 1;
    // The one-grid corridor leaves no way around, so whoever stands to the left has to be pushed,
    // trampled or waited for.
    fill(10, 10, 30, 60, TERRAIN_GRANITE);
    fill(20, 21, 20, 50, TERRAIN_FLOOR);

    race_table[ogre].flags2 = RF2_MOVE_BODY;
    int pusher = spawn(20, 31, ogre);
    int pushed = spawn(20, 30, rat);
    monster_turn(pusher);
    EXPECT_EQ(mon_list[pusher].fx, 30);
    EXPECT_EQ(mon_list[pushed].fx, 31);  // swapped into the pusher's old grid

    race_table[ogre].flags2 = RF2_KILL_BODY;
    monster_turn(pusher);
    // The flag allows trampling, but the grid ahead is empty, so this is an ordinary step. It
    // brings the monster to column 29, next to where the victim is placed.
    EXPECT_EQ(mon_list[pusher].fx, 29);  // nothing in the way
    int victim = spawn(20, 28, rat);
    monster_turn(pusher);
    EXPECT_EQ(mon_list[pusher].fx, 28);
    // A trampled monster is gone from the list, which shows as race 0 in its record.
    EXPECT_EQ(mon_list[victim].r_idx, 0);

    // The weaker one can neither push nor trample the stronger.
    race_table[rat].flags2 = RF2_MOVE_BODY | RF2_KILL_BODY;
    int weak = spawn(20, 29, rat);
    // The rat now has both powers, so only the difference in strength can keep it at column 29.
    monster_turn(weak);
    EXPECT_EQ(mon_list[weak].fx, 29);
    EXPECT_EQ(mon_list[pusher].fx, 28);
    EXPECT_NE(mon_list[pusher].r_idx, 0);
}

TEST_F(monster_turn_test, breeders_multiply_alone_but_not_in_a_crowd_or_past_the_limit) {
    race_table[rat].flags2 = RF2_MULTIPLY | RF2_PASS_WALL;  // no step could stand in for a birth
    race_table[rat].flags1 = RF1_NEVER_MOVE;
    int lone = spawn(15, 50, rat);
    breeder_count = 1;
    int births = 0;
    // Breeding is a matter of chance, so turns are repeated until the first birth, with 400 as the
    // cap. Only the given index takes turns, so the young do not breed in turn.
    for (int turn = 0; turn < 400 && births == 0; ++turn) {
        int before = mon_cnt;
        monster_turn(lone);
        births += mon_cnt - before;
    }
    EXPECT_EQ(births, 1);

    // The three rats placed next touch this one, which makes four in the block of nine grids
    // around it.
    int crowd = spawn(25, 40, rat);
    spawn(25, 41, rat);
    spawn(24, 40, rat);
    spawn(26, 39, rat);
    // Read after the placements, because spawn raises the count too.
    int before = mon_cnt;
    for (int turn = 0; turn < 200; ++turn) monster_turn(crowd);
    EXPECT_EQ(mon_cnt, before);

    breeder_count = 100;
    // This one has free space around it, so only the breeder count can be what prevents a birth.
    int alone = spawn(12, 58, rat);
    before = mon_cnt;
    for (int turn = 0; turn < 200; ++turn) monster_turn(alone);
    EXPECT_EQ(mon_cnt, before);
}

TEST_F(monster_turn_test, a_birth_is_heard_only_when_the_breeder_is_seen) {
    race_table[rat].flags2 = RF2_MULTIPLY | RF2_PASS_WALL;
    race_table[rat].flags1 = RF1_NEVER_MOVE;
    breeder_count = 1;
    // The switch is global, so its old value is put back at the end for the tests that follow.
    bool saved_sound = sound_enabled;
    sound_enabled = true;
    const std::string multiply_sound = "sound " + std::to_string(MSG_MULTIPLY);
    for (bool seen : {true, false}) {
        // The two breeders stand ten rows apart, so the young of the first do not crowd the
        // second.
        int breeder = spawn(seen ? 15 : 25, 50, rat);
        mon_list[breeder].ml = seen;
        // Throws away the calls recorded so far, so that the second reading, after the birth,
        // covers only this breeder's turns.
        recording_take();
        int births = 0;
        for (int turn = 0; turn < 400 && births == 0; ++turn) {
            int before = mon_cnt;
            monster_turn(breeder);
            births += mon_cnt - before;
        }
        ASSERT_EQ(births, 1) << seen;
        bool heard = false;
        for (const std::string &call : recording_take()) heard = heard || call == multiply_sound;
        EXPECT_EQ(heard, seen);
    }
    sound_enabled = saved_sound;
}

TEST_F(monster_turn_test, a_monster_stepping_on_objects_takes_or_crushes_what_does_not_repel_it) {
    // The sword slays animals and the monster is one, which is what makes the object repel it. The
    // food has no such flag.
    race_table[rat].flags3 = RF3_ANIMAL;
    kinds[1].tval = TV_FOOD;
    kinds[2].tval = TV_SWORD;
    kinds[2].flags1 = TR1_SLAY_ANIMAL;
    kinds[3].tval = TV_GOLD;
    // An object that is neither left nor carried was destroyed, which is how "crushed" differs
    // from "taken".
    struct {
        const char *what;
        uint32_t flags2;
        int k_idx;
        bool left, carried;
    } cases[] = {
        {"taken", RF2_TAKE_ITEM, 1, false, true},
        {"repels a taker", RF2_TAKE_ITEM, 2, true, false},
        {"crushed", RF2_KILL_ITEM, 1, false, false},
        {"repels a crusher", RF2_KILL_ITEM, 2, true, false},
        {"gold is never touched", RF2_TAKE_ITEM | RF2_KILL_ITEM, 3, true, false},
        {"ignored", 0, 1, true, false},
    };
    for (const auto &c : cases) {
        race_table[rat].flags2 = c.flags2;
        int m_idx = spawn(20, 30, rat);
        int o_idx = add_object(20, 29, c.k_idx);
        // The turn works on o_list, so the fixture's object is copied there and the fields that
        // matter are filled in by hand.
        o_list[o_idx] = objects[o_idx];
        o_list[o_idx].tval = kinds[c.k_idx].tval;
        o_list[o_idx].number = 1;
        o_list[o_idx].iy = 20;
        o_list[o_idx].ix = 29;
        o_cnt = 1;
        monster_turn(m_idx);
        // The monster enters the grid in every case, even when the object repels it: repelling
        // protects the object and does not block the step.
        ASSERT_EQ(mon_list[m_idx].fx, 29) << c.what;
        EXPECT_EQ(grid_object[20][29] != 0, c.left) << c.what;
        EXPECT_EQ(mon_list[m_idx].hold_o_idx != 0, c.carried) << c.what;
        // Cleared by hand, since in some cases the object is still lying there and would otherwise
        // be found by the next case.
        grid_object[20][29] = 0;
        grid_monster[20][29] = 0;
        mon_list[m_idx].r_idx = 0;
        mon_list[m_idx].hold_o_idx = 0;
    }
}

TEST_F(monster_turn_test, a_glyph_holds_back_all_but_the_mightiest) {
    fill(10, 10, 30, 60, TERRAIN_GRANITE);
    fill(20, 21, 20, 50, TERRAIN_FLOOR);
    set_terrain(20, 29, TERRAIN_GLYPH);
    grid_flags[20][29] |= GRID_MEMO;
    int weak = spawn(20, 30, rat);
    for (int turn = 0; turn < 50; ++turn) monster_turn(weak);
    EXPECT_EQ(mon_list[weak].fx, 30);
    EXPECT_EQ(grid_terrain[20][29], TERRAIN_GLYPH);

    int mighty = add_race("山崩し", 'P', 200);
    grid_monster[mon_list[weak].fy][mon_list[weak].fx] = 0;
    mon_list[weak].r_idx = 0;
    int strong = spawn(20, 30, mighty);
    // Stops as soon as the glyph is gone. Breaking it may take several tries, and at level 200
    // twenty are allowed for.
    for (int turn = 0; turn < 20 && grid_terrain[20][29] == TERRAIN_GLYPH; ++turn) monster_turn(strong);
    EXPECT_EQ(grid_terrain[20][29], TERRAIN_FLOOR);
    EXPECT_TRUE(saw_message("守りのルーンが壊れた！"));
}

TEST_F(monster_turn_test, a_confused_monster_tries_random_steps_and_a_stunned_one_stands) {
    int m_idx = spawn(20, 30, rat);
    monster_type &m = mon_list[m_idx];
    m.confused = 200;
    int towards = 0;
    for (int turn = 0; turn < 40; ++turn) {
        int before = grid_distance(m.fy, m.fx, player.py, player.px);
        monster_turn(m_idx);
        // Counts the turns that end nearer to the player. Random steps sometimes do so too, hence
        // a bound of 30 out of 40 rather than none.
        if (grid_distance(m.fy, m.fx, player.py, player.px) < before) ++towards;
    }
    EXPECT_LT(towards, 30);  // an unconfused one would close in every turn
    EXPECT_LT(m.confused, 200);

    int dazed = spawn(25, 40, rat);
    mon_list[dazed].stunned = 100;
    monster_turn(dazed);
    EXPECT_EQ(mon_list[dazed].fy, 25);
    EXPECT_EQ(mon_list[dazed].fx, 40);
    // The stunned monster loses its turn, and the counter goes down by one, from 100 to 99.
    EXPECT_EQ(mon_list[dazed].stunned, 99);
}

TEST_F(monster_turn_test, a_clever_pack_member_next_to_the_player_may_take_a_free_side_instead) {
    set_option(OPT_smart_packs, true);
    race_table[rat].flags1 = RF1_FRIENDS;
    race_table[rat].blow[0] = {RBM_HIT, RBE_HURT, 5, 1};
    // Index 1 looks first at the grid below the player, where it stands: it attacks.
    int below = spawn(21, 20, rat);
    // The side a pack member prefers follows from its index, so the test is only meaningful if
    // this is monster 1.
    ASSERT_EQ(below, 1);
    monster_turn(below);
    EXPECT_EQ(mon_list[below].fy, 21);
    EXPECT_EQ(mon_list[below].fx, 20);
    EXPECT_LT(player.chp, player.mhp);

    // Index 2 looks first at the grid right of the player, which is free: it goes there.
    player.chp = player.mhp;
    // Placed diagonally below the player, where it could attack at once. The grid right of the
    // player is one step up, so the choice of side shows within a single turn.
    int other = spawn(21, 21, rat);
    ASSERT_EQ(other, 2);
    monster_turn(other);
    EXPECT_EQ(player.chp, player.mhp);
    EXPECT_EQ(mon_list[other].fy, 20);
    EXPECT_EQ(mon_list[other].fx, 21);
}

}  // namespace
