// Traps set off by the player: falls, pits, darts and gases, and the hit roll.
#include <gtest/gtest.h>

#include "dungeon/cave.h"
#include "dungeon/sight.h"
#include "engine/game.h"
#include "engine/game_turn.h"
#include "engine/move_commands.h"
#include "engine/move_fixture.h"
#include "foundation/random.h"
#include "player/attack.h"

using trap_test = move_test;

// Most traps come in pairs, once bare and once with the matching protection. The message is
// expected both times, since protection stops the harm and not the trap. A floating player still
// goes through the trapdoor, so that row looks only at the hit points.
TEST_F(trap_test, each_trap_does_its_harm_unless_the_player_is_protected) {
    struct {
        int terrain;
        void (*protect)();
        bool (*harmed)();
        const char *said_text;
    } cases[] = {
        {16, [] {}, [] { return player.chp < 100 && player.depth == 2 && player.leaving; }, "床が抜けて"},
        {16, [] { player.ffall = true; }, [] { return player.chp < 100; }, "下の階に柔らかに着地した。"},
        {17, [] {}, [] { return player.chp < 100; }, "落し穴に落ちてしまった！"},
        {17, [] { player.ffall = true; }, [] { return player.chp < 100; }, "落し穴の底に柔らかに着地した。"},
        {18, [] { player.ffall = true; }, [] { return player.chp < 100 || player.cut > 0; },
         "敷かれていたスパイクに触らずに済んだ。"},
        {28, [] {}, [] { return player.blind >= 25; }, "黒いガスに包み込まれた！"},
        {28, [] { player.resist_blind = true; }, [] { return player.blind > 0; }, "黒いガスに包み込まれた！"},
        {29, [] {}, [] { return player.confused >= 10; }, "きらめくガスに包み込まれた！"},
        {29, [] { player.resist_confu = true; }, [] { return player.confused > 0; }, "きらめくガスに"},
        {30, [] {}, [] { return player.poisoned >= 10; }, "刺激的な緑色のガスに包み込まれた！"},
        {30, [] { player.oppose_pois = 5; }, [] { return player.poisoned > 0; }, "刺激的な緑色のガスに"},
        {31, [] {}, [] { return player.paralyzed >= 5; }, "奇妙な白い霧に包まれた！"},
        {31, [] { player.free_act = true; }, [] { return player.paralyzed > 0; }, "奇妙な白い霧に"},
        {22, [] {}, [] { return player.chp <= 96; }, "炎に包まれた！"},
        {22, [] { player.immune_fire = true; }, [] { return player.chp < 100; }, "炎に包まれた！"},
        {23, [] {}, [] { return player.chp <= 96; }, "酸が吹きかけられた！"},
    };
    for (const auto &c : cases) {
        room(10, 10, 14, 20, true);
        // A fresh player drops the protection of the row before. It also wipes hit points, depth
        // and position, so those are set after it, and protect() runs last of all.
        player = player_type{};
        player.mhp = player.chp = 100;
        // The trapdoor row expects depth 2, one level below this.
        player.depth = 1;
        place_player(12, 12);
        set_terrain(12, 12, c.terrain);
        c.protect();
        // The expected result is read from the player's own fields, so a row that uses another
        // kind of protection needs its field added here.
        bool protected_case = player.ffall || player.resist_blind || player.resist_confu || player.oppose_pois ||
                              player.free_act || player.immune_fire;
        hit_trap(12, 12);
        // Harm must be the exact opposite of protection. For terrain 22, a bare player has to lose
        // at least 4 of 100 hit points, and one immune to fire has to lose none.
        EXPECT_EQ(c.harmed(), !protected_case) << c.terrain << " " << protected_case;
        EXPECT_TRUE(said(c.said_text)) << c.terrain;
        // Neighbouring rows often expect the same text, so old messages are cleared to keep one
        // row from passing on the message of another.
        message_state_reset();
    }
}

TEST_F(trap_test, a_spiked_pit_impales_or_not_and_poison_doubles_unless_resisted) {
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    Rand_start_normal(7);
    bool impaled = false, plain = false;
    // With 40 falls from a fixed seed, both outcomes turn up, which the check after the loop
    // requires.
    for (int i = 0; i < 40; ++i) {
        player.chp = 1000;
        // The cut shows which outcome happened, so one left over from an earlier fall would send a
        // plain fall into the wrong branch.
        player.cut = player.poisoned = 0;
        set_terrain(12, 12, 19);
        hit_trap(12, 12);
        int damage = 1000 - player.chp;
        if (player.cut) {
            impaled = true;
            EXPECT_GE(damage, 8);  // 2d6 doubled twice
            EXPECT_EQ(damage % 4, 0);
            EXPECT_GT(player.poisoned, 0);
        } else {
            plain = true;
            // Without the spikes the damage is the bare 2d6, from 2 to 12.
            EXPECT_GE(damage, 2);
            EXPECT_LE(damage, 12);
        }
    }
    EXPECT_TRUE(impaled && plain);

    player.oppose_pois = 1000;
    // Hit points are not restored here. With poison resisted only the impaling doubles the 2d6, so
    // a fall costs at most 24, and 20 falls at most 480 of the roughly 1000 left.
    for (int i = 0; i < 20; ++i) {
        player.poisoned = 0;
        hit_trap(12, 12);
        EXPECT_EQ(player.poisoned, 0);
    }
}

TEST_F(trap_test, the_summon_rune_is_used_up) {
    room(10, 10, 14, 20, true);
    place_player(12, 12);
    set_terrain(12, 12, 20);
    // The grid is marked as remembered first, so that the check below proves the rune's mark was
    // removed and not merely absent.
    remember(12, 12, 12, 12);
    hit_trap(12, 12);
    EXPECT_EQ(grid_terrain[12][12], TERRAIN_FLOOR);
    EXPECT_FALSE(grid_flags[12][12] & GRID_MEMO);
    EXPECT_TRUE(said("突如吹き出した煙に包まれた！"));
}

// Five in 100 rolls hit and five miss whatever the skill and armour. Over 2000 rolls that makes
// about 100 hits when skill cannot win and about 1900 when it cannot lose; the limits are set
// loosely around those figures.
TEST(hit_chance, the_first_tenth_decides_at_once_and_armour_blocks_the_rest) {
    Rand_start_normal(3);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) hits += test_hit_chance(0, 0, true);
    EXPECT_GT(hits, 40);  // only the automatic 5 in 100 hit
    EXPECT_LT(hits, 170);
    // Some skill against far greater armour does no better than no skill at all.
    hits = 0;
    for (int i = 0; i < 2000; ++i) hits += test_hit_chance(100, 1000, true);
    EXPECT_LT(hits, 170);
    hits = 0;
    for (int i = 0; i < 2000; ++i) hits += test_hit_chance(1000, 0, false);
    EXPECT_GT(hits, 1830);  // all but the automatic misses
}

// The command path of a game turn, as the headless front end drives it: the walk command and its direction
// are read as keys (the digit keymaps come from the pref files, which this level has not read), the step
// lands on a rune of teleportation, its message is shown and the character is thrown across the level.
TEST_F(trap_test, walking_onto_a_teleport_rune_throws_the_player_far_away) {
    // The room is made this large so that there is floor at least 50 grids away to land on.
    room(5, 5, 60, 150, true);
    place_player(30, 30);
    set_terrain(30, 31, TERRAIN_TRAP_FIRST + 5);
    remember(29, 29, 31, 32);
    level_exists = true;
    player.energy = 100;
    keys->type(";6");
    key_terminal::starved_key = ',';  // should the walk be refused, the turn still ends
    take_player_turn();
    // Zero means the turn asked for no key beyond the two typed; otherwise the top screen row is
    // printed to show what was waiting.
    EXPECT_EQ(key_terminal::starved, 0) << key_terminal::top_row_when_starved;
    EXPECT_EQ(player.energy_use, 100);
    EXPECT_TRUE(said("テレポート・トラップにひっかかった！"));
    // said() looks for the message among those given, while this checks that it also reached the
    // top row of the screen.
    EXPECT_NE(keys->row(0).find("テレポート・トラップにひっかかった！"), std::string::npos) << keys->row(0);
    // The distance is measured from the rune, where the step ended, not from the starting grid.
    EXPECT_GE(grid_distance(30, 31, player.py, player.px), 50);
    // The player's own grid holds -1 and an empty one 0, so these two checks show that the player
    // was entered at the new place and removed from the rune.
    EXPECT_EQ(grid_monster[player.py][player.px], -1);
    EXPECT_EQ(grid_monster[30][31], 0);
    // The flag is put back so that later tests do not take this level for a live one.
    level_exists = false;
}
