// Running: following corridors round corners, stopping at junctions, doors, objects and stairs,
// and following a room's wall until it ends.
#include <gtest/gtest.h>

#include "dungeon/cave.h"
#include "engine/move_commands.h"
#include "engine/move_fixture.h"
#include "term/options.h"

namespace {

struct run_test : move_test {
    // Runs from the player's grid until the run stops; gives the number of steps taken.
    static int run(int dir) {
        int steps = 0;
        player.energy_use = 0;
        run_one_step(dir);
        steps += player.energy_use == 100;
        for (int guard = 0; player.running && guard < 200; ++guard) {
            player.energy_use = 0;
            run_one_step(0);
            steps += player.energy_use == 100;
        }
        return steps;
    }

    // Floor grids carved into the granite, all remembered.
    static void corridor(int y1, int x1, int y2, int x2) {
        fill(y1, x1, y2, x2, TERRAIN_FLOOR);
    }

    void SetUp() override {
        move_test::SetUp();
        remember(0, 0, 40, 60);
    }
};

}  // namespace

TEST_F(run_test, a_corridor_is_followed_round_its_corner_to_the_dead_end) {
    // East along row 10, then south down column 20 to row 16.
    corridor(10, 5, 10, 20);
    corridor(10, 20, 16, 20);
    remember(0, 0, 40, 60);
    place_player(10, 5);
    int steps = run(6);
    EXPECT_EQ(player.py, 16);
    EXPECT_EQ(player.px, 20);
    EXPECT_EQ(steps, 21);
    EXPECT_EQ(player.running, 0);
}

TEST_F(run_test, a_run_stops_at_a_junction_beside_a_door_an_object_or_a_staircase) {
    struct {
        const char *what;
        int y, x, terrain;  // what is put on the way along row 10
        bool object;
        int option;
        int stop_x;
    } cases[] = {
        {"side corridor", 9, 12, TERRAIN_FLOOR, false, -1, 11},
        {"closed door beside", 9, 12, TERRAIN_CLOSED_DOOR, false, -1, 11},
        {"open door ahead", 10, 15, TERRAIN_OPEN_DOOR, false, -1, 14},
        {"open door ignored", 10, 15, TERRAIN_OPEN_DOOR, false, OPT_run_ignore_doors, 30},
        {"staircase ahead", 10, 15, TERRAIN_DOWN_STAIR, false, -1, 14},
        {"staircase ignored", 10, 15, TERRAIN_DOWN_STAIR, false, OPT_run_ignore_stairs, 30},
        {"object ahead", 10, 15, TERRAIN_FLOOR, true, -1, 14},
    };
    for (const auto &c : cases) {
        fill(5, 1, 15, 40, TERRAIN_GRANITE);
        o_max = 1;
        corridor(10, 5, 10, 30);
        if (c.terrain == TERRAIN_FLOOR && !c.object) corridor(5, c.x, c.y, c.x);
        else set_terrain(c.y, c.x, c.terrain);
        if (c.object) objects[add_object(c.y, c.x, 1)].marked = 1;
        remember(0, 0, 40, 60);
        if (c.option >= 0) set_option(c.option, true);
        place_player(10, 5);
        run(6);
        EXPECT_EQ(player.py, 10) << c.what;
        EXPECT_EQ(player.px, c.stop_x) << c.what;
        grid_object[c.y][c.x] = 0;
        if (c.option >= 0) set_option(c.option, false);
    }
}

TEST_F(run_test, running_along_a_room_wall_stops_where_the_wall_ends) {
    room(10, 10, 20, 40, true);
    set_terrain(9, 25, TERRAIN_FLOOR);  // a gap in the north wall
    remember(0, 0, 40, 60);
    place_player(10, 12);
    run(6);
    EXPECT_EQ(player.py, 10);
    EXPECT_EQ(player.px, 24);  // the gap comes into reach on the diagonal ahead
}

TEST_F(run_test, a_visible_monster_ahead_stops_the_run_and_a_confused_player_cannot_run) {
    corridor(10, 5, 10, 30);
    remember(0, 0, 40, 60);
    place_player(10, 5);
    add_monster(10, 9, 1, true);
    run(6);
    EXPECT_EQ(player.px, 8);

    player.confused = 5;
    player.energy_use = 0;
    player.command_dir = 4;
    do_cmd_run();
    EXPECT_TRUE(said("混乱していて走れない！"));
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_EQ(player.px, 8);
}

TEST_F(run_test, a_count_limits_the_steps) {
    corridor(10, 5, 10, 30);
    remember(0, 0, 40, 60);
    place_player(10, 5);
    player.command_arg = 3;
    EXPECT_EQ(run(6), 3);
    EXPECT_EQ(player.px, 8);
}
