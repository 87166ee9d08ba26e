// The monster list's slots: taking and freeing them, what a deletion undoes, compaction that keeps
// the right monsters and every reference to a moved one, and wiping the level.
#include <gtest/gtest.h>

#include "data/game_state.h"
#include "dungeon/cave.h"
#include "monster/monster.h"
#include "monster/monster_fixture.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "player/player.h"

namespace {

// Fills a large room with monsters and checks that the monster list, the grid, the race counts,
// the hoards and the player's target stay in step when monsters are deleted, moved or wiped. put()
// places a monster through the game's own code and give() hangs objects on it by hand.
// expect_consistent() then follows the links both ways: from list to grid, and from each hoard
// back to its holder. Slots are handed out in order from 1, and several tests rely on this.
struct monster_list : monster_test {
    void SetUp() override {
        monster_test::SetUp();
        room(5, 5, 40, 150, true);
        place_player(6, 6);
    }
    // A monster of the race at the grid, its distance stored as given.
    int put(int y, int x, int r_idx, int distance = 50) {
        EXPECT_TRUE(place_monster_aux(y, x, r_idx, false, false));
        int m = grid_monster[y][x];
        // Overwrites the real distance, so a test can make a monster count as near or far for
        // compaction wherever it stands.
        mon_list[m].cdis = static_cast<uint8_t>(distance);
        return m;
    }
    // Gives the monster an object chain of n objects.
    void give(int m_idx, int n) {
        for (int i = 0; i < n; ++i) {
            int o = o_max++;
            objects[o] = object_type{};
            objects[o].k_idx = 1;
            objects[o].held_m_idx = static_cast<int16_t>(m_idx);
            // Each new object goes to the head of the chain, so the last one given comes first.
            objects[o].next_o_idx = mon_list[m_idx].hold_o_idx;
            mon_list[m_idx].hold_o_idx = static_cast<int16_t>(o);
            ++o_cnt;
        }
    }
    static void expect_consistent() {
        int live = 0;
        for (int i = 1; i < mon_max; ++i) {
            const monster_type &m = mon_list[i];
            if (!m.r_idx) continue;
            ++live;
            EXPECT_EQ(grid_monster[m.fy][m.fx], i);
            for (int o = m.hold_o_idx; o; o = o_list[o].next_o_idx) EXPECT_EQ(o_list[o].held_m_idx, i);
        }
        // Freed slots, with r_idx 0, may lie between live ones, so mon_cnt has to match the live
        // slots and not mon_max.
        EXPECT_EQ(live, mon_cnt);
    }
};

TEST_F(monster_list, deleting_undoes_the_monster_and_its_hoard) {
    int worm = add_race("芋虫", 'w', 1, 0, RF2_MULTIPLY);
    int m = put(10, 10, worm);
    int other = put(10, 12, worm);
    give(m, 2);
    // Target and health bar both point at the victim; left alone, they would later show whichever
    // monster got its slot.
    player.target_who = static_cast<int16_t>(m);
    player.target_set = 1;
    player.health_who = static_cast<int16_t>(m);
    o_cnt = 2;

    delete_monster(10, 10);
    EXPECT_EQ(grid_monster[10][10], 0);
    EXPECT_EQ(mon_list[m].r_idx, 0);
    // One worm of two is left, in the race count and among the breeders alike.
    EXPECT_EQ(race_table[worm].cur_num, 1);
    EXPECT_EQ(breeder_count, 1);
    EXPECT_EQ(mon_cnt, 1);
    EXPECT_EQ(player.target_who, 0);
    EXPECT_EQ(player.target_set, 0);
    EXPECT_EQ(player.health_who, 0);
    EXPECT_EQ(objects[1].k_idx, 0);
    EXPECT_EQ(objects[2].k_idx, 0);
    EXPECT_EQ(o_cnt, 0);

    delete_monster(6, 6);    // the player's grid
    delete_monster(-1, 500);  // off the level
    delete_monster(10, 10);  // empty now
    EXPECT_EQ(mon_cnt, 1);
    EXPECT_EQ(mon_list[other].r_idx, worm);

    EXPECT_EQ(mon_pop(), other + 1);  // a fresh slot while the list has room; freed ones wait for a full list
}

TEST_F(monster_list, a_carried_object_joins_a_like_one_or_heads_the_hoard) {
    int rat = add_race("鼠", 'r', 1);
    int m = put(10, 10, rat);
    object_type potion{};
    potion.k_idx = 1;
    potion.tval = TV_POTION;
    potion.number = 2;
    // The mark and position belong to an object on the floor. They are set here so that the checks
    // below can tell that carrying clears them.
    potion.marked = 1;
    potion.iy = 10;
    potion.ix = 10;
    object_type other = potion;
    other.k_idx = 2;

    int first = monster_carry(m, &potion);
    ASSERT_GT(first, 0);
    EXPECT_EQ(o_list[first].held_m_idx, m);
    EXPECT_EQ(o_list[first].marked, 0);
    EXPECT_EQ(o_list[first].iy, 0);
    EXPECT_EQ(grid_object[10][10], 0);
    // A like object joins the one already held and gives back its index: 2 + 2 potions make 4 in
    // one slot.
    EXPECT_EQ(monster_carry(m, &potion), first);
    EXPECT_EQ(o_list[first].number, 4);
    int second = monster_carry(m, &other);
    // A different kind can't join, so it becomes the new head and points on to the first.
    EXPECT_EQ(mon_list[m].hold_o_idx, second);
    EXPECT_EQ(o_list[second].next_o_idx, first);

    delete_monster_idx(m);
    EXPECT_EQ(o_list[first].k_idx, 0);
    EXPECT_EQ(o_list[second].k_idx, 0);
    EXPECT_EQ(o_cnt, 0);
}

TEST_F(monster_list, a_full_list_hands_out_freed_slots_then_refuses) {
    int rat = add_race("鼠", 'r', 1);
    // Takes slots 1 to 95, the whole table of 96 without slot 0, along row 10 from column 11 to
    // 105.
    for (int i = 1; i < MAX_MONSTERS; ++i) put(10 + i / 100, 10 + i % 100, rat);
    EXPECT_EQ(mon_max, MAX_MONSTERS);
    delete_monster_idx(7);
    ASSERT_EQ(mon_pop(), 7);
    // mon_pop only hands out the number. With r_idx still 0 the slot would count as free and be
    // given out a second time.
    mon_list[7].r_idx = static_cast<int16_t>(rat);  // as the caller fills it
    level_exists = true;
    EXPECT_EQ(mon_pop(), 0);
    level_exists = false;
    EXPECT_EQ(last_message(), "モンスターが多すぎる！");
    EXPECT_FALSE(place_monster_aux(30, 30, rat, false, false));
}

TEST_F(monster_list, compaction_spares_questors_and_near_monsters_and_closes_the_gaps) {
    int rat = add_race("鼠", 'r', 1);
    int guardian = add_race("番人", 'G', 1, RF1_QUESTOR);
    int keeper = add_race("門番", 'K', 1, RF1_QUESTOR);
    int lord = add_race("王", 'p', 1, RF1_UNIQUE);
    // Slots by order of placing: lord 1, near rat 2, far rats 3 to 22, questors 23 and 24.
    // Deleting ten rats frees slots 3 to 12.
    put(30, 14, lord, 60);
    int near = put(20, 7, rat, 2);
    for (int i = 0; i < 20; ++i) put(20, 20 + i, rat, 60);
    int q1 = put(30, 10, guardian, 60);
    int q2 = put(30, 12, keeper, 60);
    give(q1, 2);
    for (int i = 0; i < 10; ++i) delete_monster(20, 20 + i);  // gaps below the questors
    player.target_who = static_cast<int16_t>(q1);
    player.health_who = static_cast<int16_t>(q2);

    compact_monsters(5);
    // The near rat, ten far rats and three special monsters make 14; five fewer is 9.
    EXPECT_LE(mon_cnt, 1 + 10 - 5 + 3);  // the pass that reaches five runs to its end
    EXPECT_GE(mon_cnt, 1 + 3);
    EXPECT_EQ(race_table[lord].cur_num, 1);  // ninety-nine saves in a hundred
    // No gaps are left. With at most nine alive, mon_max is at most 10, so the questors from slots
    // 23 and 24 must have moved, and target, health bar and hoard with them.
    EXPECT_EQ(mon_max, mon_cnt + 1);
    expect_consistent();
    int q1_now = grid_monster[30][10], q2_now = grid_monster[30][12];
    ASSERT_GT(q1_now, 0);
    ASSERT_GT(q2_now, 0);
    EXPECT_EQ(mon_list[q1_now].r_idx, guardian);
    EXPECT_EQ(player.target_who, q1_now);
    EXPECT_EQ(player.health_who, q2_now);
    EXPECT_EQ(grid_monster[20][7], near);  // in the lowest slot: never moved, never eligible this early
    EXPECT_EQ(last_message(), "モンスター情報を圧縮しています...");
}

TEST_F(monster_list, compaction_ends_when_too_few_monsters_are_left) {
    int rat = add_race("鼠", 'r', 1);
    for (int i = 0; i < 3; ++i) put(20, 20 + i, rat);
    // Ten are asked for and three exist: the passes must stop once the list is empty and not go on
    // looking for more.
    compact_monsters(10);
    EXPECT_EQ(mon_cnt, 0);
    EXPECT_EQ(mon_max, 1);
    compact_monsters(10);
    // Neither a repeated call nor one asking for 0 may disturb an empty list.
    compact_monsters(0);
    EXPECT_EQ(mon_max, 1);
}

TEST_F(monster_list, wiping_leaves_an_empty_level) {
    int worm = add_race("芋虫", 'w', 1, 0, RF2_MULTIPLY);
    int lord = add_race("王", 'p', 1, RF1_UNIQUE);
    put(10, 10, worm);
    put(10, 11, lord);
    // Slot 2 is the lord and slot 1 the worm, so both references would point at wiped monsters.
    player.target_who = 2;
    player.health_who = 1;
    wipe_mon_list();
    EXPECT_EQ(mon_max, 1);
    EXPECT_EQ(mon_cnt, 0);
    EXPECT_EQ(breeder_count, 0);
    EXPECT_EQ(race_table[worm].cur_num, 0);
    EXPECT_EQ(race_table[lord].cur_num, 0);
    EXPECT_EQ(grid_monster[10][10], 0);
    EXPECT_EQ(grid_monster[10][11], 0);
    // Wiping takes only monsters off the grid; the player's mark stays.
    EXPECT_EQ(grid_monster[6][6], -1);
    EXPECT_EQ(player.target_who, 0);
    EXPECT_EQ(player.health_who, 0);
    EXPECT_TRUE(place_monster_aux(10, 11, lord, false, false));  // the unique may come back
}

TEST_F(monster_list, swapping_moves_monsters_and_the_player) {
    int rat = add_race("鼠", 'r', 1);
    int m = put(10, 10, rat);
    // Cleared first, so that the flag found below can only come from the swap.
    player.update = 0;
    monster_swap(10, 10, 6, 6);
    EXPECT_EQ(grid_monster[6][6], m);
    EXPECT_EQ(grid_monster[10][10], -1);
    EXPECT_EQ(mon_list[m].fy, 6);
    EXPECT_EQ(player.py, 10);
    EXPECT_EQ(player.px, 10);
    EXPECT_TRUE(player.update & PU_DISTANCE);
    // Swapping with an empty grid is a plain move: the old grid must end up as 0.
    monster_swap(6, 6, 6, 7);
    EXPECT_EQ(grid_monster[6][7], m);
    EXPECT_EQ(grid_monster[6][6], 0);
}

}  // namespace
