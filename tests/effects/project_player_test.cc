// The player under a projection: each element's damage against single and double resistance, the
// conditions it brings, what a blind player feels, and the killer's name on death.
#include <gtest/gtest.h>

#include <string>

#include "dungeon/cave.h"
#include "effects/effects_fixture.h"
#include "effects/project.h"
#include "effects/project_effects.h"
#include "object/object_constants.h"
#include "term/message.h"
#include "term/term.h"

namespace {

// Well above the largest single blow tested here, 1600 after the cap, so that a hit can be
// measured in full without killing the player.
constexpr int HP = 5000;

struct project_player_test : effects_test {
    int caster = 0;
    void SetUp() override {
        effects_test::SetUp();
        int r = add_race("試験獣", 'Z', 10);
        caster = monster_at(30, 35, r, 100);
        term_list[0]->map_row_offset = 20;  // the caster on the main map, so named plainly
    }
    // A fresh level-22 character on the fixture's grid, with experience and statistics to lose.
    static void fresh_player() {
        // The assignment below wipes the whole player, position included, while the cave still has
        // him on his grid. The coordinates are carried across so the two keep agreeing.
        int y = player.py, x = player.px;
        player = player_type{};
        player.py = static_cast<int16_t>(y), player.px = static_cast<int16_t>(x);
        for (int16_t &hp : player.player_hp) hp = HP;  // what a change of level recomputes
        player.mhp = player.chp = HP;
        player.lev = player.max_lev = 22;
        player.exp = player.max_exp = 10000;
        player.expfact = 100;
        // All statistics start at 18, current and maximum alike, so that a loss shows up as a
        // plain change in stat_cur; the time row looks for 13.
        for (int s = 0; s < STAT_COUNT; ++s) player.stat_cur[s] = player.stat_max[s] = 18;
        message_state_reset();
    }
    // Strikes from the monster made in SetUp at the player's present grid, so it still lands after
    // an earlier hit has moved him. The argument r is the distance from the centre of the blast,
    // zero by default.
    bool hit(int dam, int typ, int r = 0) { return project_player_effect(caster, r, player.py, player.px, dam, typ); }
};

using setup = void (*)();
using check = bool (*)();

void nothing() {}
bool always() { return true; }

// The wider ranges come from random resistance, and agree with 90 times 4, 5 or 6 divided by 7 to
// 12. For light that is 360 / 12 = 30 up to 360 / 7 = 51, for sound 450 / 12 = 37 up to 64, for
// shards 540 / 12 = 45 up to 77. Fixed resistances divide by three each: 90, 30, 10.
TEST_F(project_player_test, each_element_with_and_without_the_players_defences) {
    struct row {
        int typ;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // through the global player alone.
        setup protect;
        int lo, hi;  // hit points lost to 90 points at the centre
        check after;
    } rows[] = {
        {GF_ARROW, nothing, 90, 90, always},
        {GF_MISSILE, [] { player.resist_fire = player.resist_shard = true; }, 90, 90, always},
        {GF_MANA, nothing, 90, 90, always},
        {GF_METEOR, nothing, 90, 90, always},
        {GF_HOLY_ORB, nothing, 45, 45, always},
        {GF_WATER, nothing, 90, 90, [] { return player.stun > 0 && player.confused >= 6 && player.confused <= 10; }},
        {GF_WATER, [] { player.resist_sound = player.resist_confu = true; }, 90, 90,
         [] { return !player.stun && !player.confused; }},
        {GF_PLASMA, nothing, 90, 90, [] { return player.stun >= 1 && player.stun <= 35; }},
        {GF_PLASMA, [] { player.resist_sound = true; }, 90, 90, [] { return !player.stun; }},
        {GF_ICE, nothing, 90, 90, [] { return player.cut >= 5 && player.cut <= 40 && player.stun >= 1; }},
        {GF_ICE, [] { player.resist_cold = true; }, 30, 30, [] { return player.cut > 0; }},
        {GF_ICE, [] { player.immune_cold = player.resist_shard = player.resist_sound = true; }, 0, 0,
         [] { return !player.cut && !player.stun; }},
        {GF_GRAVITY, [] { player.lev = 1; }, 90, 90,  // a novice is nearly always thrown aside
         [] { return player.slow >= 4 && player.slow <= 7 && player.stun > 0 && (player.py != 30 || player.px != 30); }},
        {GF_INERTIA, nothing, 90, 90, [] { return player.slow >= 4 && player.slow <= 7; }},
        {GF_FORCE, nothing, 90, 90, [] { return player.stun >= 1 && player.stun <= 20; }},
        {GF_FORCE, [] { player.resist_sound = true; }, 90, 90, [] { return !player.stun; }},
        {GF_TIME, nothing, 90, 90, [] {
             // Time either drains experience, here 10000 down to 9700, or lowers one or more
             // statistics from 18 to 13. Comparing the two flags with != is an exclusive or:
             // neither happening fails, and so does both.
             bool drained = player.exp == 10000 - (100 + 200);
             int lowered = 0;
             for (int s = 0; s < STAT_COUNT; ++s) lowered += player.stat_cur[s] == 13;
             return drained != (lowered > 0);
         }},
        {GF_ACID, nothing, 90, 90, always},
        {GF_ACID, [] { player.resist_acid = true; }, 30, 30, always},
        {GF_ACID, [] { player.resist_acid = true, player.oppose_acid = 10; }, 10, 10, always},
        {GF_ACID, [] { player.immune_acid = true; }, 0, 0, always},
        {GF_ELEC, [] { player.oppose_elec = 10; }, 30, 30, always},
        {GF_ELEC, [] { player.resist_elec = true, player.oppose_elec = 10; }, 10, 10, always},
        {GF_FIRE, [] { player.resist_fire = true, player.oppose_fire = 10; }, 10, 10, always},
        {GF_FIRE, [] { player.immune_fire = true; }, 0, 0, always},
        {GF_COLD, [] { player.resist_cold = true, player.oppose_cold = 10; }, 10, 10, always},
        {GF_POIS, nothing, 90, 90, [] { return player.poisoned >= 10 && player.poisoned < 100; }},
        {GF_POIS, [] { player.resist_pois = true; }, 30, 30, [] { return !player.poisoned; }},
        {GF_POIS, [] { player.oppose_pois = 10; }, 30, 30, [] { return !player.poisoned; }},
        {GF_POIS, [] { player.resist_pois = true, player.oppose_pois = 10; }, 10, 10, [] { return !player.poisoned; }},
        {GF_LITE, nothing, 90, 90, [] { return player.blind >= 3 && player.blind <= 7; }},
        {GF_LITE, [] { player.resist_lite = true; }, 30, 51, [] { return !player.blind; }},
        {GF_LITE, [] { player.resist_blind = true; }, 90, 90, [] { return !player.blind; }},
        {GF_DARK, nothing, 90, 90, [] { return player.blind >= 3; }},
        {GF_DARK, [] { player.resist_dark = true; }, 30, 51, [] { return !player.blind; }},
        {GF_CONFUSION, nothing, 90, 90, [] { return player.confused >= 11 && player.confused <= 30; }},
        {GF_CONFUSION, [] { player.resist_confu = true; }, 37, 64, [] { return !player.confused; }},
        {GF_SOUND, nothing, 90, 90, [] { return player.stun >= 1 && player.stun <= 35; }},
        {GF_SOUND, [] { player.resist_sound = true; }, 37, 64, [] { return !player.stun; }},
        {GF_SHARD, nothing, 90, 90, [] { return player.cut == 90; }},
        {GF_SHARD, [] { player.resist_shard = true; }, 45, 77, [] { return !player.cut; }},
        {GF_NEXUS, [] { player.resist_nexus = true; }, 45, 77, [] { return player.py == 30 && player.px == 30; }},
        {GF_NETHER, nothing, 90, 90, [] { return player.exp == 10000 - 400; }},
        {GF_NETHER, [] { player.resist_nethr = true; }, 45, 77, [] { return player.exp == 10000; }},
        {GF_CHAOS, nothing, 90, 90,
         [] { return player.confused >= 10 && player.image >= 1 && player.exp == 10000 - 5200; }},
        {GF_CHAOS, [] { player.resist_confu = player.resist_nethr = true; }, 90, 90,
         [] { return !player.confused && player.image >= 1 && player.exp == 10000; }},
        {GF_CHAOS, [] { player.resist_chaos = true; }, 45, 77,
         [] { return !player.confused && !player.image && player.exp == 10000; }},
        {GF_DISENCHANT, [] { player.resist_disen = true; }, 45, 77, always},
        {GF_KILL_WALL, nothing, 0, 0, always},
        {GF_OLD_SLEEP, nothing, 0, 0, always},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << "element " << r.typ);
        // The order matters. Gravity and nexus may have moved the player, so he is put back first;
        // fresh_player then keeps that position but clears every defence, so protect has to come
        // last.
        place_player(30, 30);
        fresh_player();
        r.protect();
        // The result must be true even in rows that cost no hit points, such as immunity or
        // GF_OLD_SLEEP: it tells that the player was reached, not that he was hurt.
        EXPECT_TRUE(hit(90, r.typ));
        int lost = HP - player.chp;
        EXPECT_GE(lost, r.lo);
        EXPECT_LE(lost, r.hi);
        EXPECT_TRUE(r.after());
    }
}

TEST_F(project_player_test, hold_life_keeps_most_or_all_of_the_life_nether_would_take) {
    // Without hold_life nether takes 400 experience, as the table above shows. With it, a hit
    // takes either nothing or a tenth, 40. The choice is random, so forty hits are counted, and
    // the test asks only that both occur and that full protection is the more frequent.
    int kept = 0, tenth = 0;
    for (int i = 0; i < 40; ++i) {
        // Restores experience to 10000 before each hit, since losses would otherwise add up and
        // match neither value. It also clears hold_life, which is why that is set again
        // afterwards.
        fresh_player();
        player.hold_life = true;
        hit(10, GF_NETHER);
        if (player.exp == 10000) ++kept;
        else if (player.exp == 10000 - 40) ++tenth;
        else ADD_FAILURE() << player.exp;
    }
    EXPECT_GT(kept, tenth);
    EXPECT_GT(tenth, 0);
}

TEST_F(project_player_test, distance_softens_and_a_cap_bounds_the_blow) {
    struct row {
        // Damage is divided by the distance plus one, so 90 at distance 2 costs 30. The cap of
        // 1600 comes before that division: 3000 at distance 1 costs 800, not 1500.
        int dam, r, lost;
    } rows[] = {{90, 2, 30}, {3000, 0, 1600}, {3000, 1, 800}};
    for (const row &c : rows) {
        fresh_player();
        hit(c.dam, GF_MISSILE, c.r);
        EXPECT_EQ(HP - player.chp, c.lost) << c.dam << " at " << c.r;
    }
}

TEST_F(project_player_test, only_a_projection_on_the_players_grid_from_someone_else_counts) {
    fresh_player();
    // A source of -1 stands for the player, whose own projections pass him by. The next call has a
    // proper source but the grid beside him, and hit points are compared once after both.
    EXPECT_FALSE(project_player_effect(-1, 0, player.py, player.px, 90, GF_MISSILE));  // the player's own
    EXPECT_FALSE(project_player_effect(caster, 0, player.py, player.px + 1, 90, GF_MISSILE));
    EXPECT_EQ(player.chp, HP);
    player.resting = 50;
    EXPECT_TRUE(project_player_effect(0, 0, player.py, player.px, 0, GF_XXX1));  // nothing happens, but it stops rest
    EXPECT_EQ(player.resting, 0);
}

TEST_F(project_player_test, a_blind_player_feels_what_hit_him) {
    struct row {
        int typ;
        const char *felt;
    } rows[] = {
        {GF_ARROW, "何か鋭いもので攻撃された！"},  {GF_SHARD, "何か鋭いもので攻撃された！"},
        {GF_TIME, "何か奇妙なもので攻撃された！"}, {GF_DISENCHANT, "何か奇妙なもので攻撃された！"},
        {GF_ACID, "酸で攻撃された！"},             {GF_ELEC, "電撃で攻撃された！"},
        {GF_FIRE, "火炎で攻撃された！"},           {GF_COLD, "冷気で攻撃された！"},
        {GF_POIS, "毒で攻撃された！"},             {GF_MANA, "何かで攻撃された！"},
    };
    // Resistance to disenchantment and chaos is set after fresh_player, which would clear it, and
    // so is the blindness that turns on these messages.
    for (const row &r : rows) {
        fresh_player();
        player.blind = 50;
        player.resist_disen = player.resist_chaos = true;
        hit(1, r.typ);
        // Fatal on purpose: with no messages the index below would be -1.
        ASSERT_GT(messages_count(), 0);
        EXPECT_STREQ(message_text(messages_count() - 1), r.felt) << r.typ;
    }
    // The same fire against a player who can see. Other messages may appear, so only the absence
    // of the felt one is checked.
    fresh_player();
    hit(1, GF_FIRE);
    EXPECT_EQ(said().find("火炎で攻撃された！"), std::string::npos);
}

TEST_F(project_player_test, the_killer_is_named_on_death) {
    for (int typ : {GF_FIRE, GF_NETHER, GF_MISSILE}) {
        fresh_player();
        // Low enough for 90 points to kill. Since fresh_player also clears is_dead and died_from,
        // each element has to bring about the death and the name by itself.
        player.chp = 5;
        hit(90, typ);
        EXPECT_TRUE(player.is_dead) << typ;
        EXPECT_STREQ(player.died_from, "試験獣") << typ;
    }
}

TEST_F(project_player_test, disenchantment_wears_down_worn_gear) {
    object_type blade = item(TV_SWORD);
    blade.to_h = blade.to_d = 8;
    // Zero doubles as "not worn yet" and keeps the loop going. That works because one hit lowers
    // to_h from 8 to 7 or 6 and so cannot bring it to zero.
    int worn = 0;
    // Not every hit wears the blade down, hence up to forty tries. Each starts from an unworn
    // copy, so the fall measured is the work of one hit, and the messages read after the loop
    // belong to that last hit.
    for (int i = 0; i < 40 && !worn; ++i) {
        fresh_player();
        pack_items[SLOT_WEAPON] = blade;
        hit(10, GF_DISENCHANT);
        if (pack_items[SLOT_WEAPON].to_h < 8) worn = pack_items[SLOT_WEAPON].to_h;
    }
    EXPECT_TRUE(worn == 7 || worn == 6) << worn;
    EXPECT_NE(said().find("(a)が劣化された！"), std::string::npos) << said();
}

}  // namespace
