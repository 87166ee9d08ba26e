// After each player action the game turn tidies the monsters' marks: no monster stays held back from
// casting, and a detected monster stays marked only while a detection of that turn shows it.
#include <gtest/gtest.h>

#include "engine/game_turn.h"
#include "monster/monster.h"
#include "monster/monster_fixture.h"
#include "monster/monster_list.h"
#include "player/player.h"

namespace {

struct turn_flags : monster_test {
    void SetUp() override {
        monster_test::SetUp();
        mon_list = monsters;  // the grid fixture's records, which add_monster fills
        test_limits.max_monsters = MONSTERS;
    }
};

TEST_F(turn_flags, an_action_clears_held_back_casters_and_stale_marks) {
    int rat = add_race("鼠", 'r', 1);
    room(10, 10, 20, 40, false);
    place_player(15, 12);
    int shown = add_monster(15, 30, rat, true);
    int stale = add_monster(16, 30, rat, true);
    int nice = add_monster(17, 30, rat, false);
    monsters[shown].mflag = MFLAG_MARK | MFLAG_SHOW;
    monsters[stale].mflag = MFLAG_MARK;
    monsters[nice].mflag = MFLAG_NICE;
    repair_nice_pending = repair_mark_pending = clear_show_pending = true;

    player.paralyzed = 10;  // the action takes its energy without a command
    player.energy = 100;
    take_player_turn();

    EXPECT_EQ(monsters[shown].mflag, MFLAG_MARK);  // kept for now; the show is over
    EXPECT_TRUE(monsters[shown].ml);
    EXPECT_EQ(monsters[stale].mflag, 0);
    EXPECT_FALSE(monsters[stale].ml);  // in the dark, out of sight once unmarked
    EXPECT_EQ(monsters[nice].mflag, 0);
    EXPECT_TRUE(repair_mark_pending);  // the kept mark is looked at again after the next action
    EXPECT_FALSE(repair_nice_pending);
    EXPECT_FALSE(clear_show_pending);

    take_player_turn();
    EXPECT_EQ(monsters[shown].mflag, 0);
    EXPECT_FALSE(monsters[shown].ml);
}

}  // namespace
