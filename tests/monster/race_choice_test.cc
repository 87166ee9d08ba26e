// Drawing a race for a depth: town races stay in the town, uniques live once, forced depths hold,
// and now and then a race from deeper down.
#include <gtest/gtest.h>

#include <map>

#include "foundation/random.h"
#include "monster/monster_fixture.h"
#include "monster/place.h"
#include "monster/race_flags.h"

namespace {

struct race_choice : monster_test {
    // How often each race was drawn in n draws at the level.
    static std::map<int, int> draws(int level, int n) {
        std::map<int, int> seen;
        for (int i = 0; i < n; ++i) ++seen[get_mon_num(level)];
        return seen;
    }
};

TEST_F(race_choice, the_town_the_uniques_and_forced_depths) {
    int dog = add_race("野良犬", 'C', 0);
    int rat = add_race("鼠", 'r', 1);
    int lord = add_race("王", 'p', 2, RF1_UNIQUE);
    int deep = add_race("深淵の者", 'U', 3, RF1_FORCE_DEPTH);
    build_alloc();
    get_mon_num_prep();

    player.depth = 0;
    std::map<int, int> town = draws(0, 500);
    EXPECT_EQ(town.size(), 1u);
    EXPECT_EQ(town[dog], 500);  // no deeper race at level 0, ever

    player.depth = 2;
    std::map<int, int> two = draws(3, 2000);
    EXPECT_EQ(two.count(dog), 0u);   // no town race in the dungeon
    EXPECT_EQ(two.count(deep), 0u);  // deeper than the player
    EXPECT_GT(two[rat], 0);
    EXPECT_GT(two[lord], 0);

    race_table[lord].cur_num = 1;
    std::map<int, int> alive = draws(3, 2000);
    EXPECT_EQ(alive.count(lord), 0u);

    player.depth = 3;
    EXPECT_GT(draws(3, 2000)[deep], 0);
}

TEST_F(race_choice, deeper_races_come_seldom_and_the_filter_narrows_the_draw) {
    int near = add_race("近き者", 'a', 20);
    int deeper = add_race("深き者", 'b', 25);
    int deepest = add_race("最も深き者", 'c', 30);
    int beyond = add_race("彼方の者", 'd', 31);
    build_alloc();
    get_mon_num_prep();
    player.depth = 40;

    std::map<int, int> seen = draws(20, 10000);
    EXPECT_EQ(seen.count(0), 0u);
    EXPECT_EQ(seen.count(beyond), 0u);  // two raises of five at most
    EXPECT_GT(seen[deeper], 0);
    EXPECT_LT(seen[deeper], 10000 / 10);
    EXPECT_GT(seen[deepest], 0);
    EXPECT_LT(seen[deepest], seen[deeper]);
    EXPECT_GT(seen[near], 9000);

    race_filter_hook = [](int r_idx) { return mr_info[r_idx].d_char == 'b'; };
    get_mon_num_prep();
    EXPECT_EQ(get_mon_num(25), deeper);
    EXPECT_EQ(get_mon_num(5), 0);  // nothing the filter takes is that shallow
    race_filter_hook = nullptr;
    get_mon_num_prep();
}

TEST_F(race_choice, the_better_of_two_draws_leans_deep) {
    int low = add_race("浅き者", 'a', 1);
    int high = add_race("深き者", 'b', 10);
    build_alloc();
    get_mon_num_prep();
    player.depth = 10;
    std::map<int, int> seen = draws(10, 10000);
    // One draw alone gives each half; taking the deeper of a second draw 60 times in 100 gives about 65 in 100.
    EXPECT_GT(seen[high], 6000);
    EXPECT_LT(seen[high], 7000);
    EXPECT_EQ(seen[low] + seen[high], 10000);
}

}  // namespace
