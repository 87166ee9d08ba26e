// The level's object list: records taken and freed, piles and hoards, compaction, and drops.
#include "object/object_list.h"

#include <gtest/gtest.h>

#include <string>

#include "data/game_state.h"
#include "dungeon/cave.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "object/object_fixture.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"
#include "term/recording_frontend.h"

namespace {

// Exercises the level's object list on a granite map with one floor room. Objects live in o_list
// records chained through next_o_idx, either from a grid or from a monster's hold_o_idx, and o_cnt
// counts the live ones. The tests add, remove, compact and drop objects, then call
// expect_links_whole to see that chains and counts still agree. SetUp runs the base first, since
// that points o_list at the fixture's array, and clears the messages so that message_text(0)
// belongs to the running test.
struct list_test : object_test {
    monster_type monsters[4]{};
    recording_term screen;

    void SetUp() override {
        object_test::SetUp();
        wipe_grid_arrays();
        for (int y = 0; y < DUNGEON_ROWS; ++y) {
            for (int x = 0; x < DUNGEON_COLS; ++x) set_terrain(y, x, TERRAIN_GRANITE);
        }
        floor(10, 10, 20, 30);
        // The player stands in rock far from the room, so drops there do not land underfoot until
        // a test moves the player.
        player.py = 40;
        player.px = 100;
        mon_list = monsters;
        // mon_max is one past the last monster, so monster 1 alone exists, ready to hold a hoard.
        mon_max = 2;
        level_exists = false;
        message_state_reset();
        set_option(OPT_auto_more, true);  // messages never wait for a key
        game_generated = true;            // messages reach the log
        Rand_start_normal(77);
    }
    void TearDown() override {
        wipe_grid_arrays();
        // The monsters die with the fixture, so the global must not keep pointing at them.
        mon_list = nullptr;
        mon_max = 1;
        level_exists = false;
        game_generated = false;
        message_state_reset();
        object_test::TearDown();
    }
    static void floor(int y1, int x1, int y2, int x2) {
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) set_terrain(y, x, TERRAIN_FLOOR);
        }
    }
    // A pile of count objects that never stack with each other (different to_h on unknown weapons).
    void pile(int y, int x, int count) {
        for (int i = 0; i < count; ++i) {
            object_type o = make(K_SWORD);
            o.to_h = static_cast<int16_t>(i);
            ASSERT_NE(floor_carry(y, x, &o), 0);
        }
    }
    static int pile_size(int y, int x) {
        int n = 0;
        for (object_type *o = first_floor_object(y, x); o; o = next_object_in_pile(o)) ++n;
        return n;
    }
    static int live_count() {
        int n = 0;
        for (int i = 1; i < o_max; ++i) n += o_list[i].k_idx != 0;
        return n;
    }
    // Every live object is reached exactly once from its grid or its monster.
    static void expect_links_whole() {
        // A live record missing from the chains makes reached too small, and one linked twice
        // makes it too large.
        int reached = 0;
        for (int y = 0; y < DUNGEON_ROWS; ++y) {
            for (int x = 0; x < DUNGEON_COLS; ++x) {
                for (int i = grid_object[y][x]; i; i = o_list[i].next_o_idx, ++reached) {
                    ASSERT_GT(o_list[i].k_idx, 0);
                    ASSERT_EQ(o_list[i].iy, y);
                    ASSERT_EQ(o_list[i].ix, x);
                }
            }
        }
        for (int m = 1; m < mon_max; ++m) {
            for (int i = mon_list[m].hold_o_idx; i; i = o_list[i].next_o_idx, ++reached) {
                ASSERT_EQ(o_list[i].held_m_idx, m);
            }
        }
        EXPECT_EQ(reached, live_count());
        EXPECT_EQ(o_cnt, live_count());
    }
    // Gives monster 1 a hoard of count objects.
    void hoard(int count) {
        for (int i = 0; i < count; ++i) {
            int16_t o_idx = o_pop();
            ASSERT_NE(o_idx, 0);
            // The assignment overwrites the whole record, so the holder and the link can be set
            // only after it.
            o_list[o_idx] = make(K_ARROW);
            o_list[o_idx].held_m_idx = 1;
            o_list[o_idx].next_o_idx = monsters[1].hold_o_idx;
            monsters[1].hold_o_idx = o_idx;
        }
    }
};

TEST_F(list_test, PopTakesTheEndThenFreedRecordsThenFails) {
    // Record 0 is not used, so a limit of 4 leaves three records to hand out.
    test_limits.max_objects = 4;
    EXPECT_EQ(o_pop(), 1);
    EXPECT_EQ(o_pop(), 2);
    EXPECT_EQ(o_pop(), 3);
    // A zero k_idx marks a free record, so the popped ones need a kind before o_pop can see them
    // as taken. Clearing record 2 and lowering o_cnt then imitates a deletion.
    for (int i = 1; i <= 3; ++i) o_list[i].k_idx = K_ARROW;
    o_list[2].k_idx = 0;
    --o_cnt;
    EXPECT_EQ(o_pop(), 2);
    o_list[2].k_idx = K_ARROW;
    EXPECT_EQ(o_cnt, 3);
    EXPECT_EQ(o_pop(), 0);
    EXPECT_EQ(messages_count(), 0);  // quiet while the level is being made
    level_exists = true;
    EXPECT_EQ(o_pop(), 0);
    EXPECT_EQ(std::string(message_text(0)), "アイテムが多すぎる！");
    EXPECT_EQ(o_cnt, 3);
}

TEST_F(list_test, FloorCarryStacksOrCapsThePile) {
    object_type arrows = make(K_ARROW, 5);
    int16_t first = floor_carry(12, 12, &arrows);
    ASSERT_NE(first, 0);
    EXPECT_EQ(o_list[first].iy, 12);
    EXPECT_EQ(o_list[first].ix, 12);
    EXPECT_EQ(floor_carry(12, 12, &arrows), first);  // absorbed
    EXPECT_EQ(o_list[first].number, 10);
    EXPECT_EQ(pile_size(12, 12), 1);

    pile(12, 12, 22);  // 23 separate objects
    object_type potion = make(K_CURE);
    int16_t last = floor_carry(12, 12, &potion);
    EXPECT_NE(last, 0);  // the 24th fits
    EXPECT_EQ(grid_object[12][12], last);  // newest first
    object_type other = make(K_WATER);
    EXPECT_EQ(floor_carry(12, 12, &other), 0);
    EXPECT_EQ(floor_carry(12, 12, &potion), last);  // stacking always fits
    EXPECT_EQ(pile_size(12, 12), 24);

    set_option(OPT_adult_no_stacking, true);
    // With no gaps in the list the next new record is o_max, so this shows that a fresh one was
    // taken.
    int16_t next = o_max;
    EXPECT_EQ(floor_carry(14, 14, &other), next);
    // Without stacking an occupied grid refuses a different object, though an equal one still
    // merges below.
    EXPECT_EQ(floor_carry(14, 14, &potion), 0);
    EXPECT_EQ(floor_carry(14, 14, &other), grid_object[14][14]);
    expect_links_whole();
}

TEST_F(list_test, DeletingFromPilesAndHoards) {
    pile(12, 12, 3);
    int top = grid_object[12][12];
    int middle = o_list[top].next_o_idx;
    int bottom = o_list[middle].next_o_idx;
    delete_object_idx(middle);
    EXPECT_EQ(o_list[top].next_o_idx, bottom);
    EXPECT_EQ(o_list[middle].k_idx, 0);
    delete_object_idx(top);
    EXPECT_EQ(grid_object[12][12], bottom);
    expect_links_whole();

    hoard(3);
    int held = monsters[1].hold_o_idx;
    // Taking out the head must move the monster's own link; the test frees the record by hand
    // afterwards.
    excise_object_idx(held);
    EXPECT_EQ(o_list[held].next_o_idx, 0);
    EXPECT_NE(monsters[1].hold_o_idx, held);
    EXPECT_EQ(o_list[held].k_idx, K_ARROW);  // unlinked, not freed
    o_list[held].k_idx = 0;
    --o_cnt;
    expect_links_whole();

    pile(15, 15, 4);
    delete_object(15, 15);
    EXPECT_EQ(grid_object[15][15], 0);
    delete_object(70, 300);  // outside the level: nothing happens
    expect_links_whole();
    // One sword remains of the first pile and two arrows of the hoard, while the pile of four is
    // gone.
    EXPECT_EQ(o_cnt, 3);
}

TEST_F(list_test, CompactionClosesGapsAndFreesFarObjectsFirst) {
    for (int x = 10; x <= 30; ++x) pile(10, x, 1);
    hoard(3);
    player.py = 20;
    player.px = 10;
    // 21 swords and 3 held arrows fill records 1 to 24. Removing 2, 5 and so on up to 23 takes
    // eight, one of them from the hoard, and leaves 16.
    for (int i = 2; i < o_max; i += 3) delete_object_idx(i);
    int live = o_cnt;
    // A size of 0 frees nothing and just closes the gaps, so o_max drops to 17.
    compact_objects(0);
    EXPECT_EQ(o_cnt, live);
    EXPECT_EQ(o_max, live + 1);
    expect_links_whole();

    compact_objects(5);
    EXPECT_LE(o_cnt, live - 5);
    EXPECT_EQ(o_max, o_cnt + 1);
    EXPECT_TRUE(player.redraw & PR_MAP);
    expect_links_whole();

    // Asking for more than there is empties the list instead of looping for ever.
    compact_objects(500);
    EXPECT_EQ(o_cnt, 0);
    EXPECT_EQ(o_max, 1);
}

TEST_F(list_test, WipeLetsUnknownArtifactsReturn) {
    object_type known = make(K_SWORD), unknown = make(K_SWORD);
    known.name1 = A_BLADE;
    known.ident = IDENT_KNOWN;
    unknown.name1 = A_QUOTED;
    // Both artifacts are marked as made, so a later 0 can come only from the wipe.
    artifacts[A_BLADE].cur_num = artifacts[A_QUOTED].cur_num = 1;
    floor_carry(12, 12, &known);
    floor_carry(13, 13, &unknown);
    hoard(2);
    level_exists = true;
    wipe_o_list();
    EXPECT_EQ(artifacts[A_QUOTED].cur_num, 1);  // a level in play keeps its artifacts made

    floor_carry(12, 12, &known);
    floor_carry(13, 13, &unknown);
    hoard(2);
    level_exists = false;
    // While the level is being made, the unknown artifact becomes available again but the known
    // one stays made.
    wipe_o_list();
    EXPECT_EQ(artifacts[A_BLADE].cur_num, 1);
    EXPECT_EQ(artifacts[A_QUOTED].cur_num, 0);
    EXPECT_EQ(grid_object[12][12], 0);
    EXPECT_EQ(monsters[1].hold_o_idx, 0);
    EXPECT_EQ(o_max, 1);
    EXPECT_EQ(o_cnt, 0);
}

TEST_F(list_test, DropNearBreaksScattersAndKeepsArtifacts) {
    object_type potion = make(K_CURE);
    drop_near(&potion, 100, 15, 15);
    EXPECT_EQ(std::string(message_text(0)), "琥珀色の薬は消えた。");
    EXPECT_EQ(o_cnt, 0);

    object_type blade = make(K_SWORD);
    blade.name1 = A_BLADE;
    drop_near(&blade, 100, 15, 15);  // artifacts never break
    // The broken potion left no record behind, so the blade gets record 1.
    EXPECT_EQ(grid_object[15][15], 1);

    // A full grid sends the drop to a neighbour.
    pile(12, 12, 23);
    // drop_near already passes over a grid with 23 objects, although floor_carry would accept a
    // 24th. The two arrows count as one object on the neighbouring grid.
    object_type arrows = make(K_ARROW, 2);
    drop_near(&arrows, 0, 12, 12);
    EXPECT_EQ(pile_size(12, 12), 23);
    EXPECT_EQ(pile_size(11, 12) + pile_size(13, 12) + pile_size(12, 11) + pile_size(12, 13), 1);
    expect_links_whole();

    // Under the player, a thrown object is announced.
    player.py = 18;
    player.px = 25;
    object_type ration = make(K_RATION);
    drop_near(&ration, 10, 18, 25);
    EXPECT_EQ(std::string(message_text(0)), "何かが足下に転がってきた。");
}

TEST_F(list_test, DropNearWithNoStackingNeedsAnEmptyGrid) {
    set_option(OPT_adult_no_stacking, true);
    // A strip of three floor grids in solid rock takes three drops, one per grid; the fourth finds
    // no empty grid and disappears.
    floor(40, 40, 40, 42);
    for (int i = 0; i < 3; ++i) {
        object_type o = make(K_SWORD);
        o.to_h = static_cast<int16_t>(i);
        drop_near(&o, 0, 40, 41);
    }
    EXPECT_EQ(pile_size(40, 40) + pile_size(40, 41) + pile_size(40, 42), 3);
    EXPECT_EQ(pile_size(40, 41), 1);
    object_type more = make(K_SWORD);
    more.to_h = 9;
    drop_near(&more, 0, 40, 41);
    EXPECT_EQ(std::string(message_text(0)), "ダガーは消えた。");
    EXPECT_EQ(o_cnt, 3);
}

TEST_F(list_test, ArtifactWithNoFloorNearLandsOnFloorElsewhere) {
    object_type blade = make(K_SWORD);
    blade.name1 = A_BLADE;
    artifacts[A_BLADE].cur_num = 1;
    drop_near(&blade, 0, 50, 150);  // solid rock all round
    int found = 0;
    for (int y = 10; y <= 20; ++y) {
        for (int x = 10; x <= 30; ++x) found += pile_size(y, x);
    }
    // The room is the only floor on the map, so the blade must turn up there, whereas the potion
    // below simply vanishes.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(artifacts[A_BLADE].cur_num, 1);

    object_type potion = make(K_CURE);
    drop_near(&potion, 0, 50, 150);
    EXPECT_EQ(std::string(message_text(0)), "琥珀色の薬は消えた。");
}

}  // namespace
