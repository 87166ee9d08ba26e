// Putting monsters on a small level: single monsters and what they are born with, groups, escorts,
// new arrivals, summons and offspring.
#include <gtest/gtest.h>

#include "dungeon/cave.h"
#include "dungeon/generate.h"
#include "dungeon/sight.h"
#include "dungeon/view.h"
#include "engine/game_turn.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "monster/monster_fixture.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "term/options.h"

namespace {

// Places monsters in one lit room, or in short cuts through the rock below it, and checks where
// they land, what they are born with and what is refused. Most tests add races, place monsters,
// then read mon_list, grid_monster and the global counters. Slots fill from 1 in order of
// placement, so a slot number also tells when a monster arrived. Tests that draw a random race
// call build_alloc after adding their races, and expect_list_matches_grid checks that list, grid
// and mon_cnt agree.
struct placement : monster_test {
    void SetUp() override {
        monster_test::SetUp();
        room(10, 10, 30, 60, true);
        place_player(12, 12);
        compute_view();
    }
    // The slot of every live monster, checked against the grid.
    static void expect_list_matches_grid() {
        int live = 0;
        for (int i = 1; i < mon_max; ++i) {
            const monster_type &m = mon_list[i];
            // A slot with r_idx 0 holds no monster, so mon_max can run past the number alive;
            // mon_cnt must match only the live ones.
            if (!m.r_idx) continue;
            ++live;
            EXPECT_EQ(grid_monster[m.fy][m.fx], i);
        }
        EXPECT_EQ(live, mon_cnt);
    }
};

TEST_F(placement, a_new_monster_has_its_race_s_hit_points_sleep_and_speed) {
    int orc = add_race("オーク", 'o', 1, RF1_FORCE_SLEEP);
    race_table[orc].sleep = 10;
    int boss = add_race("頭目", 'o', 1, RF1_UNIQUE | RF1_FORCE_MAXHP | RF1_ATTR_MULTI);
    race_table[boss].speed = 120;
    int mite = add_race("ダニ", 'I', 1, 0, RF2_MULTIPLY);

    for (int i = 0; i < 20; ++i) ASSERT_TRUE(place_monster_aux(20, 15 + i, orc, true, false));
    for (int i = 1; i <= 20; ++i) {
        const monster_type &m = mon_list[i];
        // The race's sleep of 10 gives a fixed 20 plus a roll of 1 to 100, so the range is 21 to
        // 120.
        EXPECT_GE(m.csleep, 2 * 10 + 1);
        EXPECT_LE(m.csleep, 2 * 10 + 100);
        EXPECT_GE(m.maxhp, 2);
        EXPECT_LE(m.maxhp, 8);
        EXPECT_EQ(m.hp, m.maxhp);
        EXPECT_GE(m.mspeed, 109);  // spread of one energy step
        EXPECT_LE(m.mspeed, 111);
        EXPECT_LT(m.energy, 100);
        EXPECT_TRUE(m.mflag & MFLAG_NICE);
    }
    EXPECT_TRUE(repair_nice_pending);
    EXPECT_EQ(race_table[orc].cur_num, 20);

    ASSERT_TRUE(place_monster_aux(25, 15, boss, true, false));
    // The twenty orcs hold slots 1 to 20, so the boss is in 21 and the mite, placed next, in 22.
    const monster_type &b = mon_list[21];
    EXPECT_EQ(b.csleep, 0);  // the race does not sleep
    // RF1_FORCE_MAXHP gives the top of the range that the orcs rolled in, 2 to 8.
    EXPECT_EQ(b.maxhp, 8);
    EXPECT_EQ(b.mspeed, 120);
    EXPECT_TRUE(shimmer_pending);

    ASSERT_TRUE(place_monster_aux(25, 16, mite, false, false));
    EXPECT_EQ(breeder_count, 1);
    EXPECT_TRUE(mon_list[22].ml);  // in the lit room, in view
    expect_list_matches_grid();
}

TEST_F(placement, refused_grids_and_races) {
    int orc = add_race("オーク", 'o', 1);
    int lord = add_race("王", 'p', 1, RF1_UNIQUE);
    int deep = add_race("深淵の者", 'U', 5, RF1_FORCE_DEPTH);
    int nameless = add_race("名無し", 'x', 1);
    race_table[nameless].name = 0;
    // The lord does two jobs in the table below: his grid is a taken one, and while he lives a
    // second lord is refused.
    ASSERT_TRUE(place_monster_aux(20, 20, lord, false, false));
    set_terrain(20, 30, TERRAIN_GLYPH);
    set_terrain(20, 31, TERRAIN_CLOSED_DOOR);

    struct refusal {
        int y, x, r_idx;
    } const cases[] = {
        {20, 20, orc},       // taken by a monster
        {12, 12, orc},       // the player
        {20, 30, orc},       // glyph of warding
        {20, 31, orc},       // a wall grid
        {0, 0, orc},         // permanent rock at the edge
        {70, 20, orc},       // off the level
        {20, 40, 0},         // no race
        {20, 40, lord},      // the unique lives already
        {20, 40, deep},      // deeper than the player
        {20, 40, nameless},  // unused race
    };
    for (const refusal &c : cases) {
        // Each try also asks for a group, so a refused leader must bring no friends either:
        // mon_cnt stays at the one lord.
        EXPECT_FALSE(place_monster_aux(c.y, c.x, c.r_idx, false, true)) << c.y << "," << c.x << " race " << c.r_idx;
    }
    EXPECT_EQ(mon_cnt, 1);
    EXPECT_EQ(race_table[lord].cur_num, 1);
}

TEST_F(placement, out_of_depth_monsters_raise_the_rating_and_their_group_does_not) {
    int wolf = add_race("狼", 'C', 2, RF1_FRIENDS);
    int lord = add_race("王", 'p', 4, RF1_UNIQUE);
    player.depth = 1;
    set_option(OPT_cheat_hear, true);
    state_index = 0;
    // A fixed seed makes the size of the wolf group repeatable; the check below then makes sure it
    // has more than one member.
    Rand_start_normal(7);
    ASSERT_TRUE(place_monster_aux(20, 30, wolf, false, true));
    ASSERT_GT(count_on_grid(wolf), 1);
    // The wolf is one level too deep for depth 1 and adds 1. Its friends are just as deep but add
    // nothing.
    EXPECT_EQ(level_rating, 1);
    // rfind from position 0 can match only at the start, so text that follows the sentence is
    // accepted.
    EXPECT_EQ(last_message().rfind("深層のモンスター (狼)。", 0), 0u);  // said once for each
    ASSERT_TRUE(place_monster_aux(25, 50, lord, false, true));
    // A unique adds twice its excess depth: level 4 at depth 1 is 3 too deep, which adds 6 to the
    // wolf's 1 and makes 7.
    EXPECT_EQ(level_rating, 1 + 2 * 3);
    EXPECT_EQ(last_message(), "深層のユニーク・モンスター (王)。");
}

TEST_F(placement, friends_gather_breadth_first_around_the_first) {
    int rat = add_race("鼠", 'r', 10, RF1_FRIENDS);
    for (int depth : {10, 30, 1}) {
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            // Emptying the list makes the next leader slot 1 again, which the checks on slots 2
            // and 3 below depend on.
            wipe_mon_list();
            state_index = 0;
            Rand_start_normal(seed);
            player.depth = static_cast<int16_t>(depth);
            ASSERT_TRUE(place_monster_aux(20, 35, rat, false, true));
            int n = count_on_grid(rat);
            // Depth 10 is the rat's own level. Twenty levels deeper the limit rises to 25 and a
            // friend is certain; nine levels shallower it falls to 12 and the rat may be alone.
            int most = depth == 10 ? 13 : depth == 30 ? 25 : 12;
            int least = depth == 30 ? 2 : 1;
            EXPECT_GE(n, least) << depth;
            EXPECT_LE(n, most) << depth;
            if (n >= 2) {
                EXPECT_EQ(grid_monster[21][35], 2);  // south comes first
            }
            if (n >= 3) {
                EXPECT_EQ(grid_monster[19][35], 3);  // then north
            }
            // The leader and its eight neighbours make nine, so a group of up to nine must fit
            // within distance 1 before anyone stands farther out.
            if (n <= 9) {
                for (int i = 2; i <= n; ++i) EXPECT_LE(grid_distance(20, 35, mon_list[i].fy, mon_list[i].fx), 1);
            }
            EXPECT_EQ(race_table[rat].cur_num, n);
            expect_list_matches_grid();
        }
    }
}

TEST_F(placement, a_group_in_a_corridor_follows_the_corridor) {
    int rat = add_race("鼠", 'r', 1, RF1_FRIENDS);
    // A corridor one grid wide, so the group can spread only east and west.
    fill(40, 10, 40, 60, TERRAIN_FLOOR);
    player.depth = 30;  // as many friends as the depth allows
    ASSERT_TRUE(place_monster_aux(40, 30, rat, false, true));
    int n = count_on_grid(rat);
    EXPECT_GE(n, 2);
    for (int i = 1; i < mon_max; ++i) {
        EXPECT_EQ(mon_list[i].fy, 40);
        // An even spread puts about n / 2 rats on each side of the first; one more grid is allowed
        // for a lopsided one.
        EXPECT_LE(std::abs(mon_list[i].fx - 30), n / 2 + 1);
    }
}

TEST_F(placement, escorts_share_the_leader_s_symbol_and_are_no_deeper) {
    int chief = add_race("族長", 'k', 10, RF1_UNIQUE | RF1_ESCORT);
    int guard = add_race("衛兵", 'k', 6);
    int elder = add_race("長老", 'k', 12);
    int hero = add_race("英雄", 'k', 3, RF1_UNIQUE);
    int stranger = add_race("よそ者", 'p', 5);
    build_alloc();
    player.depth = 10;
    ASSERT_TRUE(place_monster_aux(20, 35, chief, false, true));
    int escorts = 0;
    // Slot 1 is the chief, so the escorts start at 2.
    for (int i = 2; i < mon_max; ++i) {
        const monster_type &m = mon_list[i];
        if (!m.r_idx) continue;
        ++escorts;
        EXPECT_EQ(m.r_idx, guard);
        EXPECT_LE(grid_distance(20, 35, m.fy, m.fx), 3);
    }
    EXPECT_GT(escorts, 10);
    // The elder at level 12 is deeper than the chief at 10, the hero is unique and the stranger
    // has another symbol, which leaves only the guard.
    EXPECT_EQ(race_table[elder].cur_num + race_table[hero].cur_num + race_table[stranger].cur_num, 0);
    EXPECT_EQ(race_filter_hook, nullptr);
    EXPECT_EQ(alloc_table[0].prob2, alloc_table[0].prob1);  // the table is left unfiltered

    wipe_mon_list();
    race_table[guard].level = 11;  // no race may escort the chief: the chief comes alone
    EXPECT_TRUE(place_monster_aux(20, 35, chief, false, true));
    EXPECT_EQ(mon_cnt, 1);
}

TEST_F(placement, new_arrivals_keep_away_from_the_player) {
    add_race("鼠", 'r', 1);
    build_alloc();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(alloc_monster(20, true));
    for (int i = 1; i < mon_max; ++i) {
        const monster_type &m = mon_list[i];
        EXPECT_GT(grid_distance(12, 12, m.fy, m.fx), 20);
        EXPECT_EQ(grid_terrain[m.fy][m.fx], TERRAIN_FLOOR);
    }
    expect_list_matches_grid();

    // The warning checked below is wanted as a message, so this option is turned on before the
    // failing call.
    set_option(OPT_cheat_hear, true);
    EXPECT_FALSE(alloc_monster(200, true));  // every floor grid is too near
    EXPECT_EQ(last_message(), "警告！新たなモンスターを配置できません。");
}

TEST_F(placement, summons_take_only_their_kind_and_never_stand_on_a_glyph) {
    add_race("蜘蛛", 'S', 5);
    add_race("大蜘蛛", 'S', 5, RF1_UNIQUE);
    add_race("鼠", 'r', 5);
    build_alloc();
    player.depth = 5;
    // Glyphs cover the five by five square round the summoning point, leaving no grid within two
    // to stand on.
    for (int y = 18; y <= 22; ++y) {
        for (int x = 33; x <= 37; ++x) set_terrain(y, x, TERRAIN_GLYPH);
    }
    EXPECT_FALSE(summon_specific(20, 35, 5, SUMMON_SPIDER));
    EXPECT_EQ(mon_cnt, 0);

    set_terrain(21, 36, TERRAIN_FLOOR);  // the one grid left: found within a few summons
    bool summoned = false;
    for (int i = 0; i < 10 && !summoned; ++i) {
        summoned = summon_specific(20, 35, 5, SUMMON_SPIDER);
        // A summon that fails must leave nothing in the list; one that succeeds brings a single
        // spider.
        EXPECT_EQ(mon_cnt, summoned ? 1 : 0);
    }
    ASSERT_TRUE(summoned);
    EXPECT_EQ(grid_monster[21][36], 1);
    EXPECT_EQ(mr_info[mon_list[1].r_idx].d_char, 'S');
    EXPECT_FALSE(mr_info[mon_list[1].r_idx].flags1 & RF1_UNIQUE);
    EXPECT_EQ(mon_list[1].csleep, 0);

    // A second free grid is opened so that the two refusals below come from the kind asked for and
    // not from a lack of room.
    set_terrain(21, 34, TERRAIN_FLOOR);
    EXPECT_FALSE(summon_specific(20, 35, 5, SUMMON_HI_DRAGON));  // no race of the kind
    EXPECT_FALSE(summon_specific(20, 35, 5, 99));                // an unknown kind takes none
    EXPECT_EQ(race_filter_hook, nullptr);
}

TEST_F(placement, offspring_arrive_next_to_the_parent_awake) {
    int worm = add_race("芋虫", 'w', 1, 0, RF2_MULTIPLY);
    // The race does sleep, so the zero csleep of the young shows that breeding itself brings them
    // in awake.
    race_table[worm].sleep = 50;
    ASSERT_TRUE(place_monster_aux(20, 35, worm, false, false));
    ASSERT_TRUE(multiply_monster(1));
    EXPECT_EQ(grid_distance(20, 35, mon_list[2].fy, mon_list[2].fx), 1);
    EXPECT_EQ(mon_list[2].r_idx, worm);
    EXPECT_EQ(mon_list[2].csleep, 0);
    EXPECT_EQ(breeder_count, 2);

    fill(40, 40, 40, 40, TERRAIN_FLOOR);  // a cell in the rock
    ASSERT_TRUE(place_monster_aux(40, 40, worm, false, false));
    // Slot 3 is the worm in the cell, after the parent and its young. It has no free neighbour, so
    // breeding fails and the count stays at 3.
    EXPECT_FALSE(multiply_monster(3));
    EXPECT_EQ(breeder_count, 3);
}

}  // namespace
