// The item families that code tests by range: ammunition, weapons, armour and what can be worn.
#include <gtest/gtest.h>

#include "object/object.h"

// Checks the range tests for item families against a table of types, so that a range that is too
// wide or too narrow shows up. Ammunition, weapons and armour never overlap in the table, and all
// three count as wearable, as do bows, lights, amulets and rings. The bare numbers 24 and 41
// belong to no family, and the trace names the type that failed.
TEST(TvalFamilies, EachFamilyHoldsItsTypesAndNoOthers) {
    struct {
        int tval;
        bool ammo, weapon, armour, wearable;
    } const cases[] = {
        {TV_JUNK, false, false, false, false},       {TV_CHEST, false, false, false, false},
        {TV_SHOT, true, false, false, true},         {TV_BOLT, true, false, false, true},
        {TV_BOW, false, false, false, true},         {TV_DIGGING, false, true, false, true},
        {TV_SWORD, false, true, false, true},        {24, false, false, false, false},
        {TV_BOOTS, false, false, true, true},        {TV_DRAG_ARMOR, false, false, true, true},
        {TV_LITE, false, false, false, true},        {TV_AMULET, false, false, false, true},
        {41, false, false, false, false},            {TV_RING, false, false, false, true},
        {TV_STAFF, false, false, false, false},      {TV_GOLD, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tval);
        EXPECT_EQ(tval_is_ammo(c.tval), c.ammo);
        EXPECT_EQ(tval_is_weapon(c.tval), c.weapon);
        EXPECT_EQ(tval_is_armour(c.tval), c.armour);
        EXPECT_EQ(tval_is_wearable(c.tval), c.wearable);
    }
}
