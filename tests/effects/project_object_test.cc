// Floor objects under a projection: which families each element destroys, what an IGNORE_ flag or an
// artifact keeps, and chests unlocked by the disarming elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dungeon/cave.h"
#include "effects/aimed.h"
#include "effects/effects_fixture.h"
#include "effects/project.h"
#include "effects/project_effects.h"
#include "object/object_list.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "term/message.h"
#include "player/target.h"

namespace {

using family_set = std::set<int>;

// The set's sorted order is what lets destroyed_by run set_difference over it. A family missing
// here is neither laid nor ever reported as destroyed, so the by_ sets below must stay subsets of
// it.
const family_set every_family = {
    TV_SKELETON, TV_BOTTLE, TV_JUNK,  TV_SPIKE,   TV_CHEST,  TV_SHOT,      TV_ARROW,      TV_BOLT,
    TV_BOW,      TV_DIGGING, TV_HAFTED, TV_POLEARM, TV_SWORD, TV_BOOTS,    TV_GLOVES,     TV_HELM,
    TV_CROWN,    TV_SHIELD, TV_CLOAK, TV_SOFT_ARMOR, TV_HARD_ARMOR, TV_DRAG_ARMOR, TV_LITE, TV_AMULET,
    TV_RING,     TV_STAFF,  TV_WAND,  TV_ROD,     TV_SCROLL, TV_POTION,    TV_FLASK,      TV_FOOD,
    TV_MAGIC_BOOK, TV_PRAYER_BOOK,
};

const family_set by_acid = {TV_SKELETON, TV_BOTTLE, TV_JUNK,   TV_CHEST,     TV_ARROW,      TV_BOLT,
                            TV_BOW,      TV_HAFTED, TV_POLEARM, TV_SWORD,    TV_BOOTS,      TV_GLOVES,
                            TV_HELM,     TV_CROWN,  TV_SHIELD, TV_CLOAK,     TV_SOFT_ARMOR, TV_HARD_ARMOR,
                            TV_DRAG_ARMOR, TV_STAFF, TV_SCROLL};
const family_set by_elec = {TV_RING, TV_WAND, TV_ROD};
const family_set by_fire = {TV_CHEST, TV_ARROW, TV_BOW,   TV_HAFTED, TV_POLEARM,    TV_BOOTS,      TV_GLOVES,
                            TV_CLOAK, TV_SOFT_ARMOR, TV_LITE, TV_STAFF, TV_SCROLL, TV_MAGIC_BOOK, TV_PRAYER_BOOK};
const family_set by_cold = {TV_BOTTLE, TV_POTION, TV_FLASK};

// Works on a copy, so the shared constants stay as they are. Plasma, for one, expects the 14 fire
// families plus the 3 electric ones, which do not overlap: 17 in all.
family_set joined(const family_set &a, const family_set &b) {
    family_set out = a;
    out.insert(b.begin(), b.end());
    return out;
}

struct project_object_test : effects_test {
    static constexpr int Y = 20, X = 40;

    // One item of every family on the grid, each carrying the flags given.
    void lay_every_family(uint32_t flags3) {
        // The flags go on the shared kind entry, not on the single object, and are written even
        // when zero. That way a round without protection does not inherit the ignore flags of the
        // round before.
        for (int tval : every_family) {
            kind_table[kind_of(tval)].flags3 = flags3;
            drop(Y, X, item(tval));
        }
    }
    // Finds the losses by subtraction: whatever is in every_family but no longer on the grid
    // counts as destroyed. The grid must therefore hold a full fresh set from lay_every_family
    // beforehand, or families that were never laid would be reported as gone.
    family_set destroyed_by(int typ) {
        project_object_effect(-1, 0, Y, X, 50, typ);
        family_set left;
        for (int tval : families_on(Y, X)) left.insert(tval);
        family_set gone;
        std::set_difference(every_family.begin(), every_family.end(), left.begin(), left.end(),
                            std::inserter(gone, gone.begin()));
        return gone;
    }
};

// Each element is tried twice, first on plain objects and then on objects whose kinds carry
// TR3_IGNORE_MASK. An empty second set means the flags protect everything; a repeated set means
// they protect nothing.
TEST_F(project_object_test, each_element_destroys_its_families_unless_they_ignore_it) {
    struct row {
        int typ;
        family_set destroyed, destroyed_when_ignoring;
    } rows[] = {
        {GF_ACID, by_acid, {}},
        {GF_ELEC, by_elec, {}},
        {GF_FIRE, by_fire, {}},
        {GF_COLD, by_cold, {}},
        {GF_PLASMA, joined(by_fire, by_elec), {}},
        {GF_METEOR, joined(by_fire, by_cold), {}},
        {GF_ICE, by_cold, by_cold},  // smashed, whatever protects them
        {GF_FORCE, by_cold, by_cold},
        {GF_SOUND, by_cold, by_cold},
        {GF_SHARD, by_cold, by_cold},
        {GF_MANA, every_family, every_family},
        {GF_HOLY_ORB, {}, {}},
        {GF_DARK, {}, {}},
        {GF_POIS, {}, {}},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.typ);
        for (bool ignoring : {false, true}) {
            // Survivors of the previous round still lie here. Left in place, an old unprotected or
            // protected copy could hide the loss of its freshly laid twin, since destroyed_by sees
            // families and not single objects.
            delete_object(Y, X);
            lay_every_family(ignoring ? TR3_IGNORE_MASK : 0);
            EXPECT_EQ(destroyed_by(r.typ), ignoring ? r.destroyed_when_ignoring : r.destroyed) << ignoring;
        }
    }
}

TEST_F(project_object_test, seen_objects_are_named_as_they_go_and_artifacts_survive) {
    object_type scroll = item(TV_SCROLL);
    object_type relic = item(TV_SCROLL);
    // A non-zero name1 is all that sets the artifact apart from the plain scroll, so the different
    // outcome can only come from that.
    relic.name1 = 1;
    object_type unseen = item(TV_SCROLL);
    // With marked off, the scroll burns like the first one, but the call returns false and says
    // nothing: the result reports what was noticed, not what was destroyed.
    unseen.marked = false;
    drop(Y, X, scroll);
    EXPECT_TRUE(project_object_effect(-1, 0, Y, X, 10, GF_FIRE));
    EXPECT_EQ(said(), "床上の光の巻物が燃え上がった！");
    EXPECT_TRUE(families_on(Y, X).empty());

    message_state_reset();
    drop(Y, X, relic);
    EXPECT_TRUE(project_object_effect(-1, 0, Y, X, 10, GF_FIRE));
    EXPECT_EQ(said(), "しかし床上の古びた光の巻物には影響がなかった！");
    EXPECT_EQ(families_on(Y, X).size(), 1u);

    message_state_reset();
    // The relic survived the fire, so it has to be removed by hand before the grid can be expected
    // to end up empty.
    delete_object(Y, X);
    drop(Y, X, unseen);
    EXPECT_FALSE(project_object_effect(-1, 0, Y, X, 10, GF_FIRE));
    EXPECT_EQ(said(), "");
    EXPECT_TRUE(families_on(Y, X).empty());  // gone all the same

    // Two swords that differ only in the curse. The table above expects a holy orb to destroy
    // nothing, because the objects laid there get no curse; here the cursed sword alone must go.
    object_type blessed = item(TV_SWORD), damned = item(TV_SWORD);
    damned.ident |= IDENT_CURSED;
    drop(Y, X, blessed);
    drop(Y, X, damned);
    project_object_effect(-1, 0, Y, X, 10, GF_HOLY_ORB);
    // Must be fatal: the next line takes the head of the pile as the survivor, which only means
    // something if exactly one object is left.
    ASSERT_EQ(families_on(Y, X).size(), 1u);
    EXPECT_FALSE(cursed_p(&o_list[grid_object[Y][X]]));
}

TEST_F(project_object_test, disarming_elements_spring_a_chests_traps) {
    for (int typ : {GF_KILL_DOOR, GF_KILL_TRAP}) {
        delete_object(Y, X);
        message_state_reset();
        object_type chest = item(TV_CHEST);
        // A positive pval is a chest still locked; disarming flips the sign, so 12 becomes -12.
        // Clearing ident makes sure that IDENT_KNOWN, checked below, was set by the projection.
        chest.pval = 12;
        chest.ident = 0;
        int trapped = drop(Y, X, chest);
        object_type empty = item(TV_CHEST);
        empty.pval = -3;  // already open
        int opened = drop(Y, X, empty);
        EXPECT_TRUE(project_object_effect(-1, 0, Y, X, 0, typ));
        EXPECT_EQ(o_list[trapped].pval, -12);
        EXPECT_TRUE(o_list[trapped].ident & IDENT_KNOWN);
        EXPECT_EQ(o_list[opened].pval, -3);
        // Two chests lie on the grid but a single click is expected, so the open one must stay
        // silent as well as unchanged.
        EXPECT_EQ(said(), "カチッと音がした！");
    }
}

// A ball aimed over a mixed pile: fire takes the paper and leaves the glass, cold the other way round.
TEST_F(project_object_test, fire_and_cold_balls_over_scrolls_and_potions) {
    struct row {
        int typ;
        int survivor;
    } rows[] = {{GF_FIRE, TV_POTION}, {GF_COLD, TV_SCROLL}};
    for (const row &r : rows) {
        // Both grids are emptied for each row, as the fire round leaves potions that the cold
        // round would otherwise find next to its own.
        delete_object(30, 36);
        delete_object(30, 37);
        drop(30, 36, item(TV_SCROLL, 5));
        drop(30, 36, item(TV_POTION, 5));
        drop(30, 37, item(TV_SCROLL, 2));
        drop(30, 37, item(TV_POTION, 2));
        set_target_grid(30, 37);
        fire_ball(r.typ, 5, 30, 2);
        // The comparison is with a one-element vector, so each grid must hold exactly one object,
        // the surviving stack; a second pile entry of the same family would fail too.
        for (int x : {36, 37}) EXPECT_EQ(families_on(30, x), std::vector<int>{r.survivor}) << r.typ << " " << x;
    }
}

}  // namespace
