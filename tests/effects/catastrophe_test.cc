// Destruction and earthquakes: what they leave of the grids, the objects, the monsters and the player,
// and, over many seeds on a crowded level, only grids they may leave.
#include "effects/catastrophe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "dungeon/sight.h"
#include "effects/area_fixture.h"
#include "foundation/random.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "player/timed.h"
#include "term/message.h"

namespace {

// Keeps a copy of the level from before a catastrophe, so that the level afterwards can be judged
// grid by grid. A test lays its level, calls snapshot, sets off the catastrophe and then calls
// expect_sound_level with the same centre and reach.
struct catastrophe_test : area_test {
    uint8_t terrain_before[DUNGEON_ROWS][DUNGEON_COLS];
    // Noted beforehand because the question is whether the old grid could be changed; asked
    // afterwards, it would be answered for the new terrain.
    bool changeable_before[DUNGEON_ROWS][DUNGEON_COLS];

    // Call it after the last change to the level: terrain set later would be taken for the work of
    // the catastrophe.
    void snapshot() {
        std::memcpy(terrain_before, grid_terrain, sizeof(terrain_before));
        for (int y = 0; y < DUNGEON_ROWS; ++y)
            for (int x = 0; x < DUNGEON_COLS; ++x) changeable_before[y][x] = grid_is_changeable(y, x);
    }
    // The terrain a changed grid may turn into. TERRAIN_RUBBLE is not among it, in spite of the
    // name.
    static bool rubble(int t) {
        return t == TERRAIN_GRANITE || t == TERRAIN_QUARTZ || t == TERRAIN_MAGMA || t == TERRAIN_FLOOR;
    }
    static bool walls_allowed(const monster_type &m) {
        return (mr_info[m.r_idx].flags2 & (RF2_PASS_WALL | RF2_KILL_WALL)) != 0;
    }
    // The level a catastrophe at (cy, cx) of radius r may leave: only changeable grids within reach
    // changed, and to rock or floor; nobody inside rock who cannot pass it; no object inside new rock;
    // the monster list and the grids agree.
    void expect_sound_level(int cy, int cx, int r) {
        // The ASSERTs leave only this method, not the test that called it, so a caller that goes
        // on with more seeds has to ask HasFatalFailure.
        for (int y = 0; y < DUNGEON_ROWS; ++y) {
            for (int x = 0; x < DUNGEON_COLS; ++x) {
                int t = grid_terrain[y][x];
                if (t != terrain_before[y][x]) {
                    // The outermost ring of the 66 by 198 level must never change.
                    ASSERT_TRUE(y >= 1 && y <= 64 && x >= 1 && x <= 196) << y << "," << x;
                    ASSERT_LE(grid_distance(cy, cx, y, x), r);
                    ASSERT_TRUE(changeable_before[y][x]);
                    ASSERT_TRUE(rubble(t)) << t;
                    ASSERT_EQ(grid_object[y][x], 0);
                }
                int m = grid_monster[y][x];
                // Skips empty grids, which hold 0, and the player's, which holds -1.
                if (m > 0) {
                    ASSERT_EQ(mon_list[m].fy, y);
                    ASSERT_EQ(mon_list[m].fx, x);
                    if (grid_flags[y][x] & GRID_WALL) {
                        ASSERT_TRUE(walls_allowed(mon_list[m]));
                    }
                }
            }
        }
        ASSERT_EQ(grid_monster[player.py][player.px], -1);
        ASSERT_FALSE(grid_flags[player.py][player.px] & GRID_WALL);
        // The pass over the grids cannot notice a living monster that stands on no grid, so the
        // list is checked against the grids as well. An entry with r_idx 0 is dead and is skipped.
        for (int i = 1; i < mon_max; ++i) {
            const monster_type &m = mon_list[i];
            if (m.r_idx) {
                ASSERT_EQ(grid_monster[m.fy][m.fx], i);
            }
        }
    }
};

// At depth 0 both effects give their message and nothing more: the wall, the monster and the
// player's sight, all well within reach, stay as they were.
TEST_F(catastrophe_test, the_town_only_trembles) {
    player.depth = 0;
    set_terrain(31, 31, TERRAIN_GRANITE);
    int r = add_race("町犬", 'C', 0);
    int m = monster_at(30, 32, r, 10);
    snapshot();
    destroy_area(30, 30, 15);
    EXPECT_EQ(said_since(), "地面が一瞬震えた。");
    earthquake(30, 30, 10);
    EXPECT_EQ(said_since(), "地面が一瞬震えた。");
    EXPECT_EQ(std::memcmp(terrain_before, grid_terrain, sizeof(terrain_before)), 0);
    EXPECT_EQ(mon_list[m].r_idx, r);
    EXPECT_EQ(player.blind, 0);
}

TEST_F(catastrophe_test, destruction_clears_every_grid_in_reach_but_the_centre_and_the_player) {
    int beast = add_race("岩喰い", 'R', 5);
    int lord = add_race("深淵の王", 'P', 40, RF1_UNIQUE);
    monster_at(30, 42, beast, 10);             // the centre: left alone
    monster_at(30, 45, lord, 1000);            // uniques are not spared
    monster_at(33, 38, beast, 10);
    int far = monster_at(30, 60, beast, 10);   // out of reach
    drop(31, 41, item(TV_FOOD));
    drop(30, 30, item(TV_SWORD));              // under the player
    set_terrain(32, 44, TERRAIN_DOWN_STAIR);   // stays
    set_terrain(28, 40, TERRAIN_PERMANENT);    // stays
    object_type relic = item(TV_LITE);
    relic.name1 = 1;
    drop(29, 43, relic);                       // an artifact keeps its grid
    grid_flags[31][43] |= GRID_VAULT | GRID_MEMO;
    // The player stands 7 columns from the centre, the last distance in reach, while the sword at
    // (30, 30) is 12 away.
    place_player(30, 35);
    snapshot();

    destroy_area(30, 42, 7);

    expect_sound_level(30, 42, 7);
    for (int y = 23; y <= 37; ++y) {
        for (int x = 35; x <= 49; ++x) {
            // Reach follows grid_distance and not the square box: the corner (23, 35) counts as 7
            // + 3 = 10 and is left out.
            if (grid_distance(30, 42, y, x) > 7) continue;
            SCOPED_TRACE(std::to_string(y) + "," + std::to_string(x));
            // These flags go from the centre and the player's grid too, although whatever stands
            // there is spared.
            EXPECT_FALSE(grid_flags[y][x] & (GRID_ROOM | GRID_VAULT | GRID_MEMO | GRID_GLOW));
            bool centre = y == 30 && x == 42, player_grid = y == 30 && x == 35;
            if (!centre && !player_grid) {
                EXPECT_EQ(grid_monster[y][x], 0);
            }
        }
    }
    EXPECT_EQ(mon_list[grid_monster[30][42]].r_idx, beast);
    EXPECT_EQ(mon_list[far].fx, 60);
    EXPECT_EQ(grid_terrain[32][44], TERRAIN_DOWN_STAIR);
    EXPECT_EQ(grid_terrain[28][40], TERRAIN_PERMANENT);
    EXPECT_EQ(grid_terrain[30][42], TERRAIN_FLOOR);
    // The artifact is still there, so its grid cannot have changed terrain either:
    // expect_sound_level allows no object on a changed grid.
    EXPECT_NE(grid_object[29][43], 0);
    EXPECT_EQ(grid_terrain[player.py][player.px], TERRAIN_FLOOR);
    EXPECT_EQ(families_on(30, 30), std::vector<int>{TV_SWORD});  // out of reach
    // Position 0 means that the flash is the first message, and the separator that another one
    // follows it.
    EXPECT_EQ(said_since().find("燃えるような閃光が発生した！ / "), 0u);
    EXPECT_GE(player.blind, 11);
    EXPECT_LE(player.blind, 20);
    EXPECT_TRUE(player.update & PU_FORGET_VIEW);
    EXPECT_TRUE(player.window & PW_MONLIST);
}

TEST_F(catastrophe_test, destruction_dazzles_only_the_unprotected_and_only_inside) {
    struct row {
        bool resist_blind, resist_lite, inside;
        bool blinded;
    };
    // Either resistance is enough to prevent blindness, but a protected player inside still gets
    // the message; outside there is neither.
    for (row r : {row{false, false, true, true}, row{true, false, true, false}, row{false, true, true, false},
                  row{false, false, false, false}}) {
        player.blind = 0;
        player.resist_blind = r.resist_blind;
        player.resist_lite = r.resist_lite;
        // Column 33 is 3 from the centre and within the reach of 5; column 20 is 10 away.
        place_player(30, r.inside ? 33 : 20);
        destroy_area(30, 30, 5);
        EXPECT_EQ(player.blind > 0, r.blinded);
        EXPECT_EQ(said_since().find("燃えるような閃光") != std::string::npos, r.inside);
        // Gives the next case open ground again, as this one may have left rock where the player
        // will be placed. The messages are dropped last, so that anything set_blind says goes with
        // them.
        fill(20, 20, 40, 40, TERRAIN_FLOOR);
        set_blind(0);
        said_since();
    }
}

// Seeds until the quake crushes the player's grid, the level laid anew each time; the messages of that quake.
template <typename Lay>
std::string quake_until_player_hit(Lay lay, int cy, int cx, int r) {
    for (int seed = 1; seed < 2000; ++seed) {
        // The level is laid before the generator is seeded, so the seed decides the quake alone.
        // Seeds that miss the player are passed over, and only the message naming the dungeon ends
        // the search.
        lay();
        Rand_start_normal(static_cast<uint32_t>(seed));
        message_state_reset();
        earthquake(cy, cx, r);
        std::string said = effects_test::said();
        if (said.find("ダンジョン") != std::string::npos) return said;
    }
    // Reports the failure without stopping, so the caller goes on with an empty string.
    ADD_FAILURE() << "the player's grid was never crushed";
    return "";
}

TEST_F(catastrophe_test, a_player_crushed_with_nowhere_to_go_takes_300_and_stays_on_open_ground) {
    auto lay = [] {
        // Solid granite around the player leaves him no grid to step to. The centre at (30, 26) is
        // 4 columns away, within the radius of 6.
        fill(20, 20, 40, 40, TERRAIN_GRANITE);
        set_terrain(30, 30, TERRAIN_FLOOR);
        place_player(30, 30);
        set_terrain(30, 26, TERRAIN_FLOOR);  // the centre, a few grids away
    };
    std::string said = quake_until_player_hit(lay, 30, 26, 6);
    EXPECT_NE(said.find("あなたはひどい怪我を負った！"), std::string::npos) << said;
    // The search stops at the first hit, so exactly one blow of 300 has been taken.
    EXPECT_EQ(player.chp, 5000 - 300);
    EXPECT_EQ(player.py, 30);
    EXPECT_EQ(player.px, 30);
    EXPECT_EQ(grid_terrain[30][30], TERRAIN_FLOOR);  // the player's own grid is spared
    EXPECT_EQ(grid_monster[30][30], -1);
}

TEST_F(catastrophe_test, a_crushed_player_with_room_dodges_or_is_hit_and_steps_aside) {
    int dodged = 0, struck = 0;
    // Runs until both outcomes have come up three times. The seed limit only keeps the loop from
    // running on for ever, and the counts after it fail if either outcome stayed rare.
    for (int seed = 1; seed < 3000 && (dodged < 3 || struck < 3); ++seed) {
        fill(20, 20, 40, 40, TERRAIN_FLOOR);
        place_player(30, 30);
        // Hit points and stun are reset for each seed, so the damage measured below belongs to one
        // quake.
        player.chp = 5000;
        set_stun(0);
        Rand_start_normal(static_cast<uint32_t>(seed));
        message_state_reset();
        earthquake(30, 28, 4);  // the centre itself is never crushed
        std::string said = effects_test::said();
        // Without the message the player's grid was not hit, so he must not have moved.
        if (said.find("ダンジョン") == std::string::npos) {
            EXPECT_EQ(player.py, 30);
            EXPECT_EQ(player.px, 30);
            continue;
        }
        SCOPED_TRACE(said);
        EXPECT_EQ(grid_distance(30, 30, player.py, player.px), 1);
        EXPECT_EQ(grid_terrain[player.py][player.px], TERRAIN_FLOOR);
        EXPECT_NE(grid_terrain[30][30], TERRAIN_FLOOR);  // open ground crushed always turns to rock
        if (said.find("降り注ぐ岩をうまく避けた！") != std::string::npos) {
            ++dodged;
            EXPECT_EQ(player.chp, 5000);
            EXPECT_EQ(player.stun, 0);
        } else {
            ++struck;
            EXPECT_TRUE(said.find("岩石があなたに直撃した!") != std::string::npos ||
                        said.find("あなたは床と壁との間に挟まれてしまった！") != std::string::npos);
            // A hit costs 10 to 40 hit points and always stuns, while a dodge costs nothing; in
            // both cases the player ends one grid away.
            EXPECT_GE(5000 - player.chp, 10);
            EXPECT_LE(5000 - player.chp, 40);
            EXPECT_GT(player.stun, 0);
        }
    }
    EXPECT_GE(dodged, 3);
    EXPECT_GE(struck, 3);
    set_stun(0);
}

TEST_F(catastrophe_test, wall_passers_are_never_hurt_and_rooted_monsters_never_survive_a_crush) {
    int ghost = add_race("壁抜け", 'G', 10, 0, RF2_PASS_WALL);
    int borer = add_race("岩掘り", 'w', 10, 0, RF2_KILL_WALL);
    int rooted = add_race("岩苔", 'm', 10, RF1_NEVER_MOVE);
    int walker = add_race("洞窟熊", 'q', 10);
    int rooted_dead = 0, walker_hurt = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        // Monsters and floor are set up anew for each seed. All four stand 2 grids from the
        // centre, inside the radius of 3.
        wipe_mon_list();
        fill(20, 40, 40, 60, TERRAIN_FLOOR);
        int g = monster_at(30, 48, ghost, 50), b = monster_at(30, 52, borer, 50);
        int m = monster_at(28, 50, rooted, 500), w = monster_at(32, 50, walker, 500);
        Rand_start_normal(static_cast<uint32_t>(seed));
        snapshot();
        earthquake(30, 50, 3);
        expect_sound_level(30, 50, 3);
        EXPECT_EQ(mon_list[g].hp, 50);
        EXPECT_EQ(mon_list[b].hp, 50);
        EXPECT_EQ(mon_list[g].fx, 48);
        // A monster that cannot move has no way out, so it is either dead or untouched, never
        // merely wounded.
        if (!mon_list[m].r_idx)
            ++rooted_dead;
        else
            EXPECT_EQ(mon_list[m].hp, 500);
        // A walker that lived through a hit has lost at most 32 hit points and moved aside by one
        // grid.
        if (mon_list[w].r_idx && mon_list[w].hp < 500) {
            ++walker_hurt;
            EXPECT_GE(mon_list[w].hp, 500 - 32);
            EXPECT_EQ(grid_distance(32, 50, mon_list[w].fy, mon_list[w].fx), 1);
        }
    }
    // Without these counts the test would also pass if no quake ever reached either monster.
    EXPECT_GT(rooted_dead, 10);
    EXPECT_GT(walker_hurt, 10);
}

TEST_F(catastrophe_test, a_buried_monster_is_named_as_it_goes) {
    int rooted = add_race("岩苔", 'm', 10, RF1_NEVER_MOVE);
    panel_at(20, 30);  // in sight of the map: named without the off-screen mark
    for (int seed = 1; seed < 500; ++seed) {
        wipe_mon_list();
        int m = monster_at(30, 51, rooted, 5);
        Rand_start_normal(static_cast<uint32_t>(seed));
        message_state_reset();
        earthquake(30, 50, 1);
        // Still alive means that this seed spared its grid, so the next one is tried. The first
        // death must give the cry and then the burial, and no other message.
        if (mon_list[m].r_idx) continue;
        EXPECT_EQ(effects_test::said(), "岩苔は苦痛で泣きわめいた！ / 岩苔は岩石に埋もれてしまった！");
        return;
    }
    ADD_FAILURE() << "never buried";
}

TEST_F(catastrophe_test, over_many_seeds_a_crowded_level_keeps_only_allowed_grids) {
    int races[] = {add_race("洞窟熊", 'q', 5), add_race("壁抜け", 'G', 5, 0, RF2_PASS_WALL),
                   add_race("岩苔", 'm', 5, RF1_NEVER_MOVE), add_race("深淵の王", 'P', 40, RF1_UNIQUE)};
    // Each seed builds a different crowded level, sets off one catastrophe and checks the result
    // against the snapshot.
    for (int seed = 1; seed <= 120; ++seed) {
        Rand_start_normal(static_cast<uint32_t>(seed));
        wipe_mon_list();
        wipe_o_list();
        fill(1, 1, 64, 196, TERRAIN_GRANITE);
        room(5, 5, 60, 150, true);
        for (int i = 0; i < 200; ++i) {
            int y = 5 + rand_int(56), x = 5 + rand_int(146);
            static constexpr int scatter[] = {TERRAIN_GRANITE, TERRAIN_MAGMA, TERRAIN_RUBBLE, TERRAIN_DOWN_STAIR,
                                              TERRAIN_GLYPH, TERRAIN_PERMANENT, TERRAIN_CLOSED_DOOR};
            // Stairs and permanent rock are mixed in so that grids which must not change lie among
            // those which may.
            set_terrain(y, x, scatter[rand_int(7)]);
        }
        // The centre falls in rows 5 to 60 and columns 5 to 150, anywhere in the room.
        int cy = 5 + rand_int(56), cx = 5 + rand_int(146);
        for (int i = 0; i < 40; ++i) {
            int y = cy - 8 + rand_int(17), x = cx - 8 + rand_int(17);
            // A centre near the edge gives places outside the level's inner grids; those and
            // occupied grids are skipped, so fewer than 40 things may be placed.
            if (y < 1 || y > 64 || x < 1 || x > 196 || grid_monster[y][x]) continue;
            if (i % 3 == 0) {
                drop(y, x, item(TV_FOOD));
            } else {
                int r = races[rand_int(4)];
                // Only the race that passes walls may start inside rock; another one there would
                // fail the check even if the catastrophe did nothing.
                if (!(grid_flags[y][x] & GRID_WALL) || (mr_info[r].flags2 & RF2_PASS_WALL)) monster_at(y, x, r, 20);
            }
        }
        int py = cy - 3 + rand_int(7), px = cx - 3 + rand_int(7);
        // The chosen grid may hold rock or a monster, so both are cleared before the player is put
        // there. He is at most 3 rows and 3 columns from the centre, often within reach.
        set_terrain(py, px, TERRAIN_FLOOR);
        delete_monster(py, px);
        place_player(py, px);
        player.chp = 5000;
        snapshot();
        // The radius runs from 0 to 15, so the smallest case and ones beyond the earthquake's
        // limit both occur.
        int r = rand_int(16);
        SCOPED_TRACE(std::to_string(seed) + ": " + std::to_string(cy) + "," + std::to_string(cx) + " r " +
                     std::to_string(r));
        if (seed % 2)
            earthquake(cy, cx, r);
        else
            destroy_area(cy, cx, r);
        // An earthquake is held to a reach of 12 even when asked for more: with r = 15 a change at
        // distance 13 fails for a quake but is allowed for destruction.
        expect_sound_level(cy, cx, seed % 2 ? std::min(r, 12) : r);
        // Stops at the first bad level, so that the trace names the seed that made it.
        if (HasFatalFailure()) return;
        // Stun and blindness would otherwise carry over to the next seed. The messages are cleared
        // after them, together with anything these calls say.
        set_stun(0);
        set_blind(0);
        message_state_reset();
    }
}

}  // namespace
