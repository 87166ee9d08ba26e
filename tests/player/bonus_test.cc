// Derived bonuses: weight and speed, light, blows, stats with equipment, conditions, and the announcements.
#include <gtest/gtest.h>

#include "object/object_constants.h"
#include "object/object_flags.h"
#include "player/bonus.h"
#include "player/player_fixture.h"
#include "term/options.h"

namespace {

constexpr int KIND_PLAIN = 1, KIND_GLOW_RING = 2, KIND_EASY = 3;

// Swaps in a small table of object kinds for the length of one test, so that worn items get their
// flags from kinds the test controls. Tests fill pack slots with wear, adjust the returned item or
// the kind's flags, and then run the computation, which reads both.
struct bonus_test : player_test {
    object_kind kinds[4]{};
    // Taken when the fixture is built, before SetUp redirects k_info, so it holds the table to go
    // back to.
    object_kind *old_kinds = k_info;
    void SetUp() override {
        player_test::SetUp();
        k_info = kinds;
        kinds[KIND_GLOW_RING].flags3 = TR3_LITE;
        kinds[KIND_EASY].flags3 = TR3_EASY_KNOW;
        kinds[KIND_EASY].aware = true;
    }
    void TearDown() override {
        // The kinds array dies with the fixture, so the global pointer has to leave it first.
        k_info = old_kinds;
        player_test::TearDown();
    }
    // Wipes the slot and returns the item in place, so a caller can go on to set pval or to_a on
    // the worn object itself. KIND_PLAIN has no flags until a test gives it some.
    static object_type &wear(int slot, int tval, int sval, int weight, int k_idx = KIND_PLAIN) {
        object_type &o = pack_items[slot];
        o = object_type{};
        o.k_idx = static_cast<int16_t>(k_idx);
        o.tval = static_cast<uint8_t>(tval);
        o.sval = static_cast<uint8_t>(sval);
        o.weight = static_cast<int16_t>(weight);
        o.number = 1;
        return o;
    }
};

}  // namespace

TEST_F(bonus_test, CarryingMoreThanHalfTheLimitSlowsByTenths) {
    compute_bonuses();
    int limit = weight_limit();  // strength 10: 12 pounds a step
    ASSERT_EQ(limit, 1200);
    struct {
        // A tenth of the limit is 120. Beyond half the limit, 600, each full 120 costs one point
        // of speed: 719 is 119 over and costs nothing, 720 costs one, and 1200 costs five.
        int weight, speed;
    } cases[] = {{600, 110}, {601, 110}, {719, 110}, {720, 109}, {1200, 105}, {0, 110}};
    for (const auto &c : cases) {
        player.total_weight = c.weight;
        compute_bonuses();
        EXPECT_EQ(player.pspeed, c.speed) << c.weight;
    }
    // The last case left the weight at 0, so the drop from 110 to 100 is the sum of these three
    // conditions and owes nothing to the load.
    player.searching = 1;
    player.food = 15000;
    player.fast = 5;
    compute_bonuses();
    EXPECT_EQ(player.pspeed, 100);
}

TEST_F(bonus_test, LightRadiusFromWhatIsWorn) {
    struct {
        int sval, pval;
        bool artifact, glow_ring;
        int radius;
    } cases[] = {
        {SV_LITE_TORCH, 0, false, false, 0},  {SV_LITE_TORCH, 100, false, false, 1},
        {SV_LITE_LANTERN, 100, false, false, 2}, {SV_LITE_LANTERN, 0, false, false, 0},
        {SV_LITE_STAR_JAR, 0, true, false, 3},  {SV_LITE_LANTERN, 100, false, true, 3},
    };
    for (const auto &c : cases) {
        object_type &lamp = wear(SLOT_LIGHT, TV_LITE, c.sval, 50);
        lamp.pval = static_cast<int16_t>(c.pval);
        lamp.name1 = c.artifact ? 1 : 0;
        // Takes off any ring from an earlier case, so that the cases don't depend on their order.
        // The glowing ring adds one to the lantern's two.
        pack_items[SLOT_LEFT_RING] = object_type{};
        if (c.glow_ring) wear(SLOT_LEFT_RING, TV_RING, 0, 1, KIND_GLOW_RING);
        compute_light();
        EXPECT_EQ(player.cur_lite, c.radius) << c.sval << " " << c.pval;
    }
}

TEST_F(bonus_test, RunningWithReducedLightShrinksTheRadiusUntilItStops) {
    op_ptr->opt[OPT_view_reduce_lite] = true;
    wear(SLOT_LIGHT, TV_LITE, SV_LITE_LANTERN, 50).pval = 100;
    compute_light();
    EXPECT_EQ(player.cur_lite, 2);
    // Clears the flags set by the first call, so that the view update seen below comes from the
    // change of radius.
    player.update = 0;
    player.running = 1;
    compute_light();
    EXPECT_EQ(player.cur_lite, 1);
    EXPECT_TRUE(player.update & PU_UPDATE_VIEW);
    player.running = 0;
    compute_light();
    EXPECT_EQ(player.cur_lite, 2);
}

TEST_F(bonus_test, BlowsStopAtTheClassMaximumBeforeExtraBlows) {
    cls.max_attacks = 4;
    cls.min_weight = 30;
    cls.att_multiply = 5;
    for (int i = 0; i < A_MAX; ++i) player.stat_cur[i] = player.stat_max[i] = 18 + 200;
    wear(SLOT_WEAPON, TV_SWORD, SV_DAGGER, 12);
    compute_bonuses();
    EXPECT_EQ(player.num_blow, 4);
    object_type &ring = wear(SLOT_RIGHT_RING, TV_RING, 0, 1);
    // The dagger is of this kind too, so it also gains the flag, but its pval of 0 adds no blows.
    // The ring's 2 come on top of the class maximum: 4 + 2 = 6.
    kinds[KIND_PLAIN].flags1 = TR1_BLOWS;
    ring.pval = 2;
    compute_bonuses();
    EXPECT_EQ(player.num_blow, 6);
    // Weights are in tenths of a pound, so the dagger's 12 count as one whole pound.
    EXPECT_EQ(player.skill_dig, tab_str_dig[37] + 1);  // the weapon's pounds help digging
}

TEST_F(bonus_test, HeavyWeaponsCostToHitAndAreAnnounced) {
    player.stat_cur[A_STR] = player.stat_max[A_STR] = 3;  // holds 4 pounds
    wear(SLOT_WEAPON, TV_HAFTED, SV_MACE, 120);
    compute_bonuses();
    EXPECT_TRUE(player.heavy_wield);
    EXPECT_EQ(player.num_blow, 1);
    // The mace weighs 120 tenths, or 12 pounds, against the 4 that can be held, which makes 2 * -8
    // = -16. Table index 0 is a stat of 3, and index 7 a stat of 10.
    EXPECT_EQ(player.dis_to_h, 2 * (4 - 12) + tab_dex_hit[7] + tab_str_hit[0]);
    EXPECT_EQ(last_message(), "こんな重い武器を装備しているのは大変だ。");
    // The message of relief depends on the state left by the computation above, so the weapon has
    // to be worn and computed first.
    pack_items[SLOT_WEAPON] = object_type{};
    compute_bonuses();
    EXPECT_EQ(last_message(), "重い武器を装備からはずして体が楽になった。");
}

TEST_F(bonus_test, LaunchersSetAmmunitionAndMultiplier) {
    struct {
        int sval, tval, mult;
    } cases[] = {{SV_SLING, TV_SHOT, 2}, {SV_LONG_BOW, TV_ARROW, 3}, {SV_HEAVY_XBOW, TV_BOLT, 4}};
    for (const auto &c : cases) {
        wear(SLOT_BOW, TV_BOW, c.sval, 30);
        compute_bonuses();
        EXPECT_EQ(player.ammo_tval, c.tval);
        EXPECT_EQ(player.ammo_mult, c.mult);
        EXPECT_EQ(player.num_fire, 1);
    }
    cls.flags = flag_bit(class_flag_names, "EXTRA_SHOT");
    player.lev = 40;
    wear(SLOT_BOW, TV_BOW, SV_SHORT_BOW, 30);
    compute_bonuses();
    EXPECT_EQ(player.num_fire, 3);
}

TEST_F(bonus_test, EquipmentStatsAndShownArmour) {
    player.stat_cur[A_STR] = 15;
    player.stat_max[A_STR] = 17;
    object_type &ring = wear(SLOT_LEFT_RING, TV_RING, 0, 1);
    kinds[KIND_PLAIN].flags1 = TR1_STR;
    ring.pval = 3;
    ring.to_a = 4;  // not identified: real but not shown
    object_type &helm = wear(SLOT_HEAD, TV_HELM, SV_METAL_CAP, 20, KIND_EASY);
    helm.ac = 3;
    helm.to_a = 2;
    compute_bonuses();
    // Up to 18 each point adds one, and from there each adds ten. The current 15 goes 16, 17, 18,
    // while the maximum of 17 goes 18, 28, 38.
    EXPECT_EQ(player.stat_use[A_STR], 18);
    EXPECT_EQ(player.stat_top[A_STR], 38);
    EXPECT_EQ(player.stat_ind[A_STR], 15);
    EXPECT_EQ(player.ac, 3);
    EXPECT_EQ(player.dis_ac, 3);
    int dex_armour = tab_dex_armour[7];
    // The ring's 4 and the helm's 2 both count. Only the helm's 2 are shown, as its kind is aware
    // and easy to know, so it needs no identifying.
    EXPECT_EQ(player.to_a, 6 + dex_armour);
    EXPECT_EQ(player.dis_to_a, 2 + dex_armour);
    EXPECT_TRUE(player.redraw & PR_ARMOR);
    EXPECT_TRUE(player.redraw & PR_STATS);
}

TEST_F(bonus_test, ConditionsChangeCombatValues) {
    compute_bonuses();
    // Nothing is worn, so the real and shown to-hit are equal, and one base serves for both in the
    // loop.
    int base_hit = player.to_h, base_armour = player.to_a;
    struct {
        // A pointer to member lets one loop set a different timer for each case. The two stun rows
        // sit on either side of the step between a light and a heavy penalty.
        int16_t player_type::*timer;
        int value, hit, armour;
    } cases[] = {{&player_type::stun, 60, -20, 0},   {&player_type::stun, 50, -5, 0},
                 {&player_type::blessed, 1, 10, 5},  {&player_type::shero, 1, 24, -10},
                 {&player_type::shield, 1, 0, 50},   {&player_type::invuln, 1, 0, 100}};
    for (const auto &c : cases) {
        player.*c.timer = static_cast<int16_t>(c.value);
        compute_bonuses();
        EXPECT_EQ(player.to_h - base_hit, c.hit);
        EXPECT_EQ(player.dis_to_h - base_hit, c.hit);
        EXPECT_EQ(player.to_a - base_armour, c.armour);
        // Without this the conditions would pile up from one case to the next.
        player.*c.timer = 0;
    }
    player.hero = 3;
    compute_bonuses();
    EXPECT_TRUE(player.resist_fear);
    // Hero has to end first, or it would hide whether the race flag gives the resistance by
    // itself.
    player.hero = 0;
    race.flags2 = TR2_RES_FEAR;
    race.flags3 = TR3_SEE_INVIS;
    compute_bonuses();
    EXPECT_TRUE(player.resist_fear && player.see_inv);
    EXPECT_TRUE(player.update & PU_MONSTERS);
}

TEST_F(bonus_test, StealthAndSkillsGrowWithLevel) {
    race.r_stl = 2;
    cls.c_stl = 1;
    cls.x_stl = 10;
    cls.x_thn = 45;
    player.lev = 20;
    compute_bonuses();
    EXPECT_EQ(player.skill_stl, 2 + 1 + 1 + 20);
    // Stealth is 24 here, so noise is 1 << 6 = 64. Each further point of stealth halves it.
    EXPECT_EQ(player.noise, 1 << (30 - 24));
    EXPECT_EQ(player.skill_thn, 45 * 20 / 10);
    // The level part alone would now be 50 * 20 / 10 = 100. Stealth stops at 30, which keeps the
    // shift at 0 and noise at 1.
    cls.x_stl = 50;
    compute_bonuses();
    EXPECT_EQ(player.skill_stl, 30);
    EXPECT_EQ(player.noise, 1);
}
