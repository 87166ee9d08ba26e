// Terrain under a projection: light and darkness, stone to mud with what lies in the rock, doors and
// traps destroyed or unlocked, and doors and traps made on bare floor.
#include <gtest/gtest.h>

#include <string>

#include "data/alloc.h"
#include "dungeon/cave.h"
#include "effects/effects_fixture.h"
#include "effects/project.h"
#include "effects/project_effects.h"
#include "object/make.h"
#include "object/object_list.h"
#include "object/object_constants.h"
#include "term/message.h"

namespace {

// Short names for the grid flags keep the table rows below readable.
constexpr uint8_t VIEW = GRID_VIEW, MEMO = GRID_MEMO, SEEN = GRID_SEEN;
constexpr const char *FLASH = "まばゆい閃光が走った！";
constexpr const char *CLICK = "カチッと音がした！";

// On top of effects_test, this fixture swaps the global table of object kinds for one with a
// single entry, so that whatever turns up under rubble is predictable. The tests then call
// project_grid_effect directly on a prepared grid.
struct project_grid_test : effects_test {
    static constexpr int Y = 20, X = 40;
    alloc_table_entry scroll_only[1]{};
    // The table and count in force before the swap, kept so that TearDown can put them back.
    alloc_table_entry *found_alloc = nullptr;
    int16_t found_alloc_count = 0;

    // Rubble may hide an object: the only kind that can be made is a scroll.
    void SetUp() override {
        effects_test::SetUp();
        // Saved after the base SetUp, so that what is restored is the state the base class left
        // behind.
        found_alloc = kind_alloc, found_alloc_count = kind_alloc_count;
        scroll_only[0].index = static_cast<int16_t>(kind_of(TV_SCROLL));
        scroll_only[0].prob1 = scroll_only[0].prob2 = scroll_only[0].prob3 = 100;
        // The global now points into this fixture object, so it must not outlive it.
        kind_alloc = scroll_only, kind_alloc_count = 1;
        forced_coin_type = 1;  // the fixture has one kind of coin
    }
    void TearDown() override {
        // Restoring comes before the base TearDown, which then finds the same table as at the end
        // of its own SetUp.
        kind_alloc = found_alloc, kind_alloc_count = found_alloc_count;
        effects_test::TearDown();
    }
};

TEST_F(project_grid_test, each_element_changes_its_terrain_and_tells_what_the_player_saw) {
    // What stands on the grid before the projection. Making doors and traps needs bare floor, so
    // an object or a monster there must block it.
    enum { NOBODY, OBJECT, MONSTER };
    struct row {
        int typ, before;
        // What the player sees or remembers of the grid. The same change is reported, by message
        // and by return value, only when these flags let the player notice it.
        uint8_t flags;
        int occupant;
        int after;
        std::string said;
        bool noticed;
    } rows[] = {
        {GF_LITE_WEAK, TERRAIN_FLOOR, 0, NOBODY, TERRAIN_FLOOR, "", false},
        {GF_LITE, TERRAIN_FLOOR, VIEW, NOBODY, TERRAIN_FLOOR, "", true},
        {GF_DARK, TERRAIN_FLOOR, VIEW | MEMO, NOBODY, TERRAIN_FLOOR, "", true},
        {GF_DARK_WEAK, TERRAIN_OPEN_DOOR, MEMO, NOBODY, TERRAIN_OPEN_DOOR, "", false},
        {GF_KILL_WALL, TERRAIN_GRANITE, MEMO, NOBODY, TERRAIN_FLOOR, "壁が溶けて泥になった！", true},
        {GF_KILL_WALL, TERRAIN_GRANITE_SOLID, 0, NOBODY, TERRAIN_FLOOR, "", false},
        {GF_KILL_WALL, TERRAIN_QUARTZ, MEMO, NOBODY, TERRAIN_FLOOR, "鉱脈が溶けて泥になった！", true},
        {GF_KILL_WALL, TERRAIN_MAGMA_TREASURE, MEMO, NOBODY, TERRAIN_FLOOR,
         "鉱脈が溶けて泥になった！ / 何かを見つけた！", true},
        {GF_KILL_WALL, TERRAIN_LOCKED_DOOR_FIRST + 2, MEMO, NOBODY, TERRAIN_FLOOR, "ドアが溶けて泥になった！", true},
        {GF_KILL_WALL, TERRAIN_SECRET_DOOR, MEMO, NOBODY, TERRAIN_FLOOR, "ドアが溶けて泥になった！", true},
        {GF_KILL_WALL, TERRAIN_PERMANENT, MEMO, NOBODY, TERRAIN_PERMANENT, "", false},
        {GF_KILL_WALL, TERRAIN_OPEN_DOOR, MEMO, NOBODY, TERRAIN_OPEN_DOOR, "", false},
        {GF_KILL_DOOR, TERRAIN_CLOSED_DOOR, VIEW, NOBODY, TERRAIN_FLOOR, FLASH, true},
        {GF_KILL_DOOR, TERRAIN_JAMMED_DOOR_LAST, 0, NOBODY, TERRAIN_FLOOR, "", false},
        {GF_KILL_DOOR, TERRAIN_TRAP_FIRST + 4, VIEW, NOBODY, TERRAIN_FLOOR, FLASH, true},
        {GF_KILL_DOOR, TERRAIN_BROKEN_DOOR, VIEW, NOBODY, TERRAIN_FLOOR, FLASH, true},
        {GF_KILL_DOOR, TERRAIN_SECRET_DOOR, VIEW, NOBODY, TERRAIN_SECRET_DOOR, "", false},  // stays hidden
        {GF_KILL_DOOR, TERRAIN_RUBBLE, VIEW, NOBODY, TERRAIN_RUBBLE, "", false},
        {GF_KILL_TRAP, TERRAIN_HIDDEN_TRAP, VIEW, NOBODY, TERRAIN_FLOOR, FLASH, true},
        {GF_KILL_TRAP, TERRAIN_TRAP_LAST, 0, NOBODY, TERRAIN_FLOOR, "", false},
        {GF_KILL_TRAP, TERRAIN_LOCKED_DOOR_LAST, VIEW, NOBODY, TERRAIN_CLOSED_DOOR, CLICK, true},
        {GF_KILL_TRAP, TERRAIN_JAMMED_DOOR_FIRST, VIEW, NOBODY, TERRAIN_JAMMED_DOOR_FIRST, "", false},
        {GF_KILL_TRAP, TERRAIN_OPEN_DOOR, VIEW, NOBODY, TERRAIN_OPEN_DOOR, "", false},
        {GF_MAKE_DOOR, TERRAIN_FLOOR, MEMO, NOBODY, TERRAIN_CLOSED_DOOR, "", true},
        {GF_MAKE_DOOR, TERRAIN_FLOOR, 0, NOBODY, TERRAIN_CLOSED_DOOR, "", false},
        {GF_MAKE_DOOR, TERRAIN_FLOOR, MEMO, OBJECT, TERRAIN_FLOOR, "", false},
        {GF_MAKE_DOOR, TERRAIN_HIDDEN_TRAP, MEMO, NOBODY, TERRAIN_HIDDEN_TRAP, "", false},
        {GF_MAKE_TRAP, TERRAIN_FLOOR, VIEW, NOBODY, TERRAIN_HIDDEN_TRAP, "", false},
        {GF_MAKE_TRAP, TERRAIN_FLOOR, VIEW, MONSTER, TERRAIN_FLOOR, "", false},
        {GF_FIRE, TERRAIN_CLOSED_DOOR, VIEW | MEMO, NOBODY, TERRAIN_CLOSED_DOOR, "", false},
    };
    int r_idx = add_race("試験獣", 'Z', 1);
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << "element " << r.typ << " on terrain " << r.before);
        delete_object(Y, X);
        // Only a positive entry is an index into mon_list, so other values must not be used to
        // clear a monster.
        if (grid_monster[Y][X] > 0) mon_list[grid_monster[Y][X]] = monster_type{};
        grid_monster[Y][X] = 0;
        set_terrain(Y, X, r.before);
        // Wall, room and glow bits are carried over, since they belong to the terrain and
        // lighting; all others are replaced by the row's. Light cast in one row therefore lasts
        // until a darkness row removes it.
        grid_flags[Y][X] = (grid_flags[Y][X] & (GRID_WALL | GRID_ROOM | GRID_GLOW)) | r.flags;
        if (r.occupant == OBJECT) drop(Y, X, item(TV_FOOD));
        if (r.occupant == MONSTER) monster_at(Y, X, r_idx, 10);
        // Cleared after the setup, so that said() holds nothing but the words of this row's
        // projection and can be compared whole.
        message_state_reset();
        EXPECT_EQ(project_grid_effect(-1, 0, Y, X, 30, r.typ), r.noticed);
        EXPECT_EQ(grid_terrain[Y][X], r.after);
        EXPECT_EQ(said(), r.said);
        // A melted wall must also drop out of the player's memory, or the map would go on showing
        // rock where there is floor.
        if (r.typ == GF_KILL_WALL && r.after == TERRAIN_FLOOR) { EXPECT_FALSE(grid_flags[Y][X] & MEMO); }
    }
}

TEST_F(project_grid_test, light_and_darkness_mark_the_grid_and_darkness_forgets_plain_floor) {
    grid_flags[Y][X] = VIEW | MEMO;
    // Blindness separates the effect from the notice: the grid is lit and a view update requested,
    // yet the call returns false.
    player.blind = 3;
    EXPECT_FALSE(project_grid_effect(-1, 0, Y, X, 10, GF_LITE_WEAK));  // lit, but the player cannot tell
    EXPECT_TRUE(grid_flags[Y][X] & GRID_GLOW);
    EXPECT_TRUE(player.update & PU_UPDATE_VIEW);
    // The player is still blind here, but darkness over a grid in view counts as noticed all the
    // same.
    EXPECT_TRUE(project_grid_effect(-1, 0, Y, X, 10, GF_DARK_WEAK));
    EXPECT_FALSE(grid_flags[Y][X] & (GRID_GLOW | MEMO));
    // Plain floor lost its memory mark above; a door is a feature worth remembering, so only its
    // glow may go.
    set_terrain(Y, X + 1, TERRAIN_CLOSED_DOOR);
    grid_flags[Y][X + 1] |= MEMO | GRID_GLOW;
    project_grid_effect(-1, 0, Y, X + 1, 10, GF_DARK);
    EXPECT_EQ(grid_flags[Y][X + 1] & (GRID_GLOW | MEMO), MEMO);  // a door is still remembered
}

TEST_F(project_grid_test, melted_rock_gives_up_its_treasure_and_now_and_then_an_object) {
    set_terrain(Y, X, TERRAIN_QUARTZ_HIDDEN_TREASURE);
    project_grid_effect(-1, 0, Y, X, 30, GF_KILL_WALL);
    // The whole list is compared, so the vein must leave gold and nothing besides.
    EXPECT_EQ(families_on(Y, X), std::vector<int>{TV_GOLD});

    int found = 0, said_so = 0;
    // The hundred grids are each used once, so an object found on one cannot be counted again on
    // another.
    for (int x = 10; x < 110; ++x) {
        set_terrain(40, x, TERRAIN_RUBBLE);
        // The grids are marked as seen because the message about a hidden object is expected only
        // where the player can see it.
        grid_flags[40][x] |= SEEN;
        message_state_reset();
        project_grid_effect(-1, 0, 40, x, 30, GF_KILL_WALL);
        EXPECT_EQ(grid_terrain[40][x], TERRAIN_FLOOR);
        if (!families_on(40, x).empty()) ++found;
        if (said().find("岩石の下に何か隠されていた！") != std::string::npos) ++said_so;
    }
    // Every find must be announced, and nothing announced without a find.
    EXPECT_EQ(found, said_so);
    // At one in ten, a hundred grids without a single find would happen less than once in ten
    // thousand runs, and 30 finds lie more than six standard deviations above the mean.
    EXPECT_GT(found, 0);
    EXPECT_LT(found, 30);  // about one rubble grid in ten
}

TEST_F(project_grid_test, disarming_opens_a_secret_door_unlocked) {
    // What the secret door turns into is random, so forty doors are tried. It may come out closed
    // or jammed, but a locked one would fail the range check.
    for (int x = 10; x < 50; ++x) {
        set_terrain(40, x, TERRAIN_SECRET_DOOR);
        grid_flags[40][x] |= VIEW;
        // The strength is 0, which shows that this effect does not depend on it.
        EXPECT_TRUE(project_grid_effect(-1, 0, 40, x, 0, GF_KILL_TRAP));
        int t = grid_terrain[40][x];
        EXPECT_TRUE(t == TERRAIN_CLOSED_DOOR || (t >= TERRAIN_JAMMED_DOOR_FIRST && t <= TERRAIN_JAMMED_DOOR_LAST)) << t;
    }
}

}  // namespace
