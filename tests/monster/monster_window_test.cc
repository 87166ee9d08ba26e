// The monster-list window and the lore helpers: the races in sight with their looks and numbers,
// what a probe reveals and what drops teach.
#include <gtest/gtest.h>

#include <string>

#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/monster_fixture.h"
#include "monster/monster_window.h"
#include "monster/race_flags.h"
#include "player/player.h"
#include "term/term.h"

namespace {

// Checks the rows of the monster-list window and the lore that probing and treasure drops leave
// behind. The fixture points mon_list at the grid fixture's records, so the monsters put adds are
// the ones the window and the lore helpers read. Each test adds its races first, then monsters of
// those races, then calls the code under test and reads the screen rows or lore_table back.
struct monster_window : monster_test {
    void SetUp() override {
        monster_test::SetUp();
        mon_list = monsters;  // the grid fixture's records, which add_monster fills
        test_limits.max_monsters = MONSTERS;
    }
    int put(int r_idx, bool visible) { return add_monster(10, mon_max + 10, r_idx, visible); }
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
    // empty string.
    static std::string row(int y) {
        std::string s = wanted_row(y);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
};

TEST_F(monster_window, one_row_per_race_in_sight_in_list_order) {
    int rat = add_race("鼠", 'r', 1);
    int guard = add_race("衛兵", 'p', 1);
    int ghost = add_race("幽霊", 'G', 1);
    race_table[guard].x_char = 'P';
    put(guard, true);
    put(rat, true);
    put(ghost, false);
    put(guard, true);
    put(rat, true);
    put(guard, true);
    // Written below the two rows the list needs, so an empty row 5 afterwards shows that old text
    // is cleared.
    Term_put_text_at(0, 5, -1, TERM_WHITE, "old text");
    display_monster_list();
    EXPECT_EQ(row(0), "衛兵 ('p')/('P'):[3]");
    EXPECT_EQ(row(1), "鼠 ('r')/('r'):[2]");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(5), "");
}

TEST_F(monster_window, probing_and_drops_teach_the_lore) {
    int dragon = add_race("竜", 'd', 30, RF1_DROP_GOOD | RF1_DROP_90 | RF1_MALE, RF2_SMART, RF3_DRAGON);
    race_table[dragon].flags4 = RF4_BR_FIRE;
    int m = put(dragon, true);
    lore_table[dragon].flags4 = RF4_BR_FIRE;
    lore_table[dragon].flags1 = RF1_UNIQUE;  // replaced, not added to

    player.monster_race_idx = static_cast<int16_t>(dragon);
    player.window = 0;
    lore_do_probe(m);
    EXPECT_EQ(lore_table[dragon].flags1, race_table[dragon].flags1);
    EXPECT_EQ(lore_table[dragon].flags2, RF2_SMART);
    EXPECT_EQ(lore_table[dragon].flags3, RF3_DRAGON);
    EXPECT_EQ(lore_table[dragon].flags4, RF4_BR_FIRE);
    EXPECT_TRUE(player.window & PW_MONSTER);

    lore_table[dragon] = monster_lore{};
    // Each count keeps its larger value: items 3 then 2 stay at 3, gold 1 then 4 becomes 4.
    lore_treasure(m, 3, 1);
    lore_treasure(m, 2, 4);
    EXPECT_EQ(lore_table[dragon].drop_item, 3);
    EXPECT_EQ(lore_table[dragon].drop_gold, 4);
    EXPECT_EQ(lore_table[dragon].flags1, RF1_DROP_GOOD);
}

}  // namespace
