// Firing and throwing: the prompts, the flight with its pauses, where missiles land or break, and the hit.
#include "player/missile.h"

#include <gtest/gtest.h>

#include "monster/race_flags.h"
#include "object/object_constants.h"
#include "player/combat_fixture.h"
#include "term/options.h"

namespace {

// Fires and throws from the character at row 5, column 5 of a walled room by feeding key strings
// to the commands, then looks at the pack, the floor and the monsters. In a key string the first
// letter picks the object and the next key the direction. Direction 6 runs to the granite at
// column 21, so landing columns show how far a missile flew. shooting_skill and command_keys
// prepare a shot; kind_at and items_on_row_from tell where it ended.
struct missile_test : combat_test {
    void SetUp() override {
        combat_test::SetUp();
        player.ammo_tval = TV_ARROW;
        player.ammo_mult = 3;
    }
    // Kept by the class, since every change to the pack works the bonuses out again.
    void shooting_skill(int skill) {
        cls.c_thb = static_cast<int16_t>(skill);
        // The player's copy is set too, so the skill holds for a shot made before the bonuses are
        // next worked out.
        player.skill_thb = player.skill_tht = static_cast<int16_t>(skill);
    }
    void wield_bow() { put(SLOT_BOW, make(K_BOW)); }
    // Objects lying on row 5 from column x1 on, the number of items counted.
    static int items_on_row_from(int x1) {
        int n = 0;
        for (int x = x1; x < DUNGEON_COLS; ++x)
            for (int i = grid_object[5][x]; i; i = o_list[i].next_o_idx) n += o_list[i].number;
        return n;
    }
    // A new command: the keys it will read, and no direction left from the last one.
    static void command_keys(const char *typed) {
        player.command_dir = 0;
        keys(typed);
    }
    static int kind_at(int y, int x) { return grid_object[y][x] ? o_list[grid_object[y][x]].k_idx : 0; }
};

// A refusal or a cancelled prompt must leave both the turn and the stack of five arrows untouched.
TEST_F(missile_test, NoBowOrCancellingCostsNothing) {
    carry(K_ARROW, 5);
    fire_command();
    EXPECT_EQ(last_message(), "射撃用の武器を持っていない。");
    EXPECT_EQ(player.energy_use, 0);

    wield_bow();
    keys("a");  // then Escape at the direction
    fire_command();
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_EQ(pack_items[0].number, 5);
    keys("");
    throw_command();
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_EQ(pack_items[0].number, 5);
}

TEST_F(missile_test, AShotThroughEmptyFloorLandsBeforeTheWallPausingAtEachGrid) {
    wield_bow();
    carry(K_ARROW, 5);
    player.num_fire = 2;
    op_ptr->delay_factor = 3;
    command_keys("a6");
    fire_command();
    // Two shots a turn make one shot cost 100 / 2.
    EXPECT_EQ(player.energy_use, 50);
    EXPECT_EQ(pack_items[0].number, 4);
    EXPECT_EQ(kind_at(5, 20), K_ARROW);  // the granite at column 21 stops it
    // The arrow enters 15 grids, columns 6 to 20, and waits 9 at each with the factor at 3.
    EXPECT_EQ(key_terminal::delay_ms, 15 * 9);

    op_ptr->delay_factor = 0;
    key_terminal::delay_ms = 0;
    command_keys("a4");
    fire_command();
    EXPECT_EQ(kind_at(5, 2), K_ARROW);
    EXPECT_EQ(key_terminal::delay_ms, 0);
}

TEST_F(missile_test, ShotsStopAtTheFirstMonsterHitOrMissed) {
    wield_bow();
    carry(K_ARROW, 8);
    int race = add_race("藪猪", 1);
    race_table[race].ac = 20;  // misses now and then
    int near = add_monster(5, 8, race, 30000);
    int far = add_monster(5, 12, race, 30000);
    shooting_skill(40);
    for (int i = 0; i < 8; ++i) {
        command_keys("a6");
        fire_command();
    }
    EXPECT_EQ(pack_items[0].k_idx, 0);
    EXPECT_EQ(mon_list[far].hp, 30000);
    // An arrow past column 8 would mean a miss flew on towards the second monster.
    EXPECT_EQ(items_on_row_from(9), 0);
    int landed = items_on_row_from(8);
    EXPECT_LT(landed, 8);  // some broke on the boar
    EXPECT_GT(landed, 0);
    EXPECT_LT(mon_list[near].hp, 30000);
    EXPECT_TRUE(logged("が藪猪に命中した。"));
}

TEST_F(missile_test, FiveAimsAtTheTargetWhileItCanBeSeen) {
    wield_bow();
    carry(K_ARROW, 5);
    shooting_skill(300);
    int m = add_monster(7, 11, add_race("藪猪", 1), 30000);
    player.target_set = 1;
    player.target_who = static_cast<int16_t>(m);
    command_keys("a5");
    fire_command();
    EXPECT_LT(mon_list[m].hp, 30000);
    // Nothing on row 5 shows that the arrow went to the target on row 7 and did not fly straight
    // east.
    EXPECT_EQ(items_on_row_from(6), 0);

    mon_list[m].ml = false;  // no longer a target: the prompt asks again
    // The 5 is refused now that the target is out of sight, and the 6 answers the prompt that
    // follows.
    command_keys("a56");
    fire_command();
    EXPECT_EQ(kind_at(5, 20), K_ARROW);
    EXPECT_EQ(pack_items[0].number, 3);
}

TEST_F(missile_test, KillsByMissileUseTheKillWordAndGiveExperience) {
    wield_bow();
    carry(K_ARROW, 10);
    struct row {
        const char *name;
        char symbol;
        uint32_t flags3;
        const char *message;
    } rows[] = {{"野うさぎ", 'r', 0, "野うさぎは死んだ。"},
                {"骨の兵士", 's', RF3_UNDEAD, "骨の兵士を倒した。"},
                {"渦巻く霧", 'v', 0, "渦巻く霧を倒した。"}};
    shooting_skill(300);
    player.lev = player.max_lev = 10;  // from 380 points, level 11 from 500
    // Three kills add 30, and 430 stays below 500, so the level that divides the experience is 10
    // for all three rows.
    player.exp = player.max_exp = 400;
    for (const row &r : rows) {
        int race = add_race(r.name, 2, r.flags3, r.symbol);
        race_table[race].mexp = 50;  // 50 x 2 / 10 = 10 points
        int32_t before = player.exp;
        // With 0 hit points one hit kills; the loop below allows for two misses.
        add_monster(5, 7, race, 0);
        for (int shot = 0; shot < 3 && grid_monster[5][7]; ++shot) {
            command_keys("a6");
            fire_command();
        }
        EXPECT_EQ(grid_monster[5][7], 0) << r.name;
        EXPECT_TRUE(logged(r.message)) << r.name;
        EXPECT_EQ(player.exp, before + 10) << r.name;
    }
}

// Weight 200 gives 230 / 200 = 1 grid and column 6, weight 50 gives 4 and column 9; weight 10
// would give 23 and is held to 10, column 15.
TEST_F(missile_test, ThrowingRangeFollowsStrengthAndWeight) {
    struct row {
        int weight;
        int lands_at;  // (3 + 20) * 10 / weight grids, at most 10
    } rows[] = {{200, 6}, {50, 9}, {10, 15}, {1, 15}};
    for (const row &r : rows) {
        object_type o = make(K_SWORD);
        o.weight = static_cast<int16_t>(r.weight);
        put(0, o);
        command_keys("a6");
        throw_command();
        EXPECT_EQ(player.energy_use, 100);
        EXPECT_EQ(kind_at(5, r.lands_at), K_SWORD) << r.weight;
        // The sword must be off the floor before the next row, and the room and the character's
        // own -1 are then put back.
        wipe_grid_arrays();
        for (int y = 0; y < DUNGEON_ROWS; ++y)
            for (int x = 0; x < DUNGEON_COLS; ++x)
                set_terrain(y, x, y >= 2 && y <= 8 && x >= 2 && x <= 20 ? TERRAIN_FLOOR : TERRAIN_GRANITE);
        grid_monster[5][5] = -1;
    }
}

TEST_F(missile_test, PotionsBreakOnMonstersButNotOnTheFloor) {
    object_type potion = make(K_WATER, 2);
    potion.weight = 4;
    put(0, potion);
    command_keys("a6");
    throw_command();
    EXPECT_EQ(kind_at(5, 15), K_WATER);

    add_monster(5, 7, add_race("藪猪", 1), 100);
    command_keys("a6");
    throw_command();
    // The slot is empty and the breakage chance of a potion is 100, so the second one leaves
    // nothing behind.
    EXPECT_EQ(pack_items[0].k_idx, 0);
    EXPECT_EQ(items_on_row_from(6) , 1);  // only the first one is left
}

TEST_F(missile_test, AThrownWandTakesItsShareOfTheCharges) {
    object_type wand = make(K_WAND, 2);
    wand.pval = 10;
    wand.weight = 10;
    put(0, wand);
    command_keys("a6");
    throw_command();
    // 10 charges over 2 wands: the one thrown takes 5.
    EXPECT_EQ(pack_items[0].pval, 5);
    ASSERT_EQ(kind_at(5, 15), K_WAND);
    EXPECT_EQ(o_list[grid_object[5][15]].pval, 5);
}

TEST_F(missile_test, BreakageByFamily) {
    struct row {
        int tval, chance;
    } rows[] = {{TV_POTION, 100}, {TV_FOOD, 100}, {TV_FLASK, 100}, {TV_SCROLL, 50}, {TV_LITE, 50},
                {TV_ARROW, 35},   {TV_SHOT, 25},  {TV_WAND, 25},   {TV_SWORD, 10},  {TV_ROD, 10}};
    for (const row &r : rows) {
        // A zeroed object with just its tval will do, as the chance follows the family.
        object_type o{};
        o.tval = static_cast<uint8_t>(r.tval);
        EXPECT_EQ(breakage_chance(&o), r.chance) << r.tval;
    }
}

}  // namespace
