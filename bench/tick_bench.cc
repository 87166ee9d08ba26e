// Game turns per second on a level at depth 30 holding 0, 100, 300 or 600 awake monsters: the monster
// turns, the world tick and the deferred updates, as the game runs them, with the player never acting.
// Every batch of turns starts again from the same level, so that breeding, summoning and fighting
// cannot change the level being measured.
#include <cstring>
#include <vector>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/flow.h"
#include "dungeon/gen_workspace.h"
#include "dungeon/view.h"
#include "engine/game_turn.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "object/object.h"
#include "object/pack.h"
#include "player/player.h"
#include "support/bench_support.h"
#include "support/bench_world.h"

namespace {

constexpr int DEPTH = 30;
constexpr int BATCH = 128;  // game turns between two returns to the saved level

// Everything a game turn changes, saved once and put back before each batch.
struct level_snapshot {
    uint8_t flags[DUNGEON_ROWS][GRID_STRIDE];
    uint8_t terrain[DUNGEON_ROWS][DUNGEON_COLS];
    int16_t objects_at[DUNGEON_ROWS][DUNGEON_COLS];
    int16_t monsters_at[DUNGEON_ROWS][DUNGEON_COLS];
    uint8_t cost[DUNGEON_ROWS][DUNGEON_COLS];
    uint8_t stamp[DUNGEON_ROWS][DUNGEON_COLS];
    std::vector<monster_type> monsters;
    std::vector<object_type> objects;
    std::vector<uint8_t> race_counts;
    int16_t saved_o_max, saved_o_cnt, saved_mon_max, saved_mon_cnt, saved_breeders;
    player_type saved_player;
    object_type pack[PACK_SLOTS];
    uint32_t random_table[STATE_WORDS];
    uint16_t random_index;
    int32_t turn;
    uint16_t view[VIEW_GRIDS_MAX];
    int saved_view_count;
    uint8_t saved_flow_counter;
};

void save(level_snapshot &s) {
    std::memcpy(s.flags, grid_flags, sizeof(s.flags));
    std::memcpy(s.terrain, grid_terrain, sizeof(s.terrain));
    std::memcpy(s.objects_at, grid_object, sizeof(s.objects_at));
    std::memcpy(s.monsters_at, grid_monster, sizeof(s.monsters_at));
    std::memcpy(s.cost, flow_cost, sizeof(s.cost));
    std::memcpy(s.stamp, flow_stamp, sizeof(s.stamp));
    s.monsters.assign(mon_list, mon_list + limits->max_monsters);
    s.objects.assign(o_list, o_list + limits->max_objects);
    s.race_counts.clear();
    for (int i = 0; i < limits->max_monster_races; ++i) s.race_counts.push_back(mr_info[i].cur_num);
    s.saved_o_max = o_max;
    s.saved_o_cnt = o_cnt;
    s.saved_mon_max = mon_max;
    s.saved_mon_cnt = mon_cnt;
    s.saved_breeders = breeder_count;
    s.saved_player = player;
    std::memcpy(s.pack, pack_items, sizeof(s.pack));
    std::memcpy(s.random_table, state_table, sizeof(s.random_table));
    s.random_index = state_index;
    s.turn = game_turn;
    std::memcpy(s.view, view_grids, sizeof(s.view));
    s.saved_view_count = view_count;
    s.saved_flow_counter = flow_counter;
}

void restore(const level_snapshot &s) {
    std::memcpy(grid_flags, s.flags, sizeof(s.flags));
    std::memcpy(grid_terrain, s.terrain, sizeof(s.terrain));
    std::memcpy(grid_object, s.objects_at, sizeof(s.objects_at));
    std::memcpy(grid_monster, s.monsters_at, sizeof(s.monsters_at));
    std::memcpy(flow_cost, s.cost, sizeof(s.cost));
    std::memcpy(flow_stamp, s.stamp, sizeof(s.stamp));
    std::copy(s.monsters.begin(), s.monsters.end(), mon_list);
    std::copy(s.objects.begin(), s.objects.end(), o_list);
    for (int i = 0; i < limits->max_monster_races; ++i) mr_info[i].cur_num = s.race_counts[i];
    o_max = s.saved_o_max;
    o_cnt = s.saved_o_cnt;
    mon_max = s.saved_mon_max;
    mon_cnt = s.saved_mon_cnt;
    breeder_count = s.saved_breeders;
    player = s.saved_player;
    std::memcpy(pack_items, s.pack, sizeof(s.pack));
    std::memcpy(state_table, s.random_table, sizeof(s.random_table));
    state_index = s.random_index;
    game_turn = s.turn;
    std::memcpy(view_grids, s.view, sizeof(s.view));
    view_count = s.saved_view_count;
    flow_counter = s.saved_flow_counter;
}

// A level at DEPTH with exactly this many awake monsters on random empty floor.
void make_level(int awake) {
    world_make_level(DEPTH);
    wipe_mon_list();
    Rand_start_normal(static_cast<uint32_t>(awake) + 1);
    while (mon_cnt < awake) {
        int y = rand_int(DUNGEON_ROWS), x = rand_int(DUNGEON_COLS);
        if (grid_empty_floor(y, x)) place_monster(y, x, false, false);
    }
    world_enter_level();
    player.mhp = player.chp = 30000;  // the monsters may fight him, but not end the measurement
}

void game_turns(benchmark::State &state, int awake) {
    make_level(awake);
    static level_snapshot saved;
    save(saved);
    int turns = 0;
    for (auto _ : state) {
        if (turns++ % BATCH == 0) {
            state.PauseTiming();
            restore(saved);
            state.ResumeTiming();
        }
        player.energy = 0;  // the player never acts: no command is waited for
        process_game_turn();
    }
    restore(saved);
}

}  // namespace

int main(int argc, char **argv) {
    int iterations = take_iterations_flag(argc, argv);
    return run_with_private_lib("tick_bench", [&](const std::string &lib) {
        world_start(lib);
        world_new_character();
        std::vector<rate_benchmark> benchmarks;
        for (int awake : {0, 100, 300, 600}) {
            benchmarks.push_back({"game ticks, depth 30, " + std::to_string(awake) + " awake monsters", "ticks/s",
                                  [awake](benchmark::State &state) { game_turns(state, awake); }});
        }
        return run_rate_benchmarks(argc, argv, iterations, benchmarks);
    });
}
