// The view update while the player walks a full-size level: across a lit room, then down a dark corridor.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "data/records.h"
#include "dungeon/appearance.h"
#include "dungeon/cave.h"
#include "dungeon/flow.h"
#include "dungeon/map_display.h"
#include "dungeon/panel.h"
#include "dungeon/view.h"
#include "player/player.h"
#include "term/term.h"
#include "ui/options.h"

namespace {

terrain_type terrains[64];
term screen;

void set_block(int y1, int x1, int y2, int x2, int terrain, uint8_t flags) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            set_terrain(y, x, terrain);
            grid_flags[y][x] |= flags;
        }
    }
}

// A level of granite with a lit 15 x 40 room and a long dark corridor leaving its east side;
// the map is shown on an 80 x 24 main terminal so each step also redraws what changed.
std::vector<std::pair<int, int>> build_level() {
    for (int t = 0; t < 64; ++t) {
        terrains[t].shown_as = static_cast<uint8_t>(t);
        terrains[t].x_attr = TERM_WHITE;
        terrains[t].x_char = t == 0 ? ' ' : t <= 2 ? '.' : '#';
    }
    terrain_info = terrains;
    term_open(&screen, 80, 24, 16);
    term_list[0] = &screen;
    Term_make_current(&screen);
    options_set_defaults();

    wipe_grid_arrays();
    set_block(0, 0, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, TERRAIN_GRANITE, 0);
    set_block(0, 0, 0, DUNGEON_COLS - 1, TERRAIN_PERMANENT_SOLID, 0);
    set_block(DUNGEON_ROWS - 1, 0, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, TERRAIN_PERMANENT_SOLID, 0);
    set_block(0, 0, DUNGEON_ROWS - 1, 0, TERRAIN_PERMANENT_SOLID, 0);
    set_block(0, DUNGEON_COLS - 1, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, TERRAIN_PERMANENT_SOLID, 0);
    set_block(19, 29, 35, 70, TERRAIN_GRANITE_OUTER, GRID_ROOM | GRID_GLOW);
    set_block(20, 30, 34, 69, TERRAIN_FLOOR, GRID_ROOM | GRID_GLOW);
    set_block(27, 70, 27, 150, TERRAIN_FLOOR, 0);
    set_block(28, 150, 50, 150, TERRAIN_FLOOR, 0);
    init_view_table();

    std::vector<std::pair<int, int>> path;
    for (int x = 31; x <= 150; ++x) path.push_back({27, x});
    for (int y = 28; y <= 50; ++y) path.push_back({y, 150});
    player.cur_lite = 2;
    player.depth = 1;
    return path;
}

const std::vector<std::pair<int, int>> &level_path() {
    static const std::vector<std::pair<int, int>> path = build_level();
    return path;
}

void BM_view_walk(benchmark::State &state) {
    const std::vector<std::pair<int, int>> &path = level_path();
    size_t step = 0;
    for (auto _ : state) {
        auto [y, x] = path[step];
        step = (step + 1) % path.size();
        player.py = static_cast<int16_t>(y);
        player.px = static_cast<int16_t>(x);
        panel_recenter_player();
        compute_view();
        benchmark::DoNotOptimize(view_count);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_view_walk);

void BM_flow_walk(benchmark::State &state) {
    const std::vector<std::pair<int, int>> &path = level_path();
    op_ptr->opt[OPT_flow_by_sound] = true;
    size_t step = 0;
    for (auto _ : state) {
        auto [y, x] = path[step];
        step = (step + 1) % path.size();
        player.py = static_cast<int16_t>(y);
        player.px = static_cast<int16_t>(x);
        compute_flow();
        benchmark::DoNotOptimize(flow_counter);
    }
}
BENCHMARK(BM_flow_walk);

}  // namespace

BENCHMARK_MAIN();
