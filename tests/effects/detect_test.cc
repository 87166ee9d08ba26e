// Detection: exactly the things inside the main map panel become known, with one message when any was
// found; nothing the player remembered elsewhere is forgotten.
#include "effects/detect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "dungeon/map_display.h"
#include "effects/area_fixture.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "object/object_constants.h"
#include "object/object_list.h"

namespace {

using grid = std::pair<int, int>;

// With an 80 by 24 main terminal the panel shows 22 rows and 66 columns: rows 10-31, columns 40-105.
const std::vector<grid> inside = {{10, 40}, {31, 105}, {20, 60}, {10, 105}};
// The first four lie one step beyond the panel: row 9 above it, row 32 below, column 106 right and
// column 39 left. The fifth is far away in both directions.
const std::vector<grid> outside = {{9, 40}, {32, 105}, {31, 106}, {20, 39}, {40, 120}};

// Fixes the panel at row 10, column 40 and compares the memory bits of the whole level before and
// after a detection. A test calls snapshot() just before detecting and newly_remembered()
// afterwards.
struct detect_test : area_test {
    uint8_t memory[DUNGEON_ROWS][GRID_STRIDE];

    void SetUp() override {
        area_test::SetUp();
        // The base set-up has to run first, since the panel and the player changed here belong to
        // the level it builds.
        panel_at(10, 40);
        // Without telepathy, a monster that comes into sight during a test was shown by the
        // detection itself.
        player.telepathy = false;
        // Grids remembered before, inside and outside the panel, stay remembered.
        grid_flags[12][50] |= GRID_MEMO;
        grid_flags[45][130] |= GRID_MEMO;
    }
    void snapshot() { std::memcpy(memory, grid_flags, sizeof(memory)); }
    // The grids whose memory changed since the snapshot; none may have lost it.
    std::vector<grid> newly_remembered() {
        // Scans row by row, then by column, so the result is sorted whatever order the grids were
        // detected in. Expected lists must be written in that order: {10, 105} comes before {20,
        // 60}.
        std::vector<grid> out;
        for (int y = 0; y < DUNGEON_ROWS; ++y) {
            for (int x = 0; x < DUNGEON_COLS; ++x) {
                // A grid can only move from unknown to known here. One that was already known is
                // left out of the result, and one that lost its bit fails the test at once.
                bool was = memory[y][x] & GRID_MEMO, is = grid_flags[y][x] & GRID_MEMO;
                EXPECT_FALSE(was && !is) << "forgot " << y << "," << x;
                if (is && !was) out.push_back({y, x});
            }
        }
        return out;
    }
};

// The lower bounds belong to the area and the upper ones do not: rows 10 to 31 give y2 = 32, and
// columns 40 to 105 give x2 = 106. With big tiles the 66 columns become 33, so x2 is 40 + 33 = 73
// while the rows stay as they were.
TEST_F(detect_test, the_area_is_the_main_map_panel) {
    detect_area a = detection_area();
    EXPECT_EQ(a.y1, 10);
    EXPECT_EQ(a.x1, 40);
    EXPECT_EQ(a.y2, 32);
    EXPECT_EQ(a.x2, 106);
    use_bigtile = true;  // two cells a grid: half the columns
    a = detection_area();
    EXPECT_EQ(a.x2, 40 + 33);
}

// One terrain detection: what is laid, what may be there afterwards, and the single message
// expected. The range first to last includes both ends, and a terrain that must come out exactly
// has the same value in both.
struct grid_case {
    const char *name;
    bool (*detect)();
    int before;                // the terrain laid on every grid of the test
    int first, last;           // what a detected grid is afterwards
    const char *message;
};

// Hidden terrain must turn into a visible form, and visible terrain must keep its exact number. A
// hidden trap or secret door is checked against a range because several results are allowed, while
// hidden treasure has exactly one visible counterpart for magma and one for quartz.
const grid_case grid_cases[] = {
    {"hidden trap", detect_traps, TERRAIN_HIDDEN_TRAP, TERRAIN_TRAP_FIRST, TERRAIN_TRAP_LAST,
     "トラップの存在を感じとった！"},
    {"visible trap", detect_traps, TERRAIN_TRAP_FIRST + 5, TERRAIN_TRAP_FIRST + 5, TERRAIN_TRAP_FIRST + 5,
     "トラップの存在を感じとった！"},
    {"secret door", detect_doors, TERRAIN_SECRET_DOOR, TERRAIN_CLOSED_DOOR, TERRAIN_JAMMED_DOOR_LAST,
     "ドアの存在を感じとった！"},
    {"open door", detect_doors, TERRAIN_OPEN_DOOR, TERRAIN_OPEN_DOOR, TERRAIN_OPEN_DOOR, "ドアの存在を感じとった！"},
    {"broken door", detect_doors, TERRAIN_BROKEN_DOOR, TERRAIN_BROKEN_DOOR, TERRAIN_BROKEN_DOOR,
     "ドアの存在を感じとった！"},
    {"locked door", detect_doors, TERRAIN_LOCKED_DOOR_FIRST + 2, TERRAIN_LOCKED_DOOR_FIRST + 2,
     TERRAIN_LOCKED_DOOR_FIRST + 2, "ドアの存在を感じとった！"},
    {"up staircase", detect_stairs, TERRAIN_UP_STAIR, TERRAIN_UP_STAIR, TERRAIN_UP_STAIR, "階段の存在を感じとった！"},
    {"down staircase", detect_stairs, TERRAIN_DOWN_STAIR, TERRAIN_DOWN_STAIR, TERRAIN_DOWN_STAIR,
     "階段の存在を感じとった！"},
    {"magma with hidden treasure", detect_treasure, TERRAIN_MAGMA_HIDDEN_TREASURE, TERRAIN_MAGMA_TREASURE,
     TERRAIN_MAGMA_TREASURE, "埋蔵された財宝の存在を感じとった！"},
    {"quartz with hidden treasure", detect_treasure, TERRAIN_QUARTZ_HIDDEN_TREASURE, TERRAIN_QUARTZ_TREASURE,
     TERRAIN_QUARTZ_TREASURE, "埋蔵された財宝の存在を感じとった！"},
    {"magma with treasure", detect_treasure, TERRAIN_MAGMA_TREASURE, TERRAIN_MAGMA_TREASURE, TERRAIN_MAGMA_TREASURE,
     "埋蔵された財宝の存在を感じとった！"},
};

TEST_F(detect_test, grid_detections_show_what_lies_inside_the_panel_and_change_nothing_outside) {
    // The cases share one level and the same nine grids, so each must put back what it changed
    // before the next begins.
    for (const grid_case &c : grid_cases) {
        SCOPED_TRACE(c.name);
        for (grid g : inside) set_terrain(g.first, g.second, c.before);
        for (grid g : outside) set_terrain(g.first, g.second, c.before);
        // Taken after the terrain is laid and right before the detection, so the difference shows
        // the detection's work alone.
        snapshot();
        EXPECT_TRUE(c.detect());
        EXPECT_EQ(said_since(), c.message);
        std::vector<grid> shown = newly_remembered();
        // These are the four inside grids in scan order. The grid at row 12, column 50 was
        // remembered beforehand and so must not appear.
        EXPECT_EQ(shown, (std::vector<grid>{{10, 40}, {10, 105}, {20, 60}, {31, 105}}));
        for (grid g : inside) {
            int t = grid_terrain[g.first][g.second];
            EXPECT_TRUE(t >= c.first && t <= c.last) << t;
        }
        for (grid g : outside) {
            // Detection must not reveal hidden terrain beyond the panel either, so the outside
            // grids have to keep their original number as well as their memory.
            EXPECT_EQ(grid_terrain[g.first][g.second], c.before);
            set_terrain(g.first, g.second, TERRAIN_FLOOR);
        }
        for (grid g : inside) {
            set_terrain(g.first, g.second, TERRAIN_FLOOR);
            // A grid still remembered from this case would not count as newly remembered in the
            // next one, and the list of shown grids would come out empty.
            grid_flags[g.first][g.second] &= ~GRID_MEMO;
        }
    }
}

// Filling the whole panel with hidden traps turns one detection into a large sample of the random
// choice of trap. Kind 0, the first trap terrain, must not turn up at this depth.
TEST_F(detect_test, a_trap_shown_where_the_way_down_ends_is_never_a_trap_door) {
    player.depth = 127;
    fill(10, 40, 31, 105, TERRAIN_HIDDEN_TRAP);
    EXPECT_TRUE(detect_traps());
    int kinds[16] = {};
    // Each grid is counted by its distance from TERRAIN_TRAP_FIRST, which relies on the detection
    // having turned the whole panel into visible traps.
    for (int y = 10; y <= 31; ++y)
        for (int x = 40; x <= 105; ++x) ++kinds[grid_terrain[y][x] - TERRAIN_TRAP_FIRST];
    EXPECT_EQ(kinds[0], 0);
    // An even draw gives about 97 grids a kind (1452 / 15), so a floor of 40 leaves wide room for
    // chance and still catches a kind that is missing or rare.
    for (int k = 1; k < 16; ++k) EXPECT_GT(kinds[k], 40) << k;  // 1452 grids over 15 kinds
}

// The staircase and the gold at row 40, column 120 give the detections something to find if they
// look past the panel. Each must return false, and the message check at the end covers the whole
// run of them.
TEST_F(detect_test, nothing_found_is_not_told) {
    set_terrain(40, 120, TERRAIN_UP_STAIR);  // outside
    drop(40, 120, item(TV_GOLD));
    for (auto detect : {detect_traps, detect_doors, detect_stairs, detect_treasure, detect_objects_gold,
                        detect_objects_normal, detect_objects_magic, detect_monsters_normal,
                        detect_monsters_invis, detect_monsters_evil, detect_all})
        EXPECT_FALSE(detect());
    EXPECT_EQ(said_since(), "");
}

// With the panel at the corner, row 0 and column 0 fall inside its rectangle. The two staircases
// stand on that outermost border and must stay both unreported and unremembered.
TEST_F(detect_test, the_level_edge_is_never_looked_at) {
    panel_at(0, 0);
    set_terrain(0, 20, TERRAIN_DOWN_STAIR);
    set_terrain(20, 0, TERRAIN_DOWN_STAIR);
    EXPECT_FALSE(detect_stairs());
    EXPECT_FALSE(grid_flags[0][20] & GRID_MEMO);
    EXPECT_FALSE(grid_flags[20][0] & GRID_MEMO);
}

TEST_F(detect_test, object_detections_mark_the_floor_objects_of_their_kind_inside_the_panel) {
    // The three flags say which of the detections should mark the object. Gold answers only to the
    // first, and whatever is magic here is also a normal item.
    struct placed {
        const char *what;
        object_type o;
        bool gold, normal, magic;
    };
    object_type bonus_sword = item(TV_SWORD);
    // The sum decides for weapons: 2 - 1 = 1 is above zero, so this sword counts as magic although
    // one of its bonuses is negative.
    bonus_sword.to_h = 2;
    bonus_sword.to_d = -1;
    object_type cursed_sword = item(TV_SWORD);
    cursed_sword.to_h = 3;
    cursed_sword.to_d = -5;  // to_h + to_d below 0: not magic
    object_type armour = item(TV_SOFT_ARMOR);
    armour.to_a = 1;
    object_type ego = item(TV_BOOTS);
    ego.name2 = EGO_SLAY_EVIL;
    object_type artifact = item(TV_LITE);
    artifact.name1 = 1;
    std::vector<placed> objects = {
        {"gold", item(TV_GOLD), true, false, false},
        {"food", item(TV_FOOD), false, true, false},
        {"plain sword", item(TV_SWORD), false, true, false},
        {"sword +2,-1", bonus_sword, false, true, true},
        {"sword +3,-5", cursed_sword, false, true, false},
        {"armour [+1]", armour, false, true, true},
        {"ego boots", ego, false, true, true},
        {"artifact light", artifact, false, true, true},
    };
    for (int tval : {TV_AMULET, TV_RING, TV_STAFF, TV_WAND, TV_ROD, TV_SCROLL, TV_POTION, TV_MAGIC_BOOK,
                     TV_PRAYER_BOOK})
        objects.push_back({"magic family", item(tval), false, true, true});

    // The pointer to member picks the column of expectations that belongs to the detection, so one
    // loop can check the three of them.
    struct detection {
        bool (*detect)();
        bool placed::*wanted;
        const char *message;
    };
    for (detection d : {detection{detect_objects_gold, &placed::gold, "財宝の存在を感じとった！"},
                        detection{detect_objects_normal, &placed::normal, "アイテムの存在を感じとった！"},
                        detection{detect_objects_magic, &placed::magic, "魔法のアイテムの存在を感じとった！"}}) {
        // Both lists run parallel to objects: in[i] and out[i] are the o_list indexes of two
        // copies of objects[i], one on row 15 within the panel and one on row 33 below it.
        std::vector<int> in, out;
        for (size_t i = 0; i < objects.size(); ++i) {
            object_type o = objects[i].o;
            // Cleared so that a mark found afterwards can only have come from the detection.
            o.marked = 0;
            in.push_back(drop(15, 50 + static_cast<int>(i), o));
            out.push_back(drop(33, 50 + static_cast<int>(i), o));
        }
        object_type carried = item(TV_RING);
        carried.marked = 0;
        // A ring would answer to both the normal and the magic detection, so it is being held that
        // must keep it unmarked.
        int held = drop(16, 50, carried);  // counted as the hoard of a monster standing there
        o_list[held].held_m_idx = 1;
        EXPECT_TRUE(d.detect());
        EXPECT_EQ(said_since(), d.message);
        for (size_t i = 0; i < objects.size(); ++i) {
            SCOPED_TRACE(objects[i].what);
            EXPECT_EQ(o_list[in[i]].marked != 0, objects[i].*d.wanted);
            EXPECT_FALSE(o_list[out[i]].marked);
        }
        EXPECT_FALSE(o_list[held].marked);
        // A round drops 35 objects: 17 inside, 17 outside and the ring. Emptying the list lets the
        // next round start afresh, with no marks left over.
        wipe_o_list();
        // drop() linked the ring into this grid's pile before it was given a holder. Clearing the
        // head keeps the next round's ring from being chained to an index of the emptied list.
        grid_object[16][50] = 0;
    }
}

// Four races cover the combinations of invisible and evil. The normal detection finds whatever is
// not invisible, evil or not, and the evil one also finds what is invisible.
TEST_F(detect_test, monster_detections_show_their_monsters_until_the_next_turn_and_teach_the_lore) {
    int plain = add_race("野犬", 'C', 1);
    int ghost = add_race("霧霊", 'G', 1, 0, RF2_INVISIBLE);
    int fiend = add_race("小鬼", 'u', 1, 0, 0, RF3_EVIL);
    int wraith = add_race("影鬼", 'W', 1, 0, RF2_INVISIBLE, RF3_EVIL);
    // lore2 and lore3 are the race flags the player learns from a detection. The normal one
    // teaches nothing, so both are zero.
    struct detection {
        bool (*detect)();
        std::vector<int> found;
        uint32_t lore2, lore3;
        const char *message;
    };
    for (const detection &d :
         {detection{detect_monsters_normal, {plain, fiend}, 0, 0, "モンスターの存在を感じとった！"},
          detection{detect_monsters_invis, {ghost, wraith}, RF2_INVISIBLE, 0, "透明な生物の存在を感じとった！"},
          detection{detect_monsters_evil, {fiend, wraith}, 0, RF3_EVIL, "邪悪なる生物の存在を感じとった！"}}) {
        std::vector<int> in, out;
        for (int r : {plain, ghost, fiend, wraith}) {
            in.push_back(monster_at(12, 50 + r, r, 10, false));
            out.push_back(monster_at(35, 50 + r, r, 10, false));
            // Lore is kept by race and would outlast the deleted monsters, so a flag learned in
            // one round would spoil the check of the next.
            lore_table[r] = monster_lore{};
        }
        repair_mark_pending = clear_show_pending = false;
        // The race on display is one that the detection will find, so the monster window needs
        // redrawing exactly when lore about it was learned. That is what the PW_MONSTER check
        // compares.
        player.monster_race_idx = static_cast<int16_t>(d.found[0]);
        player.window = 0;
        EXPECT_TRUE(d.detect());
        EXPECT_EQ(said_since(), d.message);
        EXPECT_TRUE(repair_mark_pending && clear_show_pending);
        EXPECT_EQ((player.window & PW_MONSTER) != 0, (d.lore2 | d.lore3) != 0);
        for (int i = 0; i < 4; ++i) {
            const monster_type &m = mon_list[in[i]];
            bool wanted = std::find(d.found.begin(), d.found.end(), m.r_idx) != d.found.end();
            SCOPED_TRACE(m.r_idx);
            EXPECT_EQ(m.ml, wanted);
            // Both flags have to be set together on a monster that was found, so the masked value
            // is compared with the full pair, not just with zero.
            EXPECT_EQ((m.mflag & (MFLAG_MARK | MFLAG_SHOW)) == (MFLAG_MARK | MFLAG_SHOW), wanted);
            EXPECT_EQ(lore_table[m.r_idx].flags2, wanted ? d.lore2 : 0);
            EXPECT_EQ(lore_table[m.r_idx].flags3, wanted ? d.lore3 : 0);
            EXPECT_FALSE(mon_list[out[i]].ml);
            EXPECT_EQ(mon_list[out[i]].mflag, 0);
        }
        // The next round puts its monsters on the same grids, which must be free again by then.
        for (int i : in) delete_monster_idx(i);
        for (int i : out) delete_monster_idx(i);
    }
    repair_mark_pending = clear_show_pending = false;
}

// The ring would also answer to the magic detection and both monsters to the evil one. Their
// messages are absent from the expected text because detect_all runs neither of those two.
TEST_F(detect_test, detect_all_runs_the_eight_in_order_each_with_its_own_message) {
    set_terrain(12, 41, TERRAIN_HIDDEN_TRAP);
    set_terrain(12, 42, TERRAIN_SECRET_DOOR);
    set_terrain(12, 43, TERRAIN_UP_STAIR);
    set_terrain(12, 44, TERRAIN_QUARTZ_HIDDEN_TREASURE);
    drop(13, 41, item(TV_GOLD));
    drop(13, 42, item(TV_RING));
    monster_at(14, 41, add_race("霧霊", 'G', 1, 0, RF2_INVISIBLE, RF3_EVIL), 10, false);
    monster_at(14, 42, add_race("小鬼", 'u', 1, 0, 0, RF3_EVIL), 10, false);
    EXPECT_TRUE(detect_all());
    EXPECT_EQ(said_since(),
              "トラップの存在を感じとった！ / ドアの存在を感じとった！ / 階段の存在を感じとった！ / "
              "埋蔵された財宝の存在を感じとった！ / 財宝の存在を感じとった！ / アイテムの存在を感じとった！ / "
              "透明な生物の存在を感じとった！ / モンスターの存在を感じとった！");
    // Again: the monsters are still marked and the message comes back.
    EXPECT_TRUE(detect_monsters_invis());
    EXPECT_EQ(said_since(), "透明な生物の存在を感じとった！");
    repair_mark_pending = clear_show_pending = false;
}

}  // namespace
