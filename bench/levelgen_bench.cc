// Levels made per second at depths from the first level to the quest levels, each after the last
// one's monsters and objects are wiped as the game wipes them; and arriving on a new level.
#include <string>
#include <vector>

#include "foundation/random.h"
#include "support/bench_support.h"
#include "support/bench_world.h"

namespace {

void make_levels(benchmark::State &state, int depth) {
    Rand_start_normal(static_cast<uint32_t>(depth) * 2654435761u);
    for (auto _ : state) world_make_level(depth);
}

// The view, the whole map and the side panel drawn for a level just made.
void enter_levels(benchmark::State &state, int depth) {
    Rand_start_normal(static_cast<uint32_t>(depth) * 2654435761u);
    for (auto _ : state) {
        state.PauseTiming();
        world_make_level(depth);
        state.ResumeTiming();
        world_enter_level();
    }
}

}  // namespace

int main(int argc, char **argv) {
    int iterations = take_iterations_flag(argc, argv);
    return run_with_private_lib("levelgen_bench", [&](const std::string &lib) {
        world_start(lib);
        world_new_character();
        std::vector<rate_benchmark> benchmarks;
        benchmarks.push_back({"level generation, the town", "levels/s", [](benchmark::State &s) { make_levels(s, 0); }});
        for (int depth : {1, 10, 30, 50, 70, 99}) {
            benchmarks.push_back({"level generation, depth " + std::to_string(depth), "levels/s",
                                  [depth](benchmark::State &s) { make_levels(s, depth); }});
        }
        benchmarks.push_back({"arriving on a level, depth 30", "levels/s",
                              [](benchmark::State &s) { enter_levels(s, 30); }});
        return run_rate_benchmarks(argc, argv, iterations, benchmarks);
    });
}
