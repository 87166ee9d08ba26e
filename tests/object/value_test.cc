// What objects are worth, and what the player may know of their powers.
#include <gtest/gtest.h>

#include "object/object_constants.h"
#include "object/object_fixture.h"
#include "object/object_flags.h"
#include "player/player.h"

namespace {

using value_test = object_test;

// Pins down object_value(), the views of an object's flags and the marks for known, aware and
// tried. The same object is checked again as its ident bits grow, because value and visible flags
// depend on what the player knows and not just on what the object is. Tests change the shared
// tables for kinds and artifacts where they need a special case. Bonuses add 100 a point for the
// sword, so +2 and +3 add 500, and a discount of 50 halves 530 to 265.
TEST_F(value_test, KnowledgeCurseAndDiscount) {
    object_type sword = make(K_SWORD);
    EXPECT_EQ(object_value(&sword), 30);  // aware kind, unknown object: the kind's cost
    sword.ident = IDENT_KNOWN;
    sword.to_h = 2;
    sword.to_d = 3;
    EXPECT_EQ(object_value(&sword), 30 + 500);
    sword.discount = 50;
    EXPECT_EQ(object_value(&sword), 265);

    object_type cursed = make(K_SWORD);
    cursed.ident = IDENT_CURSED;
    EXPECT_EQ(object_value(&cursed), 30);  // nothing sensed yet
    cursed.ident |= IDENT_SENSE;
    EXPECT_EQ(object_value(&cursed), 0);
    cursed.ident = IDENT_CURSED | IDENT_KNOWN;
    EXPECT_EQ(object_value(&cursed), 0);

    object_type worse = make(K_SWORD);
    worse.ident = IDENT_KNOWN;
    worse.to_h = -5;
    worse.to_d = 2;
    EXPECT_EQ(object_value(&worse), 0);
}

// While a kind is unaware its price is a fixed guess for the family, so it gives away nothing
// about the kind.
TEST_F(value_test, UnawareKindsByFamily) {
    const std::pair<int, int32_t> rows[] = {{K_RING, 45}, {K_STAFF, 70}, {K_WAND, 50}, {K_ROD, 90},
                                            {K_SCROLL, 20}, {K_CURE, 20}, {K_MUSHROOM, 5}};
    for (auto [k, v] : rows) {
        object_type o = make(k);
        EXPECT_EQ(object_value(&o), v) << k;
    }
}

TEST_F(value_test, PowersBonusesAndCharges) {
    object_type blade = make(K_SWORD);
    blade.name1 = A_BLADE;
    blade.ident = IDENT_KNOWN;
    blade.pval = 2;
    // Each point of pval adds 200 here, so 2 adds 400. A negative pval makes even an artifact
    // worthless.
    EXPECT_EQ(object_value(&blade), 9000 + 400);  // the artifact's price replaces the kind's
    blade.pval = -1;
    EXPECT_EQ(object_value(&blade), 0);

    object_type flame = make(K_SWORD);
    flame.name2 = E_FLAME;
    flame.ident = IDENT_KNOWN;
    flame.dd = 3;  // two more dice of 4 sides
    // The two extra dice add 2 * 4 * 100 = 800, on top of 30 for the kind and 1500 for the ego.
    EXPECT_EQ(object_value(&flame), 30 + 1500 + 800);
    flame.name2 = E_WARDEN;  // a priceless ego makes the whole worthless
    EXPECT_EQ(object_value(&flame), 0);

    object_type robe = make(K_ARMOUR);
    robe.ident = IDENT_KNOWN;
    robe.to_a = -3;
    EXPECT_EQ(object_value(&robe), 0);

    object_type ring = make(K_RING);
    // Without this the ring would be priced by the guess for its family and the bonuses would not
    // show.
    kinds[K_RING].aware = true;
    ring.ident = IDENT_KNOWN;
    ring.to_a = 4;
    EXPECT_EQ(object_value(&ring), 900);
    // One negative bonus is enough to make the ring worthless, although 4 - 1 is still above zero.
    ring.to_h = -1;
    EXPECT_EQ(object_value(&ring), 0);

    object_type wands = make(K_WAND, 2);
    kinds[K_WAND].aware = true;
    wands.ident = IDENT_KNOWN;
    wands.pval = 10;
    // Ten charges are shared by two wands, five to each, and a charge adds a twentieth of the
    // price of 200: 250 for one wand.
    EXPECT_EQ(object_value(&wands), 200 + 5 * 10);

    // A price past the 32-bit range stays the largest positive value.
    object_type fast = make(K_RING);
    fast.ident = IDENT_KNOWN;
    fast.name1 = A_RING;
    // Only 10 below the limit, so the bonus for a single point of speed already goes past it.
    artifacts[A_RING].cost = INT32_MAX - 10;
    artifacts[A_RING].flags1 = TR1_SPEED;
    fast.pval = 1;
    EXPECT_EQ(object_value(&fast), INT32_MAX);
}

TEST_F(value_test, FlagViewsShowWhatIsKnown) {
    object_type blade = make(K_SWORD);
    blade.name1 = A_BLADE;
    blade.xtra1 = OBJECT_XTRA_TYPE_RESIST;
    blade.xtra2 = 2;  // the third resistance from poison on
    uint32_t f1, f2, f3;

    // The full view joins the flags of kind, artifact and extra power, whatever the player knows.
    object_flags_all(&blade, &f1, &f2, &f3);
    EXPECT_EQ(f1, TR1_STR | TR1_SLAY_EVIL);
    EXPECT_EQ(f2, TR2_RES_FIRE | TR2_RES_LITE);
    EXPECT_EQ(f3, TR3_IGNORE_ACID | TR3_SEE_INVIS);

    object_flags_seen(&blade, &f1, &f2, &f3);
    EXPECT_EQ(f1 | f2 | f3, 0u);
    object_flags_extra(&blade, &f1, &f2, &f3);
    EXPECT_EQ(f1 | f2 | f3, 0u);

    // Known shows only part of the powers: the slay, the resistances and seeing invisible stay
    // hidden until IDENT_MENTAL is set as well.
    blade.ident = IDENT_KNOWN;
    object_flags_seen(&blade, &f1, &f2, &f3);
    EXPECT_EQ(f1, TR1_STR);
    EXPECT_EQ(f2, 0u);
    EXPECT_EQ(f3, TR3_IGNORE_ACID);

    blade.ident |= IDENT_MENTAL;
    object_flags_seen(&blade, &f1, &f2, &f3);
    EXPECT_EQ(f2, TR2_RES_FIRE | TR2_RES_LITE);
    EXPECT_EQ(f3, TR3_IGNORE_ACID | TR3_SEE_INVIS);
    // The extra view leaves out the acid flag, which was already visible without IDENT_MENTAL.
    object_flags_extra(&blade, &f1, &f2, &f3);
    EXPECT_EQ(f3, TR3_SEE_INVIS);

    object_type amulet = make(K_RING);
    amulet.xtra1 = OBJECT_XTRA_TYPE_POWER;
    amulet.xtra2 = 40;  // out of range adds nothing
    object_flags_all(&amulet, &f1, &f2, &f3);
    EXPECT_EQ(f3, 0u);
    kinds[K_SWORD].flags3 = TR3_BLESSED;
    object_type plain = make(K_SWORD);
    EXPECT_TRUE(is_blessed(&plain));
}

TEST_F(value_test, MarkingKnownAwareAndTried) {
    object_type potion = make(K_CURE);
    potion.discount = INSCRIP_AVERAGE;
    potion.ident = IDENT_SENSE | IDENT_EMPTY | IDENT_CURSED;
    object_known(&potion);
    // The discount field held a feeling, which has no use once the object is known. The sensed and
    // empty marks go too, but the curse stays.
    EXPECT_EQ(potion.discount, 0);
    EXPECT_EQ(potion.ident, IDENT_KNOWN | IDENT_CURSED);

    object_type sale = make(K_CURE);
    sale.discount = 25;
    object_known(&sale);
    // A real discount shares that field with the feelings and must survive identification.
    EXPECT_EQ(sale.discount, 25);

    object_type scroll = make(K_SCROLL);
    EXPECT_FALSE(object_known_p(&scroll));
    kinds[K_SCROLL].flags3 = TR3_EASY_KNOW;
    // An easily known kind still has to be aware before its objects count as known; the flag alone
    // is not enough.
    EXPECT_FALSE(object_known_p(&scroll));
    object_aware(&scroll);
    EXPECT_TRUE(object_aware_p(&scroll));
    EXPECT_TRUE(object_known_p(&scroll));
    EXPECT_TRUE(player.redraw & PR_MAP);
    EXPECT_TRUE(player.window & PW_OVERHEAD);
    object_tried(&scroll);
    EXPECT_TRUE(object_tried_p(&scroll));
}

}  // namespace
