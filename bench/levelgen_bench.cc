// Levels generated per second on the real content, at depths from the first level to the quest levels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/game_state.h"
#include "data/info_files.h"
#include "data/load_lib.h"
#include "dungeon/generate.h"
#include "dungeon/quest.h"
#include "foundation/random.h"
#include "player/player.h"
#include "term/term.h"
#include "ui/options.h"

namespace fs = std::filesystem;

namespace {

term screen;

void BM_generate_level(benchmark::State &state) {
    player.depth = static_cast<int16_t>(state.range(0));
    Rand_start_normal(static_cast<uint32_t>(state.range(0)) * 2654435761u);
    for (auto _ : state) generate_level_entry();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("levels");
}

BENCHMARK(BM_generate_level)->Arg(1)->Arg(30)->Arg(60)->Arg(99)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    for (int id = 0; id < INFO_FILE_COUNT; ++id) {
        fs::path text = fs::path(VELMIRE_RUN_LIB) / "edit/jp" /
                        (std::string(info_file_name(static_cast<info_file_id>(id))) + ".txt");
        if (!fs::exists(text)) {
            std::printf("levelgen_bench skipped: %s is not written yet\n", text.c_str());
            return 0;
        }
    }
    std::string pattern = (fs::temp_directory_path() / "velmire-bench-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    fs::copy(VELMIRE_RUN_LIB, dir / "lib", fs::copy_options::recursive);
    if (load_lib_tree((dir / "lib").c_str()) != 0) {
        std::printf("levelgen_bench: the content did not load\n");
        return 1;
    }

    term_open(&screen, 80, 24, 16);
    term_list[0] = &screen;
    Term_make_current(&screen);
    options_set_defaults();
    quest_list[0].level = 99;  // as a new character has them
    quest_list[1].level = 100;
    town_seed = 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    release_info_files();
    fs::remove_all(dir);
    return 0;
}
