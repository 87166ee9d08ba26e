// The view update as the player walks: across a lit room, along a dark corridor by torchlight, and
// over a fully lit open level; and the sound flow on that open level. Each step moves the player one
// grid, back and forth along a line, and recomputes what he sees, remembering and drawing what changed.
#include <string>
#include <utility>
#include <vector>

#include "data/game_state.h"
#include "dungeon/cave.h"
#include "dungeon/flow.h"
#include "dungeon/panel.h"
#include "dungeon/view.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "object/object_list.h"
#include "player/player.h"
#include "support/bench_support.h"
#include "support/bench_world.h"
#include "term/options.h"

namespace {

struct walk {
    int y, x1, x2;  // the row walked, from x1 to x2 and back
    int light;      // the player's light radius
};

void set_block(int y1, int x1, int y2, int x2, int terrain, uint8_t flags) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            set_terrain(y, x, terrain);
            grid_flags[y][x] |= flags;
        }
    }
}

// A level of granite inside its permanent wall, with what build adds; the player stands at the walk's start.
void make_level(const walk &w, void (*build)()) {
    wipe_o_list();
    wipe_mon_list();
    level_exists = false;
    wipe_grid_arrays();
    player.depth = 1;
    set_block(0, 0, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, TERRAIN_PERMANENT_SOLID, 0);
    set_block(1, 1, DUNGEON_ROWS - 2, DUNGEON_COLS - 2, TERRAIN_GRANITE, 0);
    build();
    player_place(w.y, w.x1);
    level_exists = true;
    world_enter_level();
    player.cur_lite = static_cast<int16_t>(w.light);
}

void lit_room() {  // 11 x 33, the largest simple room
    set_block(27, 82, 39, 116, TERRAIN_GRANITE_OUTER, GRID_ROOM | GRID_GLOW);
    set_block(28, 83, 38, 115, TERRAIN_FLOOR, GRID_ROOM | GRID_GLOW);
}
void dark_corridor() { set_block(33, 20, 33, 177, TERRAIN_FLOOR, 0); }
void open_level() { set_block(1, 1, DUNGEON_ROWS - 2, DUNGEON_COLS - 2, TERRAIN_FLOOR, GRID_ROOM | GRID_GLOW); }

const walk room_walk{33, 84, 114, 0}, corridor_walk{33, 21, 176, 1}, open_walk{33, 40, 157, 0};

// Moves the player one grid along the walk.
void step(const walk &w, int &x, int &dx) {
    if (x + dx < w.x1 || x + dx > w.x2) dx = -dx;
    grid_monster[player.py][player.px] = 0;
    x += dx;
    player.px = static_cast<int16_t>(x);
    grid_monster[player.py][player.px] = -1;
}

void view_walk(benchmark::State &state, const walk &w, void (*build)()) {
    make_level(w, build);
    int x = w.x1, dx = 1;
    for (auto _ : state) {
        step(w, x, dx);
        panel_recenter_player();
        compute_view();
    }
}

void flow_walk(benchmark::State &state) {
    make_level(open_walk, open_level);
    op_ptr->opt[OPT_flow_by_sound] = true;
    int x = open_walk.x1, dx = 1;
    for (auto _ : state) {
        step(open_walk, x, dx);
        compute_flow();
    }
}

}  // namespace

int main(int argc, char **argv) {
    int iterations = take_iterations_flag(argc, argv);
    return run_with_private_lib("view_bench", [&](const std::string &lib) {
        world_start(lib);
        world_new_character();
        std::vector<rate_benchmark> benchmarks = {
            {"view update, lit room", "steps/s", [](benchmark::State &s) { view_walk(s, room_walk, lit_room); }},
            {"view update, dark corridor by torchlight", "steps/s",
             [](benchmark::State &s) { view_walk(s, corridor_walk, dark_corridor); }},
            {"view update, fully lit open level", "steps/s",
             [](benchmark::State &s) { view_walk(s, open_walk, open_level); }},
            {"sound flow, open level", "steps/s", flow_walk},
        };
        return run_rate_benchmarks(argc, argv, iterations, benchmarks);
    });
}
