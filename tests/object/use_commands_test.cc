// Using items: the refusals, the device roll, what is used up, and the pseudo-identification pass.
#include "object/use_commands.h"

#include <gtest/gtest.h>

#include "object/pack_fixture.h"
#include "object/pseudo_id.h"

namespace {

// Drives the item commands with typed keys and checks the turn, the stack, the tried mark and the
// log, then checks the feelings that sensing gives to worn gear. SetUp starts from a player who
// can see, stands on a lit square and has so much device skill that a roll does not get in the
// way; each test then spoils just the condition it is about. Player, class and grid are globals,
// so they are set again before every test.
struct use_test : pack_test {
    void SetUp() override {
        pack_test::SetUp();
        grid_flags[player.py][player.px] |= GRID_SEEN;
        player.blind = player.confused = 0;
        player.energy_use = 0;
        player.lev = 1;
        player.skill_dev = 30000;
        player.notice = player.window = 0;
        cls.flags = 0;
        // With this base and divisor a single call of sense_inventory() is enough, which the
        // sensing tests below rely on.
        cls.sense_base = 0;
        cls.sense_div = 1;
    }
    void TearDown() override {
        player.blind = player.confused = 0;
        player.lev = 1;
        player.skill_dev = 0;
        pack_test::TearDown();
    }
};

TEST_F(use_test, FoodAndPotionsAreUsedUpAndTriedEvenWhenNothingHappens) {
    struct row { int kind; void (*command)(); };
    for (row r : {row{K_CURE, do_cmd_quaff_potion}, row{K_RATION, do_cmd_eat_food}}) {
        SCOPED_TRACE(r.kind);
        int slot = carry(r.kind, 2, 0);
        kinds[r.kind].tried = false;
        player.energy_use = 0;
        keys("a");
        r.command();
        EXPECT_EQ(player.energy_use, 100);
        EXPECT_EQ(pack_items[slot].number, 1);
        EXPECT_TRUE(kinds[r.kind].tried);
        // Empties the pack by hand so that the next kind lands in the first slot again, where the
        // key a finds it. Count and weight must be cleared along with it.
        std::memset(pack_items, 0, sizeof(pack_items));
        player.inven_cnt = 0;
        player.total_weight = 0;
    }
}

TEST_F(use_test, ReadingIsRefusedBeforeAnyTimePasses) {
    carry(K_SCROLL, 1, 0);
    struct row { int blind, confused; bool dark; const char *text; };
    for (row r : {row{1, 0, false, "目が見えない。"}, row{0, 0, true, "明かりがないので、暗くて読めない。"},
                  row{0, 1, false, "混乱していて読めない。"}}) {
        SCOPED_TRACE(r.text);
        player.blind = static_cast<int16_t>(r.blind);
        player.confused = static_cast<int16_t>(r.confused);
        // Takes the light away for this row only. It is given back at the end of the pass, or the
        // confused row would be refused for the dark instead.
        if (r.dark) grid_flags[player.py][player.px] &= ~GRID_SEEN;
        keys("a");
        do_cmd_read_scroll();
        EXPECT_EQ(player.energy_use, 0);
        EXPECT_TRUE(logged(r.text));
        EXPECT_EQ(pack_items[0].number, 1);
        grid_flags[player.py][player.px] |= GRID_SEEN;
    }
}

TEST_F(use_test, AScrollThatDidNothingStaysButTheTurnIsSpent) {
    carry(K_SCROLL, 1, 0);
    keys("a");
    do_cmd_read_scroll();
    EXPECT_EQ(player.energy_use, 100);
    // Unlike food and potions, a scroll is kept when its effect did not take, though the turn is
    // gone and the kind counts as tried.
    EXPECT_EQ(pack_items[0].number, 1);
    EXPECT_TRUE(kinds[K_SCROLL].tried);
}

TEST_F(use_test, StaffChargesAndSkill) {
    kinds[K_STAFF].level = 10;
    int slot = carry(K_STAFF, 1, 0);
    pack_items[slot].pval = 0;
    keys("a");
    do_cmd_use_staff();
    // Trying an empty staff costs the turn as well, and the mark set on it records that it has no
    // charges.
    EXPECT_EQ(player.energy_use, 100);
    EXPECT_TRUE(logged("この杖にはもう魔力が残っていない。"));
    EXPECT_TRUE(pack_items[slot].ident & IDENT_EMPTY);

    pack_items[slot].pval = 3;
    keys("a");
    do_cmd_use_staff();
    EXPECT_EQ(pack_items[slot].pval, 3);  // the effect did not take, so no charge is spent
    EXPECT_TRUE(kinds[K_STAFF].tried);

    // Skill 12 against level 10 leaves a chance of 2, below the floor of 3: failure unless lifted.
    player.skill_dev = 12;
    // A try fails with 1/2 + 1/2 * 2/3 = 5/6, about 167 times in 200. Without the lift all 200
    // would fail, which the upper bound rules out.
    int failed = 0;
    for (int i = 0; i < 200; ++i) {
        // Clears the log on each pass, or one failure would be counted again for all the tries
        // after it.
        message_state_reset();
        keys("a");
        do_cmd_use_staff();
        if (logged("杖をうまく使えなかった。")) ++failed;
    }
    EXPECT_GT(failed, 110);  // lifted half the time, then two draws in three fail
    EXPECT_LT(failed, 190);
}

TEST_F(use_test, WandsAndRodsSpendNothingWhenUnused) {
    int wand = carry(K_WAND, 1, 0);
    pack_items[wand].pval = 4;
    // Only the wand is chosen and no direction is typed. The aim then costs no charge and no turn,
    // and the kind stays untried.
    keys("a");
    do_cmd_aim_wand();
    EXPECT_EQ(pack_items[wand].pval, 4);
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_FALSE(kinds[K_WAND].tried);
}

TEST_F(use_test, FeelingsByObject) {
    // The last two columns are the feelings expected from a heavy and a light sense; 0 means no
    // feeling at all.
    struct row { bool artifact, ego, cursed; int to_h; int heavy, light; };
    // The light sense is vaguer: a cursed artifact and a cursed ego item both feel just cursed,
    // and an artifact feels no better than a plain +2 sword.
    for (row r : {row{true, false, false, 0, INSCRIP_SPECIAL, INSCRIP_GOOD},
                  row{true, false, true, 0, INSCRIP_TERRIBLE, INSCRIP_CURSED},
                  row{false, true, true, 0, INSCRIP_WORTHLESS, INSCRIP_CURSED},
                  row{false, true, false, 0, INSCRIP_EXCELLENT, INSCRIP_GOOD},
                  row{false, false, false, 2, INSCRIP_GOOD, INSCRIP_GOOD},
                  row{false, false, false, -2, INSCRIP_AVERAGE, 0}, row{false, false, false, 0, INSCRIP_AVERAGE, 0}}) {
        object_type o = make(K_SWORD);
        o.name1 = r.artifact ? A_BLADE : 0;
        o.name2 = r.ego ? E_FLAME : 0;
        o.to_h = static_cast<int16_t>(r.to_h);
        if (r.cursed) o.ident |= IDENT_CURSED;
        EXPECT_EQ(feeling_heavy(&o), r.heavy);
        EXPECT_EQ(feeling_light(&o), r.light);
    }
}

TEST_F(use_test, SensingTheWornWeapon) {
    put(SLOT_WEAPON, make(K_SWORD));
    sense_inventory();  // a light sense finds nothing in an average weapon
    EXPECT_EQ(pack_items[SLOT_WEAPON].discount, 0);

    // Confusion is tried with the heavy sense already on, so the missing feeling can only come
    // from the confusion.
    player.confused = 1;
    cls.flags = CF_PSEUDO_ID_HEAVY;
    sense_inventory();
    EXPECT_EQ(pack_items[SLOT_WEAPON].discount, 0);

    player.confused = 0;
    sense_inventory();
    // The feeling is stored in the discount field, and IDENT_SENSE records that the item has been
    // sensed.
    EXPECT_EQ(pack_items[SLOT_WEAPON].discount, INSCRIP_AVERAGE);
    EXPECT_TRUE(pack_items[SLOT_WEAPON].ident & IDENT_SENSE);
    EXPECT_TRUE(logged("は並という感じがする..."));
}

TEST_F(use_test, AnIndestructibleMarkIsSensedAgainAndMakesTheRestHeavy) {
    object_type art = make(K_SWORD);
    art.name1 = A_BLADE;
    art.discount = INSCRIP_INDESTRUCTIBLE;
    put(SLOT_WEAPON, art);
    put(SLOT_BODY, make(K_ARMOUR));
    // The class has only the light sense here, which would call the artifact good and say nothing
    // of the plain armour. Both results are heavy ones, so the marked weapon has changed the whole
    // pass.
    sense_inventory();
    EXPECT_EQ(pack_items[SLOT_WEAPON].discount, INSCRIP_SPECIAL);
    EXPECT_EQ(pack_items[SLOT_BODY].discount, INSCRIP_AVERAGE);
}

}  // namespace
