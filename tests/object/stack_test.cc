// Which objects stack, what merging does, and how device stacks share their charges.
#include <gtest/gtest.h>

#include "object/object_constants.h"
#include "object/object_fixture.h"
#include "player/player.h"
#include "term/options.h"

namespace {

using stack_test = object_test;

// Each row makes two single objects of one kind that differ at most in their ident flags, so those
// flags and the family alone decide the answer.
TEST_F(stack_test, SimilarByFamilyAndKnowledge) {
    struct row {
        const char *what;
        int kind;
        uint8_t ident_a, ident_b;
        bool similar;
    };
    const row rows[] = {
        {"chests never", K_CHEST, IDENT_KNOWN, IDENT_KNOWN, false},
        {"weapons both known", K_SWORD, IDENT_KNOWN, IDENT_KNOWN, true},
        {"weapons one unknown", K_SWORD, IDENT_KNOWN, 0, false},
        {"ammunition both unknown", K_ARROW, 0, 0, true},
        {"ammunition known against unknown", K_ARROW, IDENT_KNOWN, 0, false},
        {"wands unknown", K_WAND, 0, 0, false},
        {"wands known or empty", K_WAND, IDENT_KNOWN, IDENT_EMPTY, true},
        {"potions unknown", K_CURE, 0, 0, true},
        {"rods unknown", K_ROD, 0, 0, true},
        {"books unknown", K_MAGIC_BOOK, 0, 0, false},
        {"books known", K_MAGIC_BOOK, IDENT_KNOWN, IDENT_KNOWN, true},
        {"cursed against clean", K_CURE, IDENT_CURSED, 0, false},
        {"broken against clean", K_ARROW, IDENT_BROKEN, 0, false},
    };
    for (const row &r : rows) {
        object_type a = make(r.kind), b = make(r.kind);
        a.ident = r.ident_a;
        b.ident = r.ident_b;
        EXPECT_EQ(object_similar(&a, &b), r.similar) << r.what;
        // Stacking must not depend on which of the two objects is asked about first.
        EXPECT_EQ(object_similar(&b, &a), r.similar) << r.what;
    }
    object_type arrow = make(K_ARROW), sword = make(K_SWORD);
    EXPECT_FALSE(object_similar(&arrow, &sword));
}

TEST_F(stack_test, AmmunitionMustMatchInEveryFigure) {
    // Changes one field of the second of two equal stacks and returns whether they still stack, so
    // false means that the field matters. With 5 and 5 the total is only 10, far from the limit on
    // counts.
    auto differ = [&](void (*change)(object_type *)) {
        object_type a = make(K_ARROW, 5), b = make(K_ARROW, 5);
        change(&b);
        return object_similar(&a, &b);
    };
    EXPECT_FALSE(differ([](object_type *o) { o->to_h = 1; }));
    EXPECT_FALSE(differ([](object_type *o) { o->to_d = -1; }));
    EXPECT_FALSE(differ([](object_type *o) { o->name2 = 1; }));
    EXPECT_FALSE(differ([](object_type *o) { o->xtra1 = 1; }));
    EXPECT_FALSE(differ([](object_type *o) { o->timeout = 3; }));
    EXPECT_FALSE(differ([](object_type *o) { o->dd = 2; }));
    // Weight is the exception: it is not compared, so a difference there does not keep arrows
    // apart.
    EXPECT_TRUE(differ([](object_type *o) { o->weight = 9; }));
}

TEST_F(stack_test, InscriptionsAndDiscountsFollowTheForceOptions) {
    struct row {
        uint16_t note_a, note_b;
        uint8_t discount_a, discount_b;
        bool force_notes, force_costs;
        bool similar;
    };
    // Two different notes never stack, whatever the options, but a note against none does under
    // force_notes. An INSCRIP_ value in the discount field acts like a note: against 0 it needs
    // force_notes, and force_costs does not help. Plain discounts such as 10 and 20 need
    // force_costs. A feeling against a real discount is refused even with both options on.
    const row rows[] = {
        {1, 1, 0, 0, false, false, true},
        {1, 2, 0, 0, true, true, false},
        {1, 0, 0, 0, false, false, false},
        {1, 0, 0, 0, true, false, true},
        {0, 0, INSCRIP_AVERAGE, INSCRIP_GOOD, true, true, false},
        {0, 0, INSCRIP_AVERAGE, 0, true, false, true},
        {0, 0, INSCRIP_AVERAGE, 0, false, true, false},
        {0, 0, INSCRIP_AVERAGE, 10, true, true, false},
        {0, 0, 10, 20, false, false, false},
        {0, 0, 10, 20, false, true, true},
    };
    for (const row &r : rows) {
        // Both options are set for every row, since a value left by the row before would change
        // the answer.
        set_option(OPT_stack_force_notes, r.force_notes);
        set_option(OPT_stack_force_costs, r.force_costs);
        object_type a = make(K_CURE), b = make(K_CURE);
        a.note = r.note_a;
        b.note = r.note_b;
        a.discount = r.discount_a;
        b.discount = r.discount_b;
        EXPECT_EQ(object_similar(&a, &b), r.similar)
            << r.note_a << "/" << r.note_b << " " << int(r.discount_a) << "/" << int(r.discount_b);
    }
}

// The highest total allowed is 99: 60 and 39 stack, while 60 and 40 make 100 and do not.
TEST_F(stack_test, CountsTogetherMustStayBelowAHundred) {
    object_type a = make(K_ARROW, 60), b = make(K_ARROW, 60);
    EXPECT_FALSE(object_similar(&a, &b));
    b.number = 39;
    EXPECT_TRUE(object_similar(&a, &b));
    b.number = 40;
    EXPECT_FALSE(object_similar(&a, &b));

    // Merging is capped even when a caller skips the test.
    b.number = 60;
    // 60 and 60 would make 120; the count stops at 99 and the other 21 are lost.
    object_absorb(&a, &b);
    EXPECT_EQ(a.number, 99);
}

TEST_F(stack_test, AbsorbCarriesKnowledgeNotesAndCharges) {
    object_type a = make(K_WAND, 2), b = make(K_WAND, 1);
    a.pval = 7;
    a.ident = IDENT_EMPTY;
    a.discount = 10;
    b.pval = 4;
    b.ident = IDENT_KNOWN | IDENT_STORE | IDENT_MENTAL;
    b.note = 3;
    b.discount = INSCRIP_GOOD;
    // Counts and charges add up: 2 and 1 wands make 3, and 7 and 4 charges make 11. The first
    // stack has no note of its own, so it takes note 3 from the second.
    object_absorb(&a, &b);
    EXPECT_EQ(a.number, 3);
    EXPECT_EQ(a.pval, 11);
    EXPECT_EQ(a.ident, IDENT_KNOWN | IDENT_STORE | IDENT_MENTAL);  // knowing clears the empty mark
    EXPECT_EQ(a.note, 3);
    // Becoming known drops the old feeling, then the larger of the two is kept.
    EXPECT_EQ(a.discount, INSCRIP_GOOD);

    object_type kept = make(K_CURE), plain = make(K_CURE);
    kept.note = 5;
    // An object without a note must not wipe out the one already there.
    object_absorb(&kept, &plain);
    EXPECT_EQ(kept.note, 5);

    object_type rods = make(K_ROD, 2), rod = make(K_ROD, 1);
    rods.timeout = 4;
    rod.timeout = 6;
    // A rod stack's pval is its total recharge, worked out again from the new count, while the
    // timeouts 4 and 6 are simply added.
    object_absorb(&rods, &rod);
    EXPECT_EQ(rods.pval, 30);  // three rods of recharge 10
    EXPECT_EQ(rods.timeout, 10);
}

TEST_F(stack_test, DeviceChargesSplitByShare) {
    object_type wands = make(K_WAND, 3), part{};
    wands.pval = 12;
    // One wand of three takes 12 * 1 / 3 = 4 charges, and the source keeps the other 8, so none
    // are made or lost.
    split_device_charges(&wands, &part, 1);
    EXPECT_EQ(part.pval, 4);
    EXPECT_EQ(wands.pval, 8);

    // Taking the whole stack leaves the source as it was: it is about to go.
    object_type all = make(K_STAFF, 2), copy{};
    all.pval = 9;
    split_device_charges(&all, &copy, 2);
    EXPECT_EQ(copy.pval, 9);
    EXPECT_EQ(all.pval, 9);

    object_type rods = make(K_ROD, 3), rod{};
    rods.pval = 30;
    rods.timeout = 15;
    // A timeout is not split by share. The rod taken away gets as much of the 15 as its own
    // recharge of 10 can hold, and the remaining 5 stay behind; an even share would have been 5.
    split_device_charges(&rods, &rod, 1);
    EXPECT_EQ(rod.pval, 10);
    EXPECT_EQ(rod.timeout, 10);
    EXPECT_EQ(rods.pval, 20);
    EXPECT_EQ(rods.timeout, 5);

    object_type arrows = make(K_ARROW, 3), some{};
    arrows.pval = 6;
    // Arrows are no device, so their pval is not shared out and the new part keeps its 0.
    split_device_charges(&arrows, &some, 1);
    EXPECT_EQ(some.pval, 0);

    object_type used = make(K_WAND, 4);
    used.pval = 10;
    // One wand of four takes 10 * 1 / 4 = 2 charges, rounded down, which leaves 8.
    reduce_device_charges(&used, 1);
    EXPECT_EQ(used.pval, 8);
    // Using up the whole stack leaves the charges alone, as splitting off a whole stack does.
    reduce_device_charges(&used, 4);
    EXPECT_EQ(used.pval, 8);
}

}  // namespace
