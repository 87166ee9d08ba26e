// What the player sees or senses of a monster: sight in light, infravision, invisibility, telepathy,
// detection marks, and what the lore learns along the way.
#include <gtest/gtest.h>

#include "dungeon/cave.h"
#include "dungeon/view.h"
#include "monster/monster.h"
#include "monster/monster_fixture.h"
#include "monster/race_flags.h"
#include "player/player.h"
#include "term/options.h"

namespace {

struct visibility : monster_test {
    void SetUp() override {
        monster_test::SetUp();
        room(10, 10, 20, 40, true);   // lit
        room(30, 10, 40, 40, false);  // dark
        place_player(15, 12);
    }
    // A monster record in the given slot, not yet looked at.
    int at_slot(int m_idx, int y, int x, int r_idx) {
        if (mon_max <= m_idx) mon_max = static_cast<int16_t>(m_idx + 1);
        mon_table[m_idx] = monster_type{};
        mon_table[m_idx].r_idx = static_cast<int16_t>(r_idx);
        mon_table[m_idx].fy = static_cast<uint8_t>(y);
        mon_table[m_idx].fx = static_cast<uint8_t>(x);
        grid_monster[y][x] = static_cast<int16_t>(m_idx);
        return m_idx;
    }
};

TEST_F(visibility, telepathy_senses_minds_weird_ones_by_slot_and_empty_ones_never) {
    int weird = add_race("奇妙な者", 'e', 1, 0, RF2_WEIRD_MIND | RF2_SMART);
    int empty = add_race("虚ろな者", 'g', 1, 0, RF2_EMPTY_MIND);
    int dull = add_race("鈍い者", 'h', 1, 0, RF2_STUPID);
    place_player(35, 12);  // in the dark: only the mind shows
    player.telepathy = true;
    struct row {
        int slot, race;
        bool sensed;
    } const rows[] = {
        {5, weird, true}, {15, weird, true}, {14, weird, false}, {25, weird, true},
        {6, empty, false}, {7, dull, true},
    };
    int x = 14;
    for (const row &r : rows) {
        at_slot(r.slot, 35, x++, r.race);
        update_mon(r.slot, true);
        EXPECT_EQ(mon_list[r.slot].ml, r.sensed) << r.slot;
        EXPECT_FALSE(mon_list[r.slot].mflag & MFLAG_VIEW) << r.slot;
    }
    EXPECT_EQ(lore_table[weird].flags2, RF2_WEIRD_MIND | RF2_SMART);
    EXPECT_EQ(lore_table[empty].flags2, RF2_EMPTY_MIND);
    EXPECT_EQ(lore_table[dull].flags2, RF2_STUPID);
    EXPECT_EQ(lore_table[weird].sights, 3);

    at_slot(8, 35, 12 + SIGHT_RANGE + 1, dull);  // beyond the range of the mind too
    update_mon(8, true);
    EXPECT_FALSE(mon_list[8].ml);
}

TEST_F(visibility, sight_in_light_and_infravision_in_the_dark) {
    int plain = add_race("人影", 'p', 1);
    int ghost = add_race("幽霊", 'G', 1, 0, RF2_INVISIBLE);
    int snake = add_race("蛇", 'J', 1, 0, RF2_COLD_BLOOD);
    compute_view();
    at_slot(1, 15, 20, plain);
    at_slot(2, 15, 22, ghost);
    update_monsters(true);
    EXPECT_TRUE(mon_list[1].ml);
    EXPECT_TRUE(mon_list[1].mflag & MFLAG_VIEW);
    EXPECT_EQ(mon_list[1].cdis, 8);
    EXPECT_FALSE(mon_list[2].ml);
    EXPECT_EQ(lore_table[ghost].flags2, 0u);  // unseen: nothing learned

    player.see_inv = true;
    update_mon(2, false);
    EXPECT_TRUE(mon_list[2].ml);
    EXPECT_EQ(lore_table[ghost].flags2, RF2_INVISIBLE);

    player.blind = 1;
    update_monsters(false);
    EXPECT_FALSE(mon_list[1].ml);
    EXPECT_FALSE(mon_list[1].mflag & MFLAG_VIEW);
    EXPECT_EQ(lore_table[plain].sights, 1);
    player.blind = 0;

    // The dark room: the player stands in it and sees by heat alone.
    place_player(35, 12);
    compute_view();
    player.see_infra = 4;
    at_slot(3, 35, 15, plain);
    at_slot(4, 35, 14, snake);
    at_slot(5, 35, 20, plain);
    update_monsters(true);
    EXPECT_TRUE(mon_list[3].ml);
    EXPECT_FALSE(mon_list[4].ml);  // cold blood shows no heat
    EXPECT_FALSE(mon_list[5].ml);  // too far for infravision
    EXPECT_EQ(lore_table[snake].flags2, 0u);
}

TEST_F(visibility, a_detected_monster_counts_as_seen_until_the_mark_goes) {
    int plain = add_race("人影", 'p', 1);
    place_player(35, 12);
    compute_view();
    at_slot(1, 35, 30, plain);
    mon_list[1].mflag = MFLAG_MARK | MFLAG_SHOW;
    update_mon(1, true);
    EXPECT_TRUE(mon_list[1].ml);
    EXPECT_TRUE(player.window & PW_MONLIST);
    mon_list[1].mflag = 0;
    update_mon(1, false);
    EXPECT_FALSE(mon_list[1].ml);
}

TEST_F(visibility, coming_into_view_disturbs_by_the_options) {
    int plain = add_race("人影", 'p', 1);
    compute_view();
    player.resting = 5;
    at_slot(1, 15, 20, plain);
    update_mon(1, true);
    EXPECT_EQ(player.resting, 5);  // both options off
    mon_list[1].ml = false;
    mon_list[1].mflag = 0;
    set_option(OPT_disturb_near, true);
    update_mon(1, true);
    EXPECT_EQ(player.resting, 0);
}

}  // namespace
