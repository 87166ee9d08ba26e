// The four elements against the player: defences dividing the damage, acid spent on armour, and the
// pack items each element burns, breaks or shatters.
#include <gtest/gtest.h>

#include <string>

#include "effects/disenchant.h"
#include "effects/effects_fixture.h"
#include "effects/element_damage.h"
#include "effects/elements.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "term/message.h"

namespace {

constexpr int HP = 5000;

struct element_damage_test : effects_test {
    void SetUp() override {
        effects_test::SetUp();
        // Fills the whole hit point table with the value that the base set-up gave mhp and chp, so
        // they agree whichever entry is read.
        for (int16_t &hp : player.player_hp) hp = HP;
    }
    // Fills the six armour slots, so whichever one acid picks holds a piece with this armour
    // value. It writes to the slots directly instead of using wear(), so repeated calls do not add
    // to the equipment count or the weight.
    static void armour_everywhere(int ac) {
        for (int slot : {SLOT_BODY, SLOT_SHIELD, SLOT_CLOAK, SLOT_HANDS, SLOT_HEAD, SLOT_FEET}) {
            object_type o = item(TV_SOFT_ARMOR);
            o.ac = static_cast<int16_t>(ac);
            pack_items[slot] = o;
        }
    }
    // An empty slot is recognised by kind 0, and its number is not consulted.
    static int carried(int slot) { return pack_items[slot].k_idx ? pack_items[slot].number : 0; }
    // Being flammable is not enough, since an item may carry protection against fire.
    // damage_inventory() takes this test as a parameter and applies it to the stacks of the pack.
    static bool fire_burns(const object_type *o) {
        return object_hurt_by_fire(o) && !object_ignores(ELEMENT_FIRE, o);
    }
};

TEST_F(element_damage_test, defences_divide_and_acid_spends_itself_on_armour) {
    // Each row is one blow of 90. Resistance and opposition each divide it by three, one after the
    // other, and immunity brings it to nothing whatever else is set.
    struct row {
        void (*hit)(int, const char *);
        bool resist, oppose, immune;
        int armour;
        int lost;
    } rows[] = {
        {acid_dam, false, false, false, 0, 90},
        {acid_dam, true, false, false, 0, 30},
        {acid_dam, true, true, false, 0, 10},
        {acid_dam, true, true, false, 10, 5},  // 90, 30, 10, then half for the armour
        {acid_dam, false, false, false, 10, 45},
        {acid_dam, false, false, true, 10, 0},
        {elec_dam, true, true, false, 10, 10},  // only acid eats armour
        {fire_dam, false, true, false, 0, 30},
        {cold_dam, true, false, true, 0, 0},
    };
    for (const row &r : rows) {
        player.mhp = player.chp = HP;
        for (object_type &o : pack_items) o = object_type{};
        // A row with armour 0 still fills the slots, but with pieces that have nothing left to
        // lose, so the acid is not halved.
        armour_everywhere(r.armour);
        // The defences against the four elements are set alike, so a row needs no element of its
        // own: the function in hit consults the one that concerns it.
        player.resist_acid = player.resist_elec = player.resist_fire = player.resist_cold = r.resist;
        int16_t oppose = r.oppose ? 10 : 0;
        player.oppose_acid = player.oppose_elec = player.oppose_fire = player.oppose_cold = oppose;
        player.immune_acid = player.immune_elec = player.immune_fire = player.immune_cold = r.immune;
        r.hit(90, "酸の罠");
        EXPECT_EQ(HP - player.chp, r.lost) << r.lost;
    }
}

TEST_F(element_damage_test, armour_that_ignores_acid_is_spared_but_still_shields) {
    armour_everywhere(10);
    EXPECT_TRUE(damage_armour());
    EXPECT_EQ(said(), "革鎧がダメージを受けた！");
    // The piece struck is chosen at random, so the sum over the slots is checked: exactly one
    // point is gone, wherever it was taken.
    int worn = 0;
    for (int slot = SLOT_BODY; slot <= SLOT_FEET; ++slot) worn += pack_items[slot].to_a;
    EXPECT_EQ(worn, -1);
    EXPECT_TRUE(player.update & PU_BONUS);

    // Set on the kind, the flag protects each piece worn. The blow still counts as caught, hence
    // true, but the sum stays at the -1 left by the first blow.
    kind_table[kind_of(TV_SOFT_ARMOR)].flags3 = TR3_IGNORE_ACID;
    message_state_reset();
    EXPECT_TRUE(damage_armour());
    EXPECT_EQ(said(), "しかし革鎧には効果がなかった！");
    worn = 0;
    for (int slot = SLOT_BODY; slot <= SLOT_FEET; ++slot) worn += pack_items[slot].to_a;
    EXPECT_EQ(worn, -1);

    armour_everywhere(0);  // worn out already: nothing left to strike
    EXPECT_FALSE(damage_armour());
}

TEST_F(element_damage_test, pack_damage_names_how_many_were_lost) {
    struct row {
        int number, perc;
        const char *said;  // the amount word, after the slot letter
    } rows[] = {{1, 100, "光の巻物(a)が破壊された！"}, {5, 100, "光の巻物(a)が全て破壊された！"}};
    for (const row &r : rows) {
        for (object_type &o : pack_items) o = object_type{};
        message_state_reset();
        wear(0, item(TV_SCROLL, r.number));
        EXPECT_EQ(damage_inventory(fire_burns, r.perc), r.number);
        EXPECT_EQ(said(), r.said);
        EXPECT_EQ(carried(0), 0);
    }
    // The wording for one lost and for some lost depends on chance, so tries are repeated until
    // both have been seen, 200 at most. If each of three scrolls goes with a chance of 40 percent,
    // exactly one is lost in about 43 percent of tries and exactly two in about 29.
    std::string words;
    for (int i = 0; i < 200 && (words.find("一つ") == std::string::npos || words.find("いくつか") == std::string::npos);
         ++i) {
        for (object_type &o : pack_items) o = object_type{};
        message_state_reset();
        wear(0, item(TV_SCROLL, 3));
        int lost = damage_inventory(fire_burns, 40);
        EXPECT_EQ(carried(0), 3 - lost);
        if (lost == 1) { EXPECT_EQ(said(), "光の巻物(a)が一つ破壊された！"); }
        if (lost == 2) { EXPECT_EQ(said(), "光の巻物(a)がいくつか破壊された！"); }
        words += said();
    }
}

TEST_F(element_damage_test, rods_burn_a_quarter_as_often_and_the_protected_not_at_all) {
    wear(0, item(TV_ROD, 99));
    wear(1, item(TV_ROD, 99));
    // The condition accepts everything and the chance is 100, so only the special rule for rods
    // can save any. Of 198 a quarter is 49, and the bounds allow from 25 to 73.
    int lost = damage_inventory([](const object_type *) { return true; }, 100);
    EXPECT_GT(lost, 198 / 4 - 25);
    EXPECT_LT(lost, 198 / 4 + 25);

    for (object_type &o : pack_items) o = object_type{};
    // Three reasons to survive stand beside one plain stack: the artifact scroll, potions that
    // fire does not hurt, and staves whose kind ignores fire. Only the ten ordinary scrolls may
    // go.
    object_type relic = item(TV_SCROLL);
    relic.name1 = 1;
    wear(0, relic);
    wear(1, item(TV_POTION, 10));
    kind_table[kind_of(TV_STAFF)].flags3 = TR3_IGNORE_FIRE;
    wear(2, item(TV_STAFF, 10));
    wear(3, item(TV_SCROLL, 10));
    EXPECT_EQ(damage_inventory(fire_burns, 100), 10);
    EXPECT_EQ(carried(0), 1);
    EXPECT_EQ(carried(1), 10);
    EXPECT_EQ(carried(2), 10);
    EXPECT_EQ(carried(3), 0);
}

// When a stack is used up, the later ones move down a slot. A walk that stepped on regardless
// would skip the stack that had just moved in and lose 4 potions instead of 6. Afterwards the
// scrolls must occupy slots 0 to 2.
TEST_F(element_damage_test, every_stack_in_the_pack_is_tried_even_as_the_pack_closes_up) {
    for (int slot = 0; slot < 6; ++slot) wear(slot, item(slot < 3 ? TV_POTION : TV_SCROLL, 2));
    EXPECT_EQ(damage_inventory(object_hurt_by_cold, 100), 6);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(pack_items[slot].tval, TV_SCROLL) << slot;
    EXPECT_EQ(carried(3), 0);
}

TEST_F(element_damage_test, a_wand_stack_keeps_the_charges_of_the_wands_left) {
    object_type wands = item(TV_WAND, 5);
    wands.pval = 10;
    for (int i = 0; i < 200; ++i) {
        for (object_type &o : pack_items) o = object_type{};
        wear(0, wands);
        int lost = damage_inventory(object_hurt_by_elec, 30);
        // Only a partial loss shows how charges are shared out: with 2 of 5 wands gone, 10 - 10 *
        // 2 / 5 leaves 6. The first such try settles the test.
        if (lost == 0 || lost == 5) continue;
        EXPECT_EQ(pack_items[0].pval, 10 - 10 * lost / 5);
        return;
    }
    ADD_FAILURE() << "never lost part of the stack";
}

TEST_F(element_damage_test, disenchantment_takes_off_bonuses_and_artifacts_often_resist) {
    object_type blade = item(TV_SWORD);
    // Three sizes of bonus are tried at once: a small one loses a single point, zero does not go
    // below zero, and a large one may lose a second point.
    blade.to_h = 3, blade.to_d = 0, blade.to_a = 9;
    int changed = 0;
    for (int i = 0; i < 100; ++i) {
        for (object_type &o : pack_items) o = object_type{};
        pack_items[SLOT_WEAPON] = blade;
        message_state_reset();
        // False means nothing was affected, as when the chosen slot is empty, and such a try is
        // not counted.
        if (!apply_disenchant(0)) continue;
        const object_type &o = pack_items[SLOT_WEAPON];
        EXPECT_EQ(o.to_h, 2);
        EXPECT_EQ(o.to_d, 0);
        EXPECT_TRUE(o.to_a == 8 || o.to_a == 7) << o.to_a;
        EXPECT_EQ(said(), "短剣(a)が劣化された！");
        ++changed;
    }
    EXPECT_GT(changed, 0);  // one slot in eight is the weapon
    EXPECT_LT(changed, 30);

    blade.name1 = 1;
    int resisted = 0, worn = 0;
    for (int i = 0; i < 200; ++i) {
        for (object_type &o : pack_items) o = object_type{};
        pack_items[SLOT_WEAPON] = blade;
        message_state_reset();
        if (!apply_disenchant(0)) continue;
        // Resisting and being worn down both return true, so the untouched to_h of 3 tells them
        // apart. About 25 of the 200 tries should reach the weapon, and most, but not all, of
        // those must be resisted.
        if (pack_items[SLOT_WEAPON].to_h == 3) {
            ++resisted;
            EXPECT_NE(said().find("は劣化を跳ね返した！"), std::string::npos);
        } else {
            ++worn;
        }
    }
    EXPECT_GT(resisted, worn);
    EXPECT_GT(worn, 0);
}

}  // namespace
