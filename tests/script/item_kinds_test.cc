// Every usable kind of the game's content, used once through its command with the game's own scripts
// on a level where a monster stands in sight: the use ends (no hang, no script error), says something,
// uses up what the command says it does, and the kind is learned exactly when the use identified it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/records.h"
#include "object/object_constants.h"
#include "object/use_commands.h"
#include "script/item_use_fixture.h"

namespace {

// What using the object once leaves of it.
enum class spends {
    one,             // one of the stack is gone, whatever the use did (food, potions)
    one_if_used,     // one is gone when the use says it was used (scrolls)
    charge_if_used,  // a charge is gone when the use says it was used (staffs, wands)
    nothing,         // the object stays as it was (rods: the script sets their recharge time)
};

struct family {
    const char *name;
    int tval;
    void (*command)();
    const char *keys;  // typed after the object's letter: aiming at the monster, which stands east
    spends rule;
};

void PrintTo(const family &f, std::ostream *out) { *out << f.name; }

// The families whose kinds are used; a family's scripts are written in its own file.
constexpr family FAMILIES[] = {
    {"food", TV_FOOD, do_cmd_eat_food, "", spends::one},
    {"potion", TV_POTION, do_cmd_quaff_potion, "", spends::one},
    {"scroll", TV_SCROLL, do_cmd_read_scroll, "", spends::one_if_used},
    {"staff", TV_STAFF, do_cmd_use_staff, "", spends::charge_if_used},
    {"wand", TV_WAND, do_cmd_aim_wand, "6", spends::charge_if_used},
    {"rod", TV_ROD, do_cmd_zap_rod, "6", spends::nothing},  // an unknown rod asks for a direction
};

constexpr int STACK = 3, CHARGES = 5;

struct item_kinds_test : item_use_test, ::testing::WithParamInterface<family> {};

TEST_P(item_kinds_test, EveryKindUsedOnceSpeaksSpendsAndIsLearnedWhenIdentified) {
    const family &f = GetParam();
    int kinds_used = 0;
    for (int k = 1; k < limits->max_kinds; ++k) {
        const object_kind &kind = k_info[k];
        if (!kind.name || kind.tval != f.tval) continue;
        SCOPED_TRACE(std::string(f.name) + " sub-type " + std::to_string(kind.sval));
        fresh_level(1000 + k);
        carry(k, STACK, f.rule == spends::charge_if_used ? CHARGES : 0);
        int charges_before = carried(k).second;
        use_answer a = use(f.command, f.keys);
        ++kinds_used;

        ASSERT_TRUE(a.answered) << "the use did not return (a script error?)";
        EXPECT_GT(a.said, 0) << "the use said nothing";
        EXPECT_EQ(kind.aware, a.identified);
        EXPECT_TRUE(kind.tried);
        auto [number, charges] = carried(k);
        switch (f.rule) {
        case spends::one: EXPECT_EQ(number, STACK - 1); break;
        case spends::one_if_used: EXPECT_EQ(number, a.used ? STACK - 1 : STACK); break;
        case spends::charge_if_used:
            EXPECT_EQ(number, STACK);
            EXPECT_EQ(charges, a.used ? charges_before - 1 : charges_before);
            break;
        case spends::nothing: EXPECT_EQ(number, STACK); break;
        }
    }
    EXPECT_GT(kinds_used, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, item_kinds_test, ::testing::ValuesIn(FAMILIES),
                         [](const ::testing::TestParamInfo<family> &info) { return std::string(info.param.name); });

}  // namespace
