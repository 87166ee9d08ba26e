// Projection paths, the grids a bolt, beam or ball reaches, and when the animation draws and waits.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/visuals.h"
#include "dungeon/appearance.h"
#include "dungeon/cave.h"
#include "dungeon/cave_fixture.h"
#include "dungeon/sight.h"
#include "effects/aimed.h"
#include "effects/project.h"
#include "monster/monster_fixture.h"
#include "term/options.h"
#include "term/recording_frontend.h"

namespace {

using grid = std::pair<int, int>;

struct projection_test : monster_test {
    void SetUp() override {
        monster_test::SetUp();
        room(5, 5, 60, 150, true);
        place_player(30, 30);
    }
    // Unpacks the path, whose entries hold row and column in one 16-bit value, into pairs that can
    // be compared. The starting grid is not part of the result, and a path of no steps gives an
    // empty vector.
    static std::vector<grid> path(int y1, int x1, int y2, int x2, uint8_t flags, int range = PROJECT_RANGE) {
        uint16_t buffer[PROJECT_PATH_MAX];
        int n = projection_path(buffer, range, y1, x1, y2, x2, flags);
        std::vector<grid> out;
        for (int i = 0; i < n; ++i) out.emplace_back(path_row(buffer[i]), path_col(buffer[i]));
        return out;
    }
    // Good for asking whether a grid was reached, but the set drops the ring order of the arrays;
    // tests about rings have to read those directly.
    static std::set<grid> blast_grids(const blast_area &a) {
        std::set<grid> out;
        for (int i = 0; i < a.grids; ++i) out.emplace(a.y[i], a.x[i]);
        return out;
    }
};

// Length is the longer side plus half the shorter one, rounded down, against a range of 18. Twelve
// diagonal steps cost 12 + 6; the knight's slope makes 15 columns and 7 rows, 15 + 3.
TEST_F(projection_test, path_lengths_and_ends) {
    struct row {
        int y2, x2;
        uint8_t flags;
        size_t length;
        grid last;
    } cases[] = {
        {30, 35, 0, 5, {30, 35}},                     // stops on the target
        {30, 35, PROJ_PASS_TARGET, 18, {30, 48}},     // runs on to full range
        {20, 30, PROJ_PASS_TARGET, 18, {12, 30}},     // vertical
        {31, 31, PROJ_PASS_TARGET, 12, {42, 42}},     // diagonals are short: n + n / 2 reaches 18
        {31, 32, PROJ_PASS_TARGET, 15, {37, 45}},     // a knight's slope lies in between
        {30, 30, PROJ_PASS_TARGET, 0, {0, 0}},        // no path to the own grid
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << c.y2 << "," << c.x2);
        auto p = path(30, 30, c.y2, c.x2, c.flags);
        ASSERT_EQ(p.size(), c.length);
        // An empty vector has no last element to read, so the {0, 0} in the final row is never
        // compared.
        if (c.length) EXPECT_EQ(p.back(), c.last);
    }
}

TEST_F(projection_test, knight_step_path_alternates_the_minor_axis) {
    // The first step runs straight along the longer axis and the second takes in the shorter one,
    // whichever axis is the longer and whatever the sign.
    EXPECT_EQ(path(30, 30, 31, 32, 0), (std::vector<grid>{{30, 31}, {31, 32}}));
    EXPECT_EQ(path(30, 30, 28, 29, 0), (std::vector<grid>{{29, 30}, {28, 29}}));
}

TEST_F(projection_test, path_stops_on_walls_and_at_monsters_only_when_asked) {
    set_terrain(30, 34, TERRAIN_GRANITE);
    auto p = path(30, 30, 30, 40, 0);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p.back(), grid(30, 34));  // the wall grid ends the path and is part of it

    int r = add_race("試験獣", 'Z', 1);
    // Placed only after the wall has been checked. The lines that follow aim short of column 34 or
    // away from it, so the monster alone decides where they end.
    add_monster(30, 32, r, true);
    EXPECT_EQ(path(30, 30, 30, 33, PROJ_STOP_AT_MONSTER).back(), grid(30, 32));
    EXPECT_EQ(path(30, 30, 30, 33, 0).back(), grid(30, 33));
    EXPECT_EQ(path(30, 33, 30, 28, PROJ_STOP_AT_MONSTER).front(), grid(30, 32));
    // The player stops a monster's bolt the same way.
    EXPECT_EQ(path(30, 31, 30, 25, PROJ_STOP_AT_MONSTER).back(), grid(30, 30));
    // Here the range ends the path: two straight steps, although the target is ten grids off and
    // PROJ_PASS_TARGET would carry it further.
    EXPECT_EQ(path(30, 30, 30, 40, PROJ_PASS_TARGET, 2).size(), 2u);
}

TEST_F(projection_test, path_never_leaves_the_level) {
    fill(1, 1, DUNGEON_ROWS - 2, DUNGEON_COLS - 2, TERRAIN_FLOOR);
    // Takes the wall flag off the top border, so that only the edge of the level is left to end
    // the path.
    for (int x = 0; x < DUNGEON_COLS; ++x) grid_flags[0][x] &= ~GRID_WALL;
    // The target row is -96, far outside the map. From row 3 the path may take only rows 2, 1 and
    // 0, though its range of 18 would allow many more steps.
    auto p = path(3, 100, 3 - 99, 100, PROJ_PASS_TARGET);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.back(), grid(0, 100));
}

TEST_F(projection_test, projectable_needs_the_path_to_end_on_an_open_grid) {
    EXPECT_TRUE(grid_projectable(30, 30, 30, 40));
    // Nineteen columns away, one more than the range of 18, so the path gives out at column 48.
    EXPECT_FALSE(grid_projectable(30, 30, 30, 49));  // beyond range
    set_terrain(30, 35, TERRAIN_GRANITE);
    EXPECT_FALSE(grid_projectable(30, 30, 30, 40));
    EXPECT_FALSE(grid_projectable(30, 30, 30, 35));  // the path reaches the wall but a wall is no mark
}

TEST_F(projection_test, ball_at_an_adjacent_wall_bursts_on_the_casters_side) {
    set_terrain(30, 31, TERRAIN_GRANITE);
    blast_area a;
    ASSERT_TRUE(project_area(&a, -1, 2, 30, 31, GF_FIRE, PROJ_STOP_AT_MONSTER | PROJ_HIDDEN));
    // The path has only the wall grid to offer, so the centre falls back to the last open grid,
    // which is the caster's own.
    EXPECT_EQ(grid(a.centre_y, a.centre_x), grid(30, 30));
    auto g = blast_grids(a);
    EXPECT_TRUE(g.count({30, 30}));
    EXPECT_TRUE(g.count({30, 31}));    // the wall itself is in sight of the centre
    // Two grids from the centre and thus inside the radius of 2; it is the lack of sight that
    // keeps it out.
    EXPECT_FALSE(g.count({30, 32}));   // behind the wall
}

TEST_F(projection_test, ball_rings_follow_distance_and_sight) {
    fill(28, 42, 32, 42, TERRAIN_GRANITE);  // a wall segment two grids east of the centre
    blast_area a;
    // With PROJ_FROM_TARGET the blast starts at the grid given, so no path from the player has a
    // say in the centre.
    ASSERT_TRUE(project_area(&a, -1, 3, 30, 40, GF_COLD, PROJ_FROM_TARGET | PROJ_HIDDEN));
    // Grids are stored ring by ring: those at distance d fill the indices from within[d] up to,
    // but not including, within[d + 1]. The loop checks every stored grid against the slice its
    // own distance points to.
    EXPECT_EQ(a.within[0], 0);
    EXPECT_EQ(a.within[1], 1);  // the centre alone
    for (int i = 0; i < a.grids; ++i) {
        int d = grid_distance(30, 40, a.y[i], a.x[i]);
        EXPECT_LE(d, 3);
        EXPECT_TRUE(i >= a.within[d] && i < a.within[d + 1]) << a.y[i] << "," << a.x[i];
        EXPECT_TRUE(line_of_sight(30, 40, a.y[i], a.x[i]));
    }
    auto g = blast_grids(a);
    EXPECT_TRUE(g.count({30, 37}));
    EXPECT_TRUE(g.count({30, 42}));
    // Distance 3 would still be within the radius, as it is for column 37 on the open side, but
    // the wall at column 42 blocks the view.
    EXPECT_FALSE(g.count({30, 43}));
}

TEST_F(projection_test, from_target_bolt_touches_only_the_target_grid) {
    blast_area a;
    // The target lies 30 columns from the player, well out of range, so reaching it shows that no
    // path was walked.
    ASSERT_TRUE(project_area(&a, -1, 0, 20, 60, GF_MISSILE, PROJ_FROM_TARGET | PROJ_HIDDEN));
    ASSERT_EQ(a.grids, 1);
    EXPECT_EQ(grid(a.y[0], a.x[0]), grid(20, 60));
}

TEST_F(projection_test, bolt_stops_at_the_monster_in_front_and_a_beam_runs_to_full_range) {
    int r = add_race("試験獣", 'Z', 1);
    add_monster(30, 33, r, true);
    add_monster(30, 36, r, true);
    blast_area a;
    ASSERT_TRUE(project_area(&a, -1, 0, 30, 36, GF_MANA, PROJ_STOP_AT_MONSTER | PROJ_HIDDEN));
    EXPECT_EQ(grid(a.centre_y, a.centre_x), grid(30, 33));
    EXPECT_EQ(a.grids, 1);

    // The adjacent grid only gives the direction: passing the target, the beam goes on for 18
    // grids to column 48, through both monsters.
    ASSERT_TRUE(project_area(&a, -1, 0, 30, 31, GF_MANA, PROJ_BEAM | PROJ_PASS_TARGET | PROJ_HIDDEN));
    EXPECT_EQ(grid(a.centre_y, a.centre_x), grid(30, 48));
    auto g = blast_grids(a);
    EXPECT_EQ(g.size(), 19u);  // the caster's grid and eighteen more
    EXPECT_TRUE(g.count({30, 33}) && g.count({30, 36}));
}

TEST_F(projection_test, animation_draws_and_waits_only_when_shown) {
    // The wait is the square of the factor, so 3 is recorded as "delay 9", the string counted
    // below.
    op_ptr->delay_factor = 3;
    // Marks the surroundings as in view, as steps the player cannot see would not be drawn or
    // waited for.
    for (int y = 25; y <= 35; ++y)
        for (int x = 25; x <= 45; ++x) grid_flags[y][x] |= GRID_VIEW;
    auto delays = [] {
        int n = 0;
        for (const auto &c : recording_take())
            if (c == "delay 9") ++n;
        return n;
    };
    // Throws away what the setup has recorded, so that the first count covers the projection
    // alone.
    recording_take();
    project(-1, 1, 30, 33, 5, GF_FIRE, PROJ_AFFECT_MONSTERS);
    EXPECT_EQ(delays(), 3 + 2);  // one per path step, one per ring

    project(-1, 1, 30, 33, 5, GF_FIRE, PROJ_AFFECT_MONSTERS | PROJ_HIDDEN);
    EXPECT_EQ(delays(), 0);
    player.blind = 5;
    project(-1, 1, 30, 33, 5, GF_FIRE, PROJ_AFFECT_MONSTERS);
    EXPECT_EQ(delays(), 0);
}

TEST_F(projection_test, aimed_wrappers_reach_the_target_or_stop_at_the_first_monster) {
    int r = add_race("試験獣", 'Z', 1);
    int front = add_monster(30, 32, r, true);
    int back = add_monster(30, 36, r, true);
    // The two records are copied to mon_list first, because the hit points that keep them alive
    // are set there.
    mon_list[front] = monsters[front];
    mon_list[back] = monsters[back];
    for (int m : {front, back}) mon_list[m].hp = mon_list[m].maxhp = 30000;  // the fire must not clear the way
    op_ptr->delay_factor = 1;
    for (int y = 1; y < DUNGEON_ROWS - 1; ++y)
        for (int x = 1; x < DUNGEON_COLS - 1; ++x) grid_flags[y][x] |= GRID_VIEW;
    // Each drawn path step waits once, and the burst once per ring.
    auto waits = [] {
        int n = 0;
        for (const auto &c : recording_take())
            if (c == "delay 1") ++n;
        return n;
    };
    // Direction 5 below means this target, the monster behind, six steps away; direction 6 is a
    // plain heading along the row, where the front monster is two steps away.
    player.target_set = 1;
    player.target_who = static_cast<int16_t>(back);
    recording_take();
    fire_ball(GF_FIRE, 5, 10, 0);
    EXPECT_EQ(waits(), 6 + 1);  // through the front monster to the target
    fire_swarm(2, GF_FIRE, 5, 10, 0);
    EXPECT_EQ(waits(), 2 * (2 + 1));  // a swarm still stops at the first
    fire_ball(GF_FIRE, 6, 10, 1);
    // Two steps to the front monster, then two rings for a radius of 1. The bolt has just one ring
    // after the same two steps.
    EXPECT_EQ(waits(), 2 + 2);
    fire_bolt(GF_FIRE, 6, 10);
    EXPECT_EQ(waits(), 2 + 1);
    fire_beam(GF_FIRE, 6, 10);
    EXPECT_EQ(waits(), 18 + 1);
}

TEST(projection_pictures, colour_and_shape_pick_the_visual_entry) {
    EXPECT_EQ(projection_colour(GF_FIRE), TERM_RED);
    EXPECT_EQ(projection_colour(GF_NETHER), TERM_L_GREEN);
    EXPECT_EQ(projection_colour(GF_ICE), TERM_WHITE);
    EXPECT_EQ(projection_colour(200), TERM_WHITE);

    // The picture tables are global, so they are saved here and put back at the end. The checks in
    // between are EXPECTs, which let the test run on to that point; a fatal one would leave the
    // tables altered for later tests.
    uint8_t saved_attr[256];
    char saved_char[256];
    std::memcpy(saved_attr, misc_to_attr, 256);
    std::memcpy(saved_char, misc_to_char, 256);
    // Fills the tables so that each entry holds its own index; the attribute returned then names
    // the entry that was looked up.
    for (int i = 0; i < 256; ++i) misc_to_attr[i] = static_cast<uint8_t>(i), misc_to_char[i] = static_cast<char>(i);
    struct row {
        // Standing still gives 0x30, vertical steps 0x40, horizontal 0x50, and the two diagonals
        // 0x60 and 0x70 whichever way they are walked. A step to a grid that is not adjacent, (1,
        // 2), falls back to 0x30.
        int dy, dx, entry;
    } steps[] = {{0, 0, 0x30}, {1, 0, 0x40}, {-1, 0, 0x40}, {0, 1, 0x50}, {-1, 1, 0x60}, {1, -1, 0x60},
                 {1, 1, 0x70}, {-1, -1, 0x70}, {1, 2, 0x30}};
    uint8_t a = 0;
    char c = 0;
    for (const row &r : steps) {
        bolt_picture(10, 10, 10 + r.dy, 10 + r.dx, GF_FIRE, &a, &c);
        EXPECT_EQ(a, r.entry + TERM_RED) << r.dy << "," << r.dx;
    }
    uint8_t saved = graphics_mode;
    // In this mode the element number takes the place of its colour: a moving step starts from 64
    // + GF_FIRE with the direction added to the character, while standing still gives GF_FIRE
    // itself.
    graphics_mode = 3;
    bolt_picture(10, 10, 9, 11, GF_FIRE, &a, &c);
    EXPECT_EQ(a, 64 + GF_FIRE);
    EXPECT_EQ(c, static_cast<char>(64 + GF_FIRE + 2));
    bolt_picture(10, 10, 10, 10, GF_FIRE, &a, &c);
    EXPECT_EQ(a, GF_FIRE);
    graphics_mode = saved;
    std::memcpy(misc_to_attr, saved_attr, 256);
    std::memcpy(misc_to_char, saved_char, 256);
}

struct path_test : cave_test {
    void SetUp() override {
        cave_test::SetUp();
        room(2, 2, 40, 60, true);
    }
    // Writes the path as "row,column" pairs separated by spaces, so a whole line can be compared
    // as one string. An empty path gives an empty string.
    static std::string trace(int range, int y1, int x1, int y2, int x2, int flags = 0) {
        uint16_t path[PROJECT_RANGE + 1];
        int n = projection_path(path, range, y1, x1, y2, x2, flags);
        std::string out;
        for (int i = 0; i < n; ++i)
            out += (i ? " " : "") + std::to_string(path_row(path[i])) + "," + std::to_string(path_col(path[i]));
        return out;
    }
};

TEST_F(path_test, LinesEndAtTheTargetUnlessPassingIt) {
    EXPECT_EQ(trace(18, 10, 10, 10, 13), "10,11 10,12 10,13");
    // The first 23 characters are exactly four grids, four times five plus three spaces: enough to
    // see the path go past column 13.
    EXPECT_EQ(trace(18, 10, 10, 10, 13, PROJ_PASS_TARGET).substr(0, 23), "10,11 10,12 10,13 10,14");
    EXPECT_EQ(trace(18, 10, 10, 12, 14), "10,11 11,12 11,13 12,14");  // a slant steps sideways on the way
    EXPECT_EQ(trace(18, 10, 10, 14, 11), "11,10 12,10 13,11 14,11");
    EXPECT_EQ(trace(18, 10, 10, 7, 7), "9,9 8,8 7,7");
    EXPECT_EQ(trace(18, 10, 10, 10, 10), "");
}

TEST_F(path_test, RangeCountsDiagonalStepsAsOneAndAHalf) {
    uint16_t path[PROJECT_RANGE + 1];
    // Twelve diagonal steps cost 12 + 6 = 18; a thirteenth would bring it to 19.
    EXPECT_EQ(projection_path(path, 18, 5, 5, 30, 30, 0), 12);
    // A range of 99 is cut to PROJECT_RANGE, which keeps the path inside a buffer of that size
    // plus one. The target is 54 columns off, so it does not end the path first.
    EXPECT_EQ(projection_path(path, 99, 5, 5, 5, 59, 0), PROJECT_RANGE);  // never beyond the longest range
    EXPECT_EQ(projection_path(path, 4, 5, 5, 5, 59, 0), 4);
}

TEST_F(path_test, WallsEndThePathOnThemselvesAndMonstersOnlyWhenAsked) {
    set_terrain(10, 13, TERRAIN_GRANITE);
    EXPECT_EQ(trace(18, 10, 10, 10, 20), "10,11 10,12 10,13");
    // Put on row 20, away from the wall on row 10, so that the flag alone makes the difference
    // between the two paths.
    add_monster(20, 12, 1, true);
    EXPECT_EQ(trace(18, 20, 10, 20, 14), "20,11 20,12 20,13 20,14");
    EXPECT_EQ(trace(18, 20, 10, 20, 14, PROJ_STOP_AT_MONSTER), "20,11 20,12");
}

}  // namespace
